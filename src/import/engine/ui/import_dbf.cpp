/*
 * Runs the dialog that checks the week's sales lines of weekly.dbf against the main database and
 * then posts them. The constructor builds the buttons and leaves export off. If weekly.dbf is not
 * in the data folder, both validate and export are turned off as well. Validate and export each
 * open their own Database and read the file again. Each hands the rows to validateWeekly or
 * exportWeekly and lists the entries that come back. A platform::Error from either is shown in an
 * error box.
 */
#include "import/engine/ui/import_dbf.h"

#include "import/engine/dbf_weekly.h"
#include "import/engine/sales_run.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/error_message.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/ui/window_height.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace importengine::ui {

namespace {

// As spelt in the data folder ("WEEKLY.DBF" too).
std::filesystem::path weeklyFile() { return platform::resolveFile(shell::globals().dataPath, "weekly.dbf"); }

}  // namespace

importDbf::importDbf(QWidget* parent) : QDialog(parent)
{
    setObjectName("importDbf");
    shell::ui::makeFixedDialog(*this, "Import Sales From .dbf File", false);

    Command1 = shell::ui::namedButton(this, "Command1", "Validate Items / Customers");
    Command2 = shell::ui::namedButton(this, "Command2", "Export to VORNAK");
    Command3 = shell::ui::namedButton(this, "Command3", "Exit");
    // Only a successful Command1_Click turns export on, so a fresh dialog cannot export before one
    // validation has run.
    Command2->setEnabled(false);
    Check1 = new QCheckBox("Export Price", this);
    Check1->setObjectName("Check1");
    // Its state goes to exportWeekly as the third argument on every export.
    Check1->setChecked(true);
    Frame1 = new QGroupBox("Validation", this);
    Frame1->setObjectName("Frame1");
    List1 = new QListWidget(Frame1);
    List1->setObjectName("List1");
    List1->setMinimumSize(520, 240);
    Label1 = shell::ui::namedLabel(Frame1, "Label1", "");
    Label1->setVisible(false);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(List1);
    frameLayout->addWidget(Label1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addWidget(Check1);
    buttons->addStretch();
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Frame1);
    // The export's status line shows while it runs: the window grows for it
    // and shrinks back once the export is over.
    platform::ui::fitHeightToContents(*this);

    connect(Command1, &QPushButton::clicked, this, &importDbf::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &importDbf::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &importDbf::Command3_Click);

    // The check runs once, at open: with the file missing, only Exit stays usable for the life of
    // the dialog.
    if (!platform::fileExists(weeklyFile())) {
        platform::messages().show(weeklyNotFoundText(shell::globals().dataPath), "File Not Found");
        Command1->setEnabled(false);
        Command2->setEnabled(false);
    }
}

void importDbf::showEntries(const std::vector<std::string>& entries)
{
    // Clearing first makes the list show only the latest run's entries.
    List1->clear();
    for (const auto& e : entries)
        List1->addItem(QString::fromStdString(e));
}

void importDbf::Command1_Click()
{
    try {
        platform::Database db(shell::globals().mainDbPath);
        // The file is read here and read again by Command2_Click, so export works on the file as
        // it is then, not on the rows validated here.
        const WeeklyCheck check = validateWeekly(db, platform::readDbf(weeklyFile()));
        showEntries(check.entries);
        platform::messages().show(validationText(check), "Data Validation");
        // This is reached only when reading, validation and the message box all return without a
        // platform::Error; a failed validation leaves export as it was.
        Command2->setEnabled(true);
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    }
}

void importDbf::Command2_Click()
{
    // The status label is shown before the try block so it stays up for the whole export. It is
    // hidden at the end both after success and after a caught platform::Error.
    List1->clear();
    Label1->setText("Processing Line Items ...");
    Label1->setVisible(true);
    try {
        platform::Database db(shell::globals().mainDbPath);
        // exportWeekly calls this with the count already posted and the count of lines. The yes/no
        // answer goes back to it, and the second button is the default.
        const auto postAgain = [](std::int64_t already, std::int64_t lines) {
            return platform::messages().askYesNo(alreadyPostedText(already, lines), "Already Imported",
                                                 platform::Icon::Question, platform::DefaultButton::Second);
        };
        const WeeklyExport result =
            exportWeekly(db, platform::readDbf(weeklyFile()), Check1->isChecked(), postAgain);
        showEntries(result.check.entries);
        // Entries are listed either way; a cancelled result replaces the export summary with the
        // cancellation notice.
        if (result.cancelled)
            platform::messages().show("Data was not processed.", "Operation Cancelled");
        else
            platform::messages().show(exportText(result), "Data Export");
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    }
    Label1->setVisible(false);
}

void importDbf::Command3_Click() { accept(); }

}  // namespace importengine::ui
