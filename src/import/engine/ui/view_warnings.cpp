/*
 * Builds a fixed dialog with one plain-text box above a right-aligned Print and Exit pair, and
 * routes both buttons and the Esc key to its handlers. Text reaches the box only through
 * appendLines, which adds to whatever is already shown. Print sends the box's current text,
 * including anything typed into it, to the text printer under the title "Warnings", and Exit
 * accepts the dialog.
 */
#include "import/engine/ui/view_warnings.h"

#include "platform/text_printer.h"
#include "shell/ui/form_parts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace importengine::ui {

viewWarnings::viewWarnings(QWidget* parent) : QDialog(parent)
{
    setObjectName("viewWarnings");
    shell::ui::makeFixedDialog(*this, "Warnings", false);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    // With no wrapping, each warning stays on one line, and long lines scroll sideways instead of
    // breaking.
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setMinimumSize(640, 360);

    Command2 = shell::ui::namedButton(this, "Command2", "Print");
    Command2->setDefault(true);
    Command1 = shell::ui::namedButton(this, "Command1", "Exit");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text1);
    layout->addLayout(buttons);

    connect(Command2, &QPushButton::clicked, this, &viewWarnings::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &viewWarnings::Command1_Click);
}

void viewWarnings::appendLines(const std::vector<std::string>& lines)
{
    // Rebuilds the whole text from the current contents plus each new line, so lines from earlier
    // calls stay above the new ones.
    QString text = Text1->toPlainText();
    for (const auto& l : lines)
        text += QString::fromStdString(l) + "\n";
    Text1->setPlainText(text);
}

void viewWarnings::Command2_Click()
{
    platform::textPrinter().printText("Warnings", Text1->toPlainText().toStdString());
}

void viewWarnings::Command1_Click() { accept(); }

void viewWarnings::keyPressEvent(QKeyEvent* event)
{
    // QDialog would otherwise reject and close on Escape; returning here keeps the dialog open.
    if (event->key() == Qt::Key_Escape) {
        Command2_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace importengine::ui
