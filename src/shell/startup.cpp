/*
 * Runs the application's start-up and fills a StartupResult and the shared Globals. It resets the
 * globals, finds the data folder through the control database and opens the main database. It then
 * reads the distributor, runs the schema upgrades, tests for the MULTICAT field, lists the
 * programmes and finally reads the site settings. A missing data folder ends start-up early with
 * fatalMessage and nothing shown. An error between opening the database and listing the programmes
 * is shown once as "Error <number>" and returned in error. Errors while reading settings are
 * swallowed, so each option keeps its default.
 */
#include "shell/startup.h"

#include "platform/database.h"
#include "platform/db_errors.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "shell/schema_upgrades.h"
#include "shell/settings_rules.h"
#include "shell/workstation_setup.h"

namespace shell {

namespace {

constexpr int versionMajor = 1;
constexpr int versionMinor = 0;
constexpr int versionRevision = 0;

// Steps 3 to 5: the control database names the data folder; the paths of the
// data folder's databases follow from it. Returns the reason when there is
// no data folder.
std::optional<std::string> readDataFolder(const std::filesystem::path& currentFolder, Globals& g)
{
    // Stored in the globals before the read, so the message for an unusable control database can
    // name it.
    g.controlDbName = controlDatabaseName(currentFolder);
    const std::filesystem::path controlFile = currentFolder / g.controlDbName;
    try {
        // Only platform::Error is caught here; a stored value that names no folder and a file that
        // cannot be read give different reasons.
        const platform::Value stored = readDataPath(controlFile);
        if (!namesDataFolder(stored))
            return "The control database " + g.controlDbName + " names no data folder.";
        g.dataPath = folderPath(stored.toText());
    } catch (const platform::Error& e) {
        return "The control database " + platform::pathToUtf8(controlFile) +
               " cannot be read:\r\n\r\n" + e.description();
    }
    // Each database by the name found, whatever the case of its letters.
    g.mainDbPath = platform::resolveFile(g.dataPath, mainDbFileName);
    g.qbImportDbPath = platform::resolveFile(g.dataPath, qbImportDbFileName);
    g.skusDbPath = platform::resolveFile(g.dataPath, skusDbFileName);
    return std::nullopt;
}

// A main database of no bytes (its creation cut short) holds no tables:
// said so, rather than as the first table found missing.
void refuseEmptyDatabase(const std::filesystem::path& file)
{
    std::error_code ec;
    // The error_code overloads do not throw. file_size yields -1 cast to unsigned on error, hence
    // the extra !ec check. A missing file passes through to the open that follows.
    if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0 && !ec)
        throw platform::Error(platform::dberr::NotADatabase, "The main database " + platform::pathToUtf8(file) +
                                                                 " is empty (0 bytes): it holds no tables.");
}

DistributorBanner readDistributor(platform::Database& db)
{
    // A Distributor table without rows is a NoCurrentRecord error that ends start-up; otherwise
    // only the first row is used.
    const auto row = db.queryFirst("SELECT * FROM Distributor");
    if (!row)
        throw platform::dbError(platform::err::NoCurrentRecord);
    return distributorBanner([&](std::string_view field) { return (*row)[field]; });
}

// Steps 9 to 11: the programme list.
void fillProgrammes(platform::Database& db, bool multicat, StartupResult& r)
{
    const auto rows = db.query("SELECT Program_ID, Program_Desc FROM Diskette_Programs ORDER BY Program_Desc");
    // With MULTICAT, the three fixed entries come first, before the sorted rows, and the update
    // command is disabled; without it, that command stays enabled.
    r.multicatUpdateEnabled = !multicat;
    if (multicat)
        for (const char* text : {multicatCigarettes, multicatCombinedFile, multicatCombinedTob})
            r.programmes.push_back({text, routeMulticat});
    for (const auto& row : rows) {
        // Rows that listsProgramme rejects are skipped silently. An accepted row with a null
        // description throws InvalidUseOfNull and ends start-up.
        if (!listsProgramme(row["Program_ID"]))
            continue;
        const platform::Value& desc = row["Program_Desc"];
        if (desc.isNull())
            throw platform::Error(platform::err::InvalidUseOfNull);
        const std::string text = desc.toText();
        r.programmes.push_back({text, routingMark(text)});
    }
}

// Reads one Settings field; a field that is missing or cannot be read
// leaves the caller's default.
template <class Read>
void readSetting(const std::optional<platform::Row>& settings, const char* field, Read read)
{
    // When there is no Settings row, or one field fails to read or convert, that option keeps its
    // default. Exceptions other than platform::Error still propagate.
    if (!settings)
        return;
    try {
        read((*settings)[field]);
    } catch (const platform::Error&) {
    }
}

// Steps 15 to 20: the site options; every failing step keeps its default.
void readSettings(platform::Database& db, Globals& g, StartupResult& r)
{
    std::optional<platform::Row> settings;
    try {
        settings = db.queryFirst("SELECT * FROM Settings");
    } catch (const platform::Error&) {
    }
    readSetting(settings, "wandport", [&](const platform::Value& v) {
        // A null wandport keeps the default import type.
        if (!v.isNull())
            g.importType = v.toInt32();
    });
    readSetting(settings, "MSA_Select", [&](const platform::Value& v) { r.msaSelect = v.toInt32(); });
    readSetting(settings, "MSA_Include_Prices", [&](const platform::Value& v) { g.msaIncludePrices = v.toInt32(); });
    readSetting(settings, "Invoice_FileName", [&](const platform::Value& v) { g.invoiceFileName = invoiceFileName(v); });
    // Computed even without a Settings row, from the default import type.
    r.importMenu = importMenuStates(g.importType);
    r.importMenuSet = true;
    // Reset to the data folder before MSA_OutputPath is read, so a field that fails to read leaves
    // the data folder.
    g.msaOutputPath = g.dataPath;
    readSetting(settings, "MSA_OutputPath",
                [&](const platform::Value& v) { g.msaOutputPath = msaOutputFolder(v, g.dataPath); });
}

}  // namespace

// For example, number 3010 with description "x" gives "Error 3010", a blank line, then "x".
std::string StartupError::message() const { return "Error " + std::to_string(number) + "\r\n\r\n" + description; }

std::string versionText()
{
    return "Version " + std::to_string(versionMajor) + "." + std::to_string(versionMinor) + "." +
           std::to_string(versionRevision);
}

// Opens its own connection to the file. A database error is shown and reads as not MULTICAT, so
// that error does not end start-up.
bool multicatTest(const std::filesystem::path& mainDbPath)
{
    try {
        platform::Database db(mainDbPath);
        for (const auto& column : db.columns("Inventory"))
            if (column.name == "MSA_Category_Code")
                return true;
        return false;
    } catch (const platform::Error& e) {
        platform::messages().show(e.description());
        return false;
    }
}

StartupResult runStartup(const StartupOptions& options)
{
    StartupResult r;
    Globals& g = globals();
    // The globals are reset first, so a repeated run starts from defaults; shipperFlag and the
    // version text are set even when start-up fails.
    g = Globals{};
    g.shipperFlag = true;
    g.versionText = versionText();

    if (auto problem = readDataFolder(options.currentFolder, g)) {
        r.fatalMessage = *problem;
        return r;
    }
    r.dataFolderFound = true;
    // Set before the database is opened, so the output path is the data folder even when start-up
    // ends with an error.
    g.msaOutputPath = g.dataPath;

    // From opening the main database to the programme list, an error ends
    // start-up with its message.
    std::optional<platform::Database> db;
    DistributorBanner distributor;
    try {
        refuseEmptyDatabase(g.mainDbPath);
        db.emplace(g.mainDbPath);
        // The distributor is read before the upgrades, so a file with no Distributor row is
        // refused before any upgrade writes to it.
        distributor = readDistributor(*db);
        runSchemaUpgrades(*db);
        g.multicatEnabled = multicatTest(g.mainDbPath);
        fillProgrammes(*db, g.multicatEnabled, r);
    } catch (const platform::Error& e) {
        r.error = StartupError{e.number(), e.description()};
    } catch (const std::exception& e) {
        // Any other std::exception, such as logic_error from an unknown upgrade name, is reported
        // under DatabaseError's number.
        r.error = StartupError{platform::err::DatabaseError, e.what()};
    }
    if (r.error) {
        platform::messages().show(r.error->message());
        return r;
    }

    r.distributor = distributor;
    r.banner = bannerTexts(distributor);
    // Runs only after every earlier step succeeded; its own failures only keep defaults.
    readSettings(*db, g, r);
    r.preselected = preselection(r.msaSelect, r.programmes.size());
    return r;
}

}  // namespace shell
