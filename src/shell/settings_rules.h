#pragma once
// Small rules of the distributor, workstation and About screens.

#include "platform/value.h"
#include "shell/startup_rules.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The banner fields of a Distributor row, read through `field` (a field
// with no value stays without one).
DistributorBanner distributorBanner(const std::function<platform::Value(std::string_view field)>& field);

// The name of the printer at a stored position of the workstation's printer
// list: empty for no value, a position outside the list or no number.
std::string printerAt(const std::vector<std::string>& printers, const platform::Value& position);

// A folder as LocalControl stores the data path: the full native path,
// ending with the separator.
std::string storedDataFolder(const std::filesystem::path& folder);

// The fixed note of the workstation screen.
inline constexpr const char* restartNote = "Exit and restart the application to apply new settings.";

// The About screen's version line: "Single-User " + versionText + " MULTICAT TOB".
std::string aboutVersionLine(std::string_view versionText);

}  // namespace shell
