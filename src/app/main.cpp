#include "app/first_start.h"
#include "app/register_screens.h"
#include "platform/messages.h"
#include "platform/ui/qt_messages.h"
#include "shell/format_routines.h"
#include "shell/startup.h"
#include "shell/ui/main_menu.h"
#include "shell/ui/screen_registry.h"

#include <QApplication>

#include <cstring>
#include <filesystem>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("wsdist");
    platform::setApplicationTitle("Vornak/Brellin/U.S. Tobacco Processing");
    platform::ui::QtMessages messages;
    platform::MessagesScope messagesScope(messages);
    shell::setBeepHandler([] { QApplication::beep(); });
    app::registerScreens(shell::ui::ScreenRegistry::instance());

    // --demo (the run script's): a first start here builds the demo data
    // folder instead of asking for one.
    bool demo = false;
    for (int i = 1; i < argc; ++i)
        demo = demo || std::strcmp(argv[i], "--demo") == 0;

    const std::filesystem::path here = std::filesystem::current_path();
    if (!app::prepareWorkstation(here, demo))
        return 1;

    const shell::StartupResult started = shell::runStartup({here});
    if (!started.dataFolderFound) {
        platform::messages().show(started.fatalMessage, {}, platform::Buttons::OK, platform::Icon::Critical);
        return 1;
    }

    shell::ui::MainMenu menu;
    menu.applyStartup(started);
    menu.showMaximized();
    return app.exec();
}
