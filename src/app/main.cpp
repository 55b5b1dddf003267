/*
 * Builds the program, runs its first start and start-up, then shows the maximized main menu until
 * the event loop ends.
 */
#include "app/program.h"
#include "shell/ui/main_menu.h"

#include <filesystem>

int main(int argc, char** argv)
{
    app::Program program(argc, argv);
    const auto menu = program.start(std::filesystem::current_path(), app::demoRequested(argc, argv));
    if (!menu)
        return 1;
    menu->showMaximized();
    return program.exec();
}
