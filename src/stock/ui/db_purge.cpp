/*
 * Asks for a starting and an ending date, both preset to today, and after a confirmation deletes
 * tracking records in that range from the main database through purgeTracking. The ending date is
 * checked before the starting one, so when both are bad only the ending message shows. A progress
 * indicator lasts exactly as long as the purge. The dialog accepts after a successful purge and
 * also after a declined confirmation. It stays open on a bad date or a failed purge, and Cancel
 * rejects.
 */
#include "stock/ui/db_purge.h"

#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/ui/run_progress.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"
#include "stock/tracking_purge.h"
#include "stock/ui/stock_form_parts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock::ui {

dbPurge::dbPurge(QWidget* parent) : QDialog(parent)
{
    setObjectName("dbPurge");
    shell::ui::makeFixedDialog(*this, "Database Purge", true);

    Label2 = boldLabel(this, "Label2",
                       "This will delete Tracking records from the Database for the range of dates entered below.");
    const QString today = QString::fromStdString(platform::dates::mdyyyy(platform::today()));
    Label1 = shell::ui::namedLabel(this, "Label1", "Starting Date:");
    Text1 = shell::ui::namedLineEdit(this, "Text1");
    Text1->setText(today);
    Label3 = shell::ui::namedLabel(this, "Label3", "Ending Date:");
    Text3 = shell::ui::namedLineEdit(this, "Text3");
    Text3->setText(today);
    Command1 = shell::ui::namedButton(this, "Command1", "&Purge Records");
    Command2 = shell::ui::namedButton(this, "Command2", "&Cancel");
    // Cancel is the default, so Enter alone never starts a purge.
    Command2->setDefault(true);

    auto* dates = new QGridLayout;
    dates->addWidget(Label1, 0, 0);
    dates->addWidget(Text1, 0, 1);
    dates->addWidget(Label3, 1, 0);
    dates->addWidget(Text3, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addLayout(dates);
    layout->addLayout(buttonRow(Command1, Command2));

    connect(Command1, &QPushButton::clicked, this, &dbPurge::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &dbPurge::Command2_Click);
}

void dbPurge::Command1_Click()
{
    const auto last = typedDate(Text3->text().toStdString());
    if (!last) {
        platform::messages().show("Please enter a valid ENDING date.", "Invalid Date");
        return;
    }
    const auto first = typedDate(Text1->text().toStdString());
    if (!first) {
        platform::messages().show("Please enter a valid STARTING date.", "Invalid Date");
        return;
    }
    // A "No" answer skips the purge but still falls through to accept(), closing the screen.
    if (platform::messages().askYesNo("Are you absolutely sure ?", "Database Purge")) {
        bool purged = false;
        {
            // The inner braces end the progress indicator before the completion message box
            // appears.
            platform::ui::RunProgress run(*this);
            purged = runShowingErrors([&] {
                // Opening the database inside the lambda means an error while opening is handled
                // by runShowingErrors like an error in the purge itself, and counts as a failed
                // purge.
                platform::Database db(shell::globals().mainDbPath);
                purgeTracking(db, *first, *last);
            });
        }
        // A purge that failed deleted nothing: the screen stays for another try.
        if (!purged)
            return;
        platform::messages().show("Purge Complete", "Purge Tracking Records");
    }
    accept();
}

void dbPurge::Command2_Click() { reject(); }

}  // namespace stock::ui
