#include "app/program.h"

#include "app/first_start.h"
#include "app/register_screens.h"
#include "platform/engine_memory.h"
#include "shell/format_routines.h"
#include "shell/startup.h"
#include "shell/ui/main_menu.h"
#include "shell/ui/screen_registry.h"

#include <clocale>
#include <cstring>

namespace app {

Program::Program(int& argc, char** argv) : GuardedApplication(argc, argv)
{
    // The database engine's memory is given before anything calls the
    // engine: once it has run, it keeps its own.
    platform::enginememory::install();
    // QApplication applied the user's locale; numbers keep the C one's decimal point (LC_CTYPE stays for file names).
    std::setlocale(LC_NUMERIC, "C");
    setApplicationName("wsdist");
    platform::setApplicationTitle("Vornak/Brellin/U.S. Tobacco Processing");
    shell::setBeepHandler([] { QApplication::beep(); });
    registerScreens(shell::ui::ScreenRegistry::instance());
}

Program::~Program()
{
    shell::setBeepHandler({});
}

std::unique_ptr<shell::ui::MainMenu> Program::start(const std::filesystem::path& currentFolder, bool demo)
{
    if (!prepareWorkstation(currentFolder, demo))
        return nullptr;
    const shell::StartupResult started = shell::runStartup({currentFolder});
    if (!started.dataFolderFound) {
        platform::messages().show(started.fatalMessage, {}, platform::Buttons::OK, platform::Icon::Critical);
        return nullptr;
    }
    auto menu = std::make_unique<shell::ui::MainMenu>();
    menu->applyStartup(started);
    return menu;
}

bool demoRequested(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--demo") == 0)
            return true;
    return false;
}

}  // namespace app
