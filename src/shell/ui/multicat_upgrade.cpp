/*
 * Runs the MULTICAT upgrade from a small dialog. Process first asks for confirmation. It then
 * opens the main database for that run and calls runMulticatUpgrade, which reports through a
 * RunProgress bound to the STATUS label. Every outcome ends with a final status and a message box.
 * Exit only accepts the dialog.
 */
#include "shell/ui/multicat_upgrade.h"

#include "platform/database.h"
#include "platform/error_message.h"
#include "platform/messages.h"
#include "platform/ui/run_progress.h"
#include "shell/globals.h"
#include "shell/multicat_upgrade.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::ui {

multicatUpgrade::multicatUpgrade(QWidget* parent) : ButtonOnlyDialog(parent)
{
    setObjectName("multicatUpgrade");
    makeFixedDialog(*this, "MULTICAT Upgrade", false);

    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    Label2 = namedLabel(frame, "Label2",
                        "This process upgrades the system to be compatible with the MSA MULTICAT format.");
    Label2->setWordWrap(true);
    Label1 = namedLabel(frame, "Label1", "STATUS: ");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    // Kept hidden until the user confirms a run.
    Label1->hide();
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(Label2);
    frameLayout->addWidget(Label1);

    Command1 = namedButton(this, "Command1", "Process");
    Command2 = namedButton(this, "Command2", "Exit");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &multicatUpgrade::process);
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

void multicatUpgrade::process()
{
    auto& messages = platform::messages();
    // Answering No does nothing; the status label stays hidden.
    if (!messages.askYesNo(kMulticatUpgradeQuestion, kMulticatUpgradeQuestionTitle))
        return;
    Label1->show();
    platform::ui::RunProgress status(*this);
    // Progress text from the run is written into Label1.
    status.statusIn(Label1);
    try {
        platform::Database db(globals().mainDbPath);
        const MulticatUpgradeResult result = runMulticatUpgrade(db, status);
        status.status(kMulticatStatusComplete);
        // Forces the final status to paint before the modal message box appears.
        status.showNow();
        messages.show(result.changed() ? kMulticatUpgradeDone : kMulticatUpgradeNothingToDo, kMulticatUpgradeTitle);
    } catch (const MulticatUpgradeFailed& e) {
        status.status(kMulticatStatusFailed);
        status.showNow();
        messages.show(e.stepMessage() + "\r\r" + e.description() + "\r\r" + kMulticatUpgradeRolledBack,
                      "Error: " + std::to_string(e.number()));
    } catch (const platform::Error& e) {
        status.status(kMulticatStatusFailed);
        status.showNow();
        platform::showErrorMessage(e);
    }
}

}  // namespace shell::ui
