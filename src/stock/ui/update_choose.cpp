/*
 * Runs the daily update from a small dialog. The constructor lays out a disabled cutoff box
 * holding today, a hidden status window and three buttons. OK reads the cutoff, locks the screen
 * and posts orders through dailyUpdate against the main database, writing progress into Text1
 * while the run lasts. Change Date only unlocks the date box. Cancel or a failed run rejects the
 * dialog, while a finished run shows a completion message and accepts it.
 */
#include "stock/ui/update_choose.h"

#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/ui/run_progress.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"
#include "stock/daily_update.h"
#include "stock/tracking_purge.h"
#include "stock/ui/stock_form_parts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock::ui {

UpdateChoose::UpdateChoose(QWidget* parent) : QDialog(parent)
{
    setObjectName("UpdateChoose");
    shell::ui::makeFixedDialog(*this, "Daily Update", false);

    Label1 = shell::ui::namedLabel(this, "Label1", "Order Cutoff Date:");
    Text3 = shell::ui::namedLineEdit(this, "Text3");
    Text3->setText(QString::fromStdString(platform::dates::mdyyyy(platform::today())));
    Text3->setEnabled(false);
    Label2 = boldLabel(this, "Label2",
                       "This will update (post) all orders through the cutoff date.  Once updated, an order can no "
                       "longer be recalled. An order must be updated before its data can be included on a diskette.");

    Frame1 = new QGroupBox("Status Window", this);
    Frame1->setObjectName("Frame1");
    // statusLine hides its line, so both lines are shown again here; they then appear together
    // with the frame.
    Text2 = statusLine(Frame1, "Text2", "Processing ...");
    Text2->setVisible(true);
    Text1 = statusLine(Frame1, "Text1", "");
    Text1->setVisible(true);
    auto* status = new QVBoxLayout(Frame1);
    status->addWidget(Text2);
    status->addWidget(Text1);
    // The run shows the status window while it keeps the screen from
    // laying itself out again: its room is kept from the start.
    QSizePolicy keepRoom = Frame1->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    Frame1->setSizePolicy(keepRoom);
    Frame1->setVisible(false);

    // It is kept hidden but checked, so every run passes true and clears the payment log.
    Check1 = shell::ui::namedCheckBox(this, "Check1", "Clear payment log through cutoff date");
    Check1->setChecked(true);
    Check1->setVisible(false);
    Command1 = shell::ui::namedButton(this, "Command1", "O&K");
    Command2 = shell::ui::namedButton(this, "Command2", "&Cancel");
    // Cancel is the default button, so Enter alone never starts a posting.
    Command2->setDefault(true);
    Command3 = shell::ui::namedButton(this, "Command3", "Change &Date");

    auto* cutoff = new QHBoxLayout;
    cutoff->addWidget(Label1);
    cutoff->addWidget(Text3);
    cutoff->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(cutoff);
    layout->addWidget(Label2);
    layout->addWidget(Frame1);
    layout->addWidget(Check1);
    layout->addLayout(buttonRow(Command1, Command2, Command3));

    connect(Command1, &QPushButton::clicked, this, &UpdateChoose::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &UpdateChoose::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &UpdateChoose::Command3_Click);
}

void UpdateChoose::Command1_Click()
{
    // Text3 is parsed whether or not Change Date unlocked it; an unreadable date stops here before
    // anything is touched.
    const auto cutoff = typedDate(Text3->text().toStdString());
    if (!cutoff) {
        platform::messages().show("Please enter a valid date.", "Invalid Date");
        return;
    }
    Text1->setText(" ");
    Frame1->setVisible(true);
    // Every control is disabled before the run, so the date and buttons cannot be used again while
    // orders post.
    Text3->setEnabled(false);
    Command3->setEnabled(false);
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    bool posted = false;
    {
        platform::ui::RunProgress progress(*this);
        progress.statusIn(Text1);
        posted = runShowingErrors([&] {
            // The database is opened inside the job, so a failure to open it is shown like any
            // other error of the run.
            platform::Database db(shell::globals().mainDbPath);
            dailyUpdate(db, *cutoff, progress, Check1->isChecked());
        });
    }
    // A stopped run kept every order it had posted and left the rest open;
    // the screen closes either way, as it does after a whole run.
    if (!posted) {
        reject();
        return;
    }
    platform::messages().show("Daily Sales Update Complete.", "Daily Update");
    accept();
}

void UpdateChoose::Command2_Click() { reject(); }

void UpdateChoose::Command3_Click()
{
    Text3->setEnabled(true);
    Text3->setFocus();
}

}  // namespace stock::ui
