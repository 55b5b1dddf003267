#pragma once
// supportUtil: the support screen, and the flow of Utilities > "Support
// Utilities" that shows it (runSupportUtilities): the choice made on the
// screen is decided by the support launcher (shell/support_launcher.h),
// which starts only the installation's listed programs; after a start the
// main menu closes, so the program has the databases to itself.

#include "shell/support_launcher.h"

#include "shell/ui/form_parts.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace shell::ui {

class supportUtil : public QDialog {
    Q_OBJECT
public:
    explicit supportUtil(QWidget* parent = nullptr);

    // The choice GO handed over; nothing after "Exit".
    std::optional<SupportRequest> choice;

    QComboBox* Combo1 = nullptr;       // the selection (a list the user can type into)
    QLineEdit* txtPassword = nullptr;  // shown as "*", at most 7 characters
    QPushButton* Command1 = nullptr;   // GO
    QPushButton* Command2 = nullptr;   // Exit
    QPushButton* cmdSetCode = nullptr; // sets the support access code

private:
    void go();
    void setCode();
};

// The whole flow of the menu entry. `parent` is the main menu.
void runSupportUtilities(QWidget* parent);

// The starter of the support programs (QProcess, no shell); tests install
// their own. Returns the one it replaces; nullptr restores the default.
ProgramStarter* setSupportProgramStarter(ProgramStarter* starter);

}  // namespace shell::ui
