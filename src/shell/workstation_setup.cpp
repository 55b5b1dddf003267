/*
 * Inspects and builds what a workstation's first start needs: a control database in the current
 * folder whose LocalControl row names a data folder, and a main database in that folder.
 * checkControlDatabase classifies the control file without changing it. setUpWorkstation prepares
 * the data folder, creating it and its main database when needed, and only then records the
 * folder, creating the control database or its row. Database errors are caught in the checks; the
 * building steps pass them on to the caller.
 */
#include "shell/workstation_setup.h"

#include "platform/database.h"
#include "platform/database_files.h"
#include "platform/files.h"
#include "schema/create.h"
#include "shell/settings_rules.h"
#include "shell/startup_rules.h"

namespace shell {

platform::Value readDataPath(const std::filesystem::path& controlFile)
{
    platform::Database control(controlFile, platform::Database::Mode::ReadOnly);
    const auto row = control.queryFirst("SELECT DataPath FROM LocalControl");
    // No row gives null, which namesDataFolder treats like a blank path, so both end as
    // NoDataFolder.
    return row ? (*row)["DataPath"] : platform::Value::null();
}

bool namesDataFolder(const platform::Value& dataPath)
{
    // A path of spaces only counts as none, because "   " has no non-space character.
    return !dataPath.isNull() && dataPath.toText().find_first_not_of(' ') != std::string::npos;
}

ControlCheck checkControlDatabase(const std::filesystem::path& currentFolder)
{
    ControlCheck check;
    check.name = controlDatabaseName(currentFolder);
    const std::filesystem::path file = currentFolder / check.name;
    // Any platform::Error from opening or reading becomes Unreadable with its description, rather
    // than reaching the caller.
    try {
        // A file without tables is what a first start stopped early left.
        if (!platform::holdsTables(file)) {
            check.state = ControlState::Missing;
            return check;
        }
        check.state = namesDataFolder(readDataPath(file)) ? ControlState::Ready : ControlState::NoDataFolder;
    } catch (const platform::Error& e) {
        check.state = ControlState::Unreadable;
        check.problem = e.description();
    }
    return check;
}

std::filesystem::path defaultDataFolder(const std::filesystem::path& currentFolder)
{
    return currentFolder / "data";
}

bool holdsMainDatabase(const std::filesystem::path& dataFolder)
{
    const auto file = platform::findFile(dataFolder, mainDbFileName);
    if (!file)
        return false;
    try {
        return platform::holdsTables(*file);
    } catch (const platform::Error&) {
        // Something that is no database stands there: it is never replaced,
        // and start-up reports it.
        return true;
    }
}

void createControlDatabase(const std::filesystem::path& file, const std::filesystem::path& dataFolder)
{
    schema::createDatabase(file, schema::DatabaseKind::Control, [&](platform::Database& control) {
        control.exec("UPDATE LocalControl SET DataPath = ?", {storedDataFolder(dataFolder)});
    });
}

void createMainDatabase(const std::filesystem::path& file, const std::function<void(platform::Database&)>& fill)
{
    schema::createDatabase(file, schema::DatabaseKind::Main, fill);
}

void prepareDataFolder(const std::filesystem::path& dataFolder)
{
    if (!platform::folderExists(dataFolder))
        platform::createFolder(dataFolder);
    // A main database already in the folder is kept as it is; only a missing one, or a file
    // without tables, is built.
    if (!holdsMainDatabase(dataFolder))
        createMainDatabase(platform::resolveFile(dataFolder, mainDbFileName));
}

void recordDataFolder(const std::filesystem::path& currentFolder, const std::filesystem::path& dataFolder)
{
    const std::filesystem::path controlFile = currentFolder / controlDatabaseName(currentFolder);
    // With no file, or a table-less leftover, a fresh control database is built whose row already
    // holds the folder.
    if (!platform::holdsTables(controlFile)) {
        createControlDatabase(controlFile, dataFolder);
        return;
    }
    // A control database without a data folder: its row gets one.
    platform::Database control(controlFile);
    platform::Transaction tx(control);
    // exec returns the number of rows changed. Zero means LocalControl has no row, so one is
    // inserted with both printers set to 0, in the same transaction.
    if (control.exec("UPDATE LocalControl SET DataPath = ?", {storedDataFolder(dataFolder)}) == 0)
        control.exec("INSERT INTO LocalControl (DataPath, InvoicePrinter, PicklistPrinter) VALUES (?, 0, 0)",
                     {storedDataFolder(dataFolder)});
    tx.commit();
}

void setUpWorkstation(const std::filesystem::path& currentFolder, const std::filesystem::path& dataFolder)
{
    // The main database first: a control database never names a folder
    // that could not be set up.
    prepareDataFolder(dataFolder);
    recordDataFolder(currentFolder, dataFolder);
}

}  // namespace shell
