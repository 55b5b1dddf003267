#pragma once
// Settings of the installation kept in the main database's Site_Settings
// (name and text value): the support access code and the label device.
// A database of an earlier release gets the table at its next start.

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Database;
}

namespace shell {

inline constexpr const char* kSupportAccessCodeSetting = "SupportAccessCode";
inline constexpr const char* kLabelDeviceSetting = "LabelDevice";

// The stored value; nothing when the setting is not there or has no value.
std::optional<std::string> readSiteSetting(platform::Database& db, std::string_view name);
// Stores the value (replacing the one there), in one statement.
void writeSiteSetting(platform::Database& db, std::string_view name, std::string_view value);

// The access code is kept as a salted, stretched hash, never as itself.
// The stored form: "sha256:<rounds>:<salt hex>:<hash hex>".
std::string hashAccessCode(std::string_view code, std::string_view salt);
std::string newAccessCodeHash(std::string_view code);
// Whether `typed` is the code of `stored`; false for a stored text of
// another form.
bool accessCodeMatches(std::string_view stored, std::string_view typed);

// The hexadecimal SHA-256 digest of the bytes.
std::string sha256Hex(std::string_view bytes);

}  // namespace shell
