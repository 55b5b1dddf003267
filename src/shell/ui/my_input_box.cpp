/*
 * Asks for a line number. OK accepts only when wholeNumberEntry can read the text, storing the
 * result in lineRef. Otherwise it shows the invalid-number message, empties the field and keeps
 * the dialog open. Cancel and Esc both go through reject, which sets lineRef to lineRefCancelled.
 */
#include "shell/ui/my_input_box.h"

#include "platform/messages.h"
#include "shell/dialog_rules.h"
#include "shell/ui/form_parts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shell::ui {

MyInputBox::MyInputBox(QWidget* parent) : QDialog(parent)
{
    setObjectName("MyInputBox");
    makeFixedDialog(*this, "MyInputBox", false);

    Label1 = namedLabel(this, "Label1", lineNumberToChange);
    Text1 = namedLineEdit(this, "Text1");
    Command1 = namedButton(this, "Command1", "O&K");
    Command2 = namedButton(this, "Command2", "&Cancel");
    // Being the default button, OK is triggered by Enter in the text field.
    Command1->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(Text1, 1, 0, 1, 2);
    layout->addWidget(Command1, 2, 0);
    layout->addWidget(Command2, 2, 1);

    connect(Command1, &QPushButton::clicked, this, &MyInputBox::ok);
    connect(Command2, &QPushButton::clicked, this, &MyInputBox::reject);
}

void MyInputBox::ok()
{
    if (const auto number = wholeNumberEntry(Text1->text().toStdString())) {
        lineRef = *number;
        accept();
        return;
    }
    platform::messages().show(invalidLineNumberText, invalidLineNumberTitle);
    Text1->clear();
    Text1->setFocus();
}

void MyInputBox::reject()
{
    // Set before closing, so a caller reading lineRef after the dialog returns sees the cancel
    // value.
    lineRef = lineRefCancelled;
    QDialog::reject();
}

}  // namespace shell::ui
