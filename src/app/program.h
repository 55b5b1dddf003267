#pragma once
// The program as main runs it, in one place so that the smoke test runs the
// same wiring: the application object (an error a screen lets through is
// shown, never the end of the program), the message boxes, the text
// printer, the beep, the box of a wait that no screen's run shows, and
// every subsystem's screens in the registry.

#include "platform/messages.h"
#include "platform/text_printer.h"
#include "platform/ui/guarded_application.h"
#include "platform/ui/qt_messages.h"
#include "platform/ui/text_printer.h"
#include "platform/ui/wait_box.h"

#include <filesystem>
#include <memory>

namespace shell::ui {
class MainMenu;
}

namespace app {

class Program : public platform::ui::GuardedApplication {
public:
    Program(int& argc, char** argv);
    ~Program() override;

    // The first start (a data folder asked for, or the demo's built) and
    // start-up for the workstation in `currentFolder`: the main menu with
    // start-up's result on it, not yet shown; nullptr when the program ends
    // (the user has been told why).
    std::unique_ptr<shell::ui::MainMenu> start(const std::filesystem::path& currentFolder, bool demo);

private:
    platform::ui::QtMessages messages_;
    platform::MessagesScope messagesScope_{messages_};
    platform::ui::QtTextPrinter textPrinter_;
    platform::TextPrinterScope textPrinterScope_{textPrinter_};
    platform::ui::WaitsOutsideRuns waitsOutsideRuns_;
};

// --demo (the run script's): a first start builds the demo data folder
// instead of asking for one.
bool demoRequested(int argc, char** argv);

}  // namespace app
