#include "stock/ui/renumber_screen.h"

#include "platform/database.h"
#include "platform/messages.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"
#include "stock/ui/stock_form_parts.h"

#include <QLineEdit>
#include <QPushButton>

namespace stock::ui {

RenumberScreen::RenumberScreen(const char* formName, const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(formName);
    shell::ui::makeFixedDialog(*this, caption, false);
    Text1 = statusLine(this, "Text1", "Processing Item ...");
}

void RenumberScreen::renumber(SortOrder order, QLineEdit* countLine, const char* completeTitle)
{
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Text1->setVisible(true);
    if (countLine)
        countLine->setVisible(true);
    StatusLines lines(Text1, countLine);
    const bool done = runShowingErrors([&] {
        platform::Database db(shell::globals().mainDbPath);
        renumberItems(db, order, lines);
    });
    if (!done) {
        Command1->setEnabled(true);
        Command2->setEnabled(true);
        return;
    }
    platform::messages().show("Processing Complete", completeTitle);
    accept();
}

}  // namespace stock::ui
