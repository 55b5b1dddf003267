#pragma once
// Process-wide paths and settings, set once by start-up and read by every
// subsystem. Only importType is refreshed later, by the import screens.

#include <filesystem>
#include <optional>
#include <string>

namespace shell {

struct Globals {
    std::string versionText;
    std::string controlDbName;               // "wscontrl_qv.db" or "wscontrl.db"
    std::filesystem::path dataPath;          // always ends with the separator
    std::filesystem::path mainDbPath;        // dataPath / "wsdist.db"
    std::filesystem::path qbImportDbPath;    // dataPath / "qb_import.db"
    std::filesystem::path skusDbPath;        // dataPath / "skus.db"
    std::filesystem::path msaOutputPath;     // ends with the separator
    std::optional<int> importType;           // Settings.wandport, the Data Import Type
    int msaIncludePrices = 0;
    std::string invoiceFileName;
    bool multicatEnabled = false;
    bool shipperFlag = false;
    // Set when order entry opens; read by the MULTICAT report too.
    bool altNumFlag = false;
    int excelVersion = 0;
};

Globals& globals();

}  // namespace shell
