/*
 * Shared base for the two renumbering screens. The subclass constructor builds its own frame
 * contents, then calls layOut, optionally with a count line. renumber disables the buttons and
 * runs renumberItems on a fresh connection to the main database. Progress shows in the status line
 * and the count line. The screen closes only on success.
 */
#include "stock/ui/renumber_screen.h"

#include "platform/database.h"
#include "platform/messages.h"
#include "platform/ui/run_progress.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"
#include "stock/ui/stock_form_parts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock::ui {

RenumberScreen::RenumberScreen(const char* formName, const QString& caption, const QString& runCaption,
                               const QString& exitCaption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(formName);
    shell::ui::makeFixedDialog(*this, caption, false);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Text1 = statusLine(this, "Text1", "Processing Item ...");
    Command1 = shell::ui::namedButton(this, "Command1", runCaption);
    Command2 = shell::ui::namedButton(this, "Command2", exitCaption);
}

// Must be called once, after the subclass has created its count line, since it installs the
// dialog's layout.
void RenumberScreen::layOut(QLineEdit* countLine)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Text1);
    if (countLine)
        layout->addWidget(countLine);
    layout->addLayout(buttonRow(Command1, Command2));
}

void RenumberScreen::renumber(SortOrder order, QLineEdit* countLine, const char* completeTitle)
{
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Text1->setVisible(true);
    if (countLine)
        countLine->setVisible(true);
    bool done = false;
    {
        // The count line takes the items done and, after them, the phase ended.
        platform::ui::RunProgress lines(*this);
        // The count line gets both the log lines and the step counts. The formatter ignores its
        // second value, so 250 records shows as "Records processed: 250".
        lines.statusIn(Text1).logIn(countLine).stepsIn(countLine, [](std::int64_t records, std::int64_t) {
            return "Records processed: " + std::to_string(records);
        });
        done = runShowingErrors([&] {
            platform::Database db(shell::globals().mainDbPath);
            renumberItems(db, order, lines);
        });
    }
    // After a failure, both buttons are enabled again so the run can be retried or the screen
    // left.
    if (!done) {
        Command1->setEnabled(true);
        Command2->setEnabled(true);
        return;
    }
    platform::messages().show("Processing Complete", completeTitle);
    accept();
}

}  // namespace stock::ui
