/*
 * Shows the line about to be deleted in bold, frameless, read-only boxes and asks for
 * confirmation; the caller reads okFlag once the dialog closes. The boxes are keyed in Text1 by
 * fixed indexes that do not follow their order on screen, so the grid below places each one by its
 * key.
 */
#include "orders/ui/order_delete_line.h"

#include "shell/ui/form_parts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orders::ui {

OrderDeleteLine::OrderDeleteLine(const DeleteLineForm& line, QWidget* parent) : QDialog(parent)
{
    setObjectName("OrderDeleteLine");
    shell::ui::makeFixedDialog(*this, "Order Entry:  Confirm Line Delete", false);
    auto* layout = new QGridLayout(this);

    // Pairs each Text1 key with its text in the form. The pointers refer into `line`, which only
    // has to outlive this loop, because setText takes its own copy.
    const std::pair<int, const std::string*> shown[] = {
        {0, &line.lineNumber}, {4, &line.itemNumber}, {2, &line.size}, {1, &line.description},
        {3, &line.quantityOrdered}};
    for (const auto& [index, text] : shown) {
        QLineEdit* box = shell::ui::namedLineEdit(this, "Text1");
        box->setProperty("Index", index);
        box->setText(QString::fromStdString(*text));
        box->setReadOnly(true);
        box->setFrame(false);
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
        Text1[index] = box;
    }
    shell::ui::showDescriptions(Text1[1], shell::ui::kDescriptionChars);
    layout->addWidget(shell::ui::namedLabel(this, "Label1", "Line Number:"), 0, 0);
    layout->addWidget(Text1[0], 0, 1);
    layout->addWidget(shell::ui::namedLabel(this, "Label1", "Item Number"), 1, 0);
    layout->addWidget(shell::ui::namedLabel(this, "Label1", "Size"), 1, 1);
    layout->addWidget(shell::ui::namedLabel(this, "Label1", "Description"), 1, 2);
    layout->addWidget(Text1[4], 2, 0);
    layout->addWidget(Text1[2], 2, 1);
    layout->addWidget(Text1[1], 2, 2);
    layout->addWidget(shell::ui::namedLabel(this, "Label1", "Quantity Ordered:"), 3, 0);
    layout->addWidget(Text1[3], 3, 1);
    // The question is kept in Label1 under key 3 and spans all three columns of the grid.
    Label1[3] = shell::ui::namedLabel(this, "Label1", kDeleteLineQuestion);
    Label1[3]->setProperty("Index", 3);
    layout->addWidget(Label1[3], 4, 0, 1, 3);

    // Yes is both the default and the focused button, so Enter confirms. No and Esc both reject
    // and leave okFlag false.
    Command1 = shell::ui::namedButton(this, "Command1", "&Yes");
    Command1->setDefault(true);
    Command2 = shell::ui::namedButton(this, "Command2", "&No");
    layout->addWidget(Command1, 5, 1);
    layout->addWidget(Command2, 5, 2);
    connect(Command1, &QPushButton::clicked, this, [this] {
        okFlag = true;
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    Command1->setFocus();
}

}  // namespace orders::ui
