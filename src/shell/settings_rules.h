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

// The output drive (Settings.DisketteDrive) is a folder. A drive letter
// alone ("A", "A:") is that drive's root where the system has drive
// letters and names no folder elsewhere; a relative path names none either
// (it would depend on the folder the program was started from).
enum class OutputDriveState { NotSet, Relative, Folder };
struct OutputDrive {
    OutputDriveState state = OutputDriveState::NotSet;
    std::filesystem::path folder;  // Folder: where the copies go
};
OutputDrive outputDrive(std::string_view stored);

// The Options screen's check of "Default Output Drive:": the message for a
// relative path, nothing for a full folder path, a drive letter or nothing.
std::optional<std::string> outputDriveProblem(std::string_view text);

// What the copy command says when the output drive names no folder; the
// file stays at `file`.
std::string outputDriveNotSetText(std::string_view stored, const std::filesystem::path& file);

// The data folder typed on the workstation screen, when it is not there:
// the question offering to create it. Nothing when the folder exists or the
// box is empty.
std::optional<std::string> missingDataFolderQuestion(std::string_view typed);

// The fixed note of the workstation screen.
inline constexpr const char* restartNote = "Exit and restart the application to apply new settings.";

// The About screen's version line: "Single-User " + versionText + " MULTICAT TOB".
std::string aboutVersionLine(std::string_view versionText);

}  // namespace shell
