/*
 * Makes sure a workstation's control database names a usable data folder, and sets one up on a
 * first start. prepareWorkstation checks the control database. When the database is missing or
 * names no folder, it takes the default folder for the demo or asks the user for one. setUp then
 * prepares that folder and records it, and each stage reports its own failure.
 */
#include "app/first_start.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "shell/demo_data.h"
#include "shell/startup_rules.h"
#include "shell/ui/data_folder_dialog.h"
#include "shell/workstation_setup.h"

namespace app {

namespace {

// Tells the user that `what` could not be set up, and why; the program ends.
void sayNotSetUp(const std::string& what, const platform::Error& e)
{
    // The error's number goes in the box's title and its description in the text.
    platform::messages().show(what + " could not be set up:\r\n\r\n" + e.description() + "\r\n\r\nThe program ends.",
                              "Error: " + std::to_string(e.number()), platform::Buttons::OK, platform::Icon::Critical);
}

bool setUp(const std::filesystem::path& currentFolder, const std::filesystem::path& dataFolder, bool demo)
{
    try {
        // Demo data is built before the folder is prepared, and only when asked for.
        if (demo)
            shell::buildDemoDataFolder(dataFolder, platform::today());
        shell::prepareDataFolder(dataFolder);
    } catch (const platform::Error& e) {
        sayNotSetUp("The data folder " + platform::pathToUtf8(dataFolder), e);
        return false;
    }
    // Recording runs only after the folder has been prepared, so the control database is never
    // pointed at a folder whose setup failed.
    try {
        shell::recordDataFolder(currentFolder, dataFolder);
    } catch (const platform::Error& e) {
        sayNotSetUp("The control database " + shell::controlDatabaseName(currentFolder) + " in " +
                        platform::pathToUtf8(currentFolder),
                    e);
        return false;
    }
    return true;
}

}  // namespace

bool prepareWorkstation(const std::filesystem::path& currentFolder, bool demo)
{
    const shell::ControlCheck check = shell::checkControlDatabase(currentFolder);
    switch (check.state) {
    case shell::ControlState::Ready:
        return true;
    case shell::ControlState::Unreadable:
        platform::messages().show("The control database " + check.name + " in " + platform::pathToUtf8(currentFolder) +
                                      " cannot be read:\r\n\r\n" + check.problem +
                                      "\r\n\r\nWithout it the program cannot find its data folder and ends.",
                                  {}, platform::Buttons::OK, platform::Icon::Critical);
        return false;
    case shell::ControlState::Missing:
    case shell::ControlState::NoDataFolder:
        break;
    }
    const std::filesystem::path proposed = shell::defaultDataFolder(currentFolder);
    // The demo builds its data only when holdsMainDatabase is false for the default folder, so a
    // repeated demo start keeps the data already there.
    if (demo)
        return setUp(currentFolder, proposed, !shell::holdsMainDatabase(proposed));
    const auto chosen = shell::ui::askDataFolder(proposed);
    // A cancelled choice returns false before anything is set up.
    if (!chosen)
        return false;
    return setUp(currentFolder, *chosen, false);
}

}  // namespace app
