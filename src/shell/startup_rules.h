#pragma once
// The rules start-up applies to what it reads: the folder rule of stored
// paths, the programme list and its routing marks, the banner texts, the
// import entries of each Data Import Type and the screens they open.

#include "platform/value.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// ---- Paths ----------------------------------------------------------------

inline constexpr const char* controlDbNameQv = "wscontrl_qv.db";
inline constexpr const char* controlDbNamePlain = "wscontrl.db";
inline constexpr const char* mainDbFileName = "wsdist.db";
inline constexpr const char* qbImportDbFileName = "qb_import.db";
inline constexpr const char* skusDbFileName = "skus.db";

// The control database a workstation uses in `folder`: "wscontrl_qv.db"
// when that file is there, else "wscontrl.db"; each found whatever the case
// of its letters, and named as found. A "wscontrl_qv.db" without tables
// gives way to a "wscontrl.db" with tables.
std::string controlDatabaseName(const std::filesystem::path& folder);

// A stored folder made to end with the path separator. The value is
// trimmed of blanks first, also when it already ends with a separator: a
// blank left at either end would make every path built on it wrong.
std::filesystem::path folderPath(std::string_view stored);

// Where the manufacturer files go: the stored MSA_OutputPath by the folder
// rule, or the data folder when it has no value or only blanks.
std::filesystem::path msaOutputFolder(const platform::Value& stored, const std::filesystem::path& dataPath);

// The special option as order entry compares it: trimmed, upper case; ""
// when it has no value.
std::string invoiceFileName(const platform::Value& stored);

// ---- Programme list -------------------------------------------------------

inline constexpr const char* multicatCigarettes = "Cigarettes: MULTICAT";
inline constexpr const char* multicatCombinedFile = "MULTICAT: COMBINED FILE";
inline constexpr const char* multicatCombinedTob = "MULTICAT: COMBINED 'TOB'";

// Routing marks of the programme list.
inline constexpr int routeProgrammeFile = 0;
inline constexpr int routeMulticat = 1;

struct ProgrammeEntry {
    std::string text;
    int mark = routeProgrammeFile;
    friend bool operator==(const ProgrammeEntry&, const ProgrammeEntry&) = default;
};

// 1 when the description holds "MULTICAT" or "Multicat" (letter case
// counts, these two forms only), else 0.
int routingMark(std::string_view description);
// Whether a programme row is listed: not when its Program_ID has no value
// or is exactly "R7".
bool listsProgramme(const platform::Value& programId);
// The entry preselected for MSA_Select on a list of `count` entries.
std::optional<std::size_t> preselection(int msaSelect, std::size_t count);

// ---- Distributor banner ---------------------------------------------------

// The distributor fields the main menu's banner shows (nothing = no value).
struct DistributorBanner {
    std::optional<std::string> name, addr1, addr2, city, state, zip, phone, logo;
};

struct BannerTexts {
    std::string name, addr1, addr2, cityLine, phone;
    friend bool operator==(const BannerTexts&, const BannerTexts&) = default;
};

BannerTexts bannerTexts(const DistributorBanner& d);
// "(aaa) bbb-cccc", or a single blank for fewer than 10 characters or none.
std::string phoneText(const std::optional<std::string>& phone);

// What becomes of the banner picture: cleared for an empty logo name, the
// named file when it is in the data folder, else left as it is.
struct LogoChoice {
    bool clear = false;
    std::optional<std::filesystem::path> file;
};
LogoChoice logoChoice(const std::optional<std::string>& logo, const std::filesystem::path& dataPath);

// ---- Import menu ----------------------------------------------------------

// The five import entries of the main menu (mnuImpData, mnuDBF, mnuDelimit,
// mnuQV, mnuCSV).
struct ImportMenuStates {
    bool asciiText = true;
    bool dbf = true;
    bool tabDelimited = true;
    bool msaFormatted = true;
    bool csv = true;
    friend bool operator==(const ImportMenuStates&, const ImportMenuStates&) = default;
};

// The entries' states after start-up for a Data Import Type (none: no value).
ImportMenuStates importMenuStates(std::optional<int> importType);
// The screen "Import Data From .CSV File" opens.
std::string csvImportScreen(std::optional<int> importType);
// The screen "Import Data From Tab Delimited File" opens.
std::string tabImportScreen(std::optional<int> importType);

}  // namespace shell
