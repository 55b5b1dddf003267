/*
 * Dialog that takes a beginning item number. ok parses Text1 through startNumEntry, stores the
 * number in itemStart and accepts. A refused entry shows the invalid-number message and puts focus
 * back in Text1, so the dialog stays open. Cancel rejects and leaves itemStart empty.
 */
#include "shell/ui/start_num.h"

#include "platform/messages.h"
#include "shell/dialog_rules.h"
#include "shell/ui/form_parts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shell::ui {

startNum::startNum(QWidget* parent) : QDialog(parent)
{
    setObjectName("startNum");
    makeFixedDialog(*this, "Starting Item Number", false);

    Label1 = namedLabel(this, "Label1", "Beginning Item Number:");
    Text1 = namedLineEdit(this, "Text1", 6, true);
    QFont bold = Text1->font();
    bold.setBold(true);
    Text1->setFont(bold);
    Command1 = namedButton(this, "Command1", "OK");
    Command2 = namedButton(this, "Command2", "Cancel");
    Command1->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(Text1, 0, 1);
    layout->addWidget(Command1, 1, 0);
    layout->addWidget(Command2, 1, 1);

    connect(Command1, &QPushButton::clicked, this, &startNum::ok);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

std::string startNum::target() const { return startNumTarget(fromWhere); }

void startNum::ok()
{
    // Only an entry that startNumEntry accepts is stored; any other entry leaves itemStart as it
    // was.
    if (const auto number = startNumEntry(Text1->text().toStdString())) {
        itemStart = *number;
        accept();
        return;
    }
    platform::messages().show(invalidItemNumberText, invalidItemNumberTitle);
    Text1->setFocus();
}

}  // namespace shell::ui
