/*
 * The quarterly update dialog runs two steps in order. First, when the checkbox is ticked,
 * compressData compacts the database. Then the on-hand quantities are copied into the
 * quarter-ending quantities. Each step runs under its own progress display in Label1. Both steps
 * run from the one OK click, and the dialog then closes whatever the outcome.
 */
#include "stock/ui/qtclear.h"

#include "platform/messages.h"
#include "platform/ui/run_progress.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"
#include "stock/quarterly_update.h"
#include "stock/ui/stock_form_parts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock::ui {

qtclear::qtclear(QWidget* parent) : QDialog(parent)
{
    setObjectName("qtclear");
    shell::ui::makeFixedDialog(*this, "Quarterly Update", false);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Label1 = boldLabel(Frame1, "Label1",
                       "This will copy the on-hand inventory into the quarter-ending inventory field for each item.  "
                       "This will preserve the quarter-ending inventory in case a disk for the end of the quarter "
                       "needs to be re-submitted.  This should be run once at the end of each quarter after insuring "
                       "that the on-hand inventory is correct.");
    (new QVBoxLayout(Frame1))->addWidget(Label1);
    Check1 = shell::ui::namedCheckBox(this, "Check1", "Compress Database");
    // Compaction is on unless the user clears the box.
    Check1->setChecked(true);
    Command1 = shell::ui::namedButton(this, "Command1", "O&K");
    Command2 = shell::ui::namedButton(this, "Command2", "&Cancel");
    // Cancel is the default, so Enter alone does not start the update.
    Command2->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttonRow(Command1, Command2, Check1));

    connect(Command1, &QPushButton::clicked, this, &qtclear::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &qtclear::Command2_Click);
}

void qtclear::compressData()
{
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Check1->setEnabled(false);
    // An empty result means the compaction succeeded. Any failure is shown only after the progress
    // display has ended.
    std::optional<platform::MessageRequest> failure;
    {
        platform::ui::RunProgress run(*this);
        run.statusIn(Label1).status("Compacting the database ... please wait");
        failure = stock::compressData(shell::globals().dataPath, shell::globals().mainDbPath);
    }
    if (failure)
        platform::messages().show(*failure);
}

void qtclear::Command1_Click()
{
    // A failed compaction leaves the database as it was: the snapshot is
    // taken all the same.
    if (Check1->isChecked())
        compressData();
    // The buttons are disabled here as well, because compressData runs only when the box is
    // ticked.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    bool set = false;
    {
        platform::ui::RunProgress run(*this);
        run.statusIn(Label1).status("Processing Occurring");
        // Any failure is shown by runShowingErrors, and set stays false.
        set = runShowingErrors([] { setQuarterlyInventory(shell::globals().mainDbPath); });
    }
    if (set)
        platform::messages().show("Quarterly inventory counts have been set.", "Quarterly Update");
    // Closes after either outcome.
    accept();
}

void qtclear::Command2_Click() { reject(); }

}  // namespace stock::ui
