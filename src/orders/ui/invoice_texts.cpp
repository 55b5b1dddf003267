/*
 * Builds two screens that edit the Distributor table of the main database: InvoiceInfo for the
 * invoice header lines and the header and footer messages, and InvMessage for the message on every
 * invoice. Each opens its own database from shell::globals().mainDbPath into db_ before pointing
 * Data1 at the table. It then binds each box to a column, and closeStoring wires OK to store the
 * edits.
 */
#include "orders/ui/invoice_texts.h"

#include "shell/globals.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders::ui {

namespace {

// The button stores the edits of the distributor row and closes the screen.
void closeStoring(QDialog& dialog, QPushButton* button, platform::ui::Binder& binder)
{
    // The lambda holds the dialog and binder by reference; both are the dialog and its own member,
    // so they live as long as the button.
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &binder] {
        // When storing fails the dialog stays open with the edits in place.
        if (shell::ui::storeOnClose(binder))
            dialog.accept();
    });
}

QPlainTextEdit* namedMemo(QWidget* parent, const char* name)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

}  // namespace

InvoiceInfo::InvoiceInfo(QWidget* parent) : ButtonOnlyDialog(parent)
{
    setObjectName("InvoiceInfo");
    shell::ui::makeFixedDialog(*this, "Invoice Header/Footer Information", false);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Invoice Header Lines", this);
    auto* lines = new QVBoxLayout(frame);
    for (std::size_t i = 0; i < Header.size(); ++i) {
        // Box i is named "Header(i)", from Header(0) up.
        const std::string name = "Header(" + std::to_string(i) + ")";
        Header[i] = shell::ui::namedLineEdit(frame, name.c_str());
        lines->addWidget(Header[i]);
    }
    layout->addWidget(frame);
    layout->addWidget(new QLabel("Header Message", this));
    Text1 = namedMemo(this, "Text1");
    layout->addWidget(Text1);
    layout->addWidget(new QLabel("Footer Message", this));
    Text2 = namedMemo(this, "Text2");
    layout->addWidget(Text2);
    Command1 = shell::ui::namedButton(this, "Command1", "&OK");
    layout->addWidget(Command1, 0, Qt::AlignRight);

    // The database must be open before setTable and the binds use it.
    db_.emplace(shell::globals().mainDbPath);
    Data1.setTable(*db_, "Distributor");
    for (std::size_t i = 0; i < Header.size(); ++i)
        Data1.bind(Header[i], "Header_Line0" + std::to_string(i + 1));
    Data1.bind(Text1, "Header_Message");
    Data1.bind(Text2, "Footer_Message");
    closeStoring(*this, Command1, Data1);
}

InvoiceInfo::~InvoiceInfo() = default;

InvMessage::InvMessage(QWidget* parent) : ButtonOnlyDialog(parent)
{
    setObjectName("InvMessage");
    shell::ui::makeFixedDialog(*this, "Invoice Message", false);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(
        "Enter a message that you want to appear on all invoices (50 character maximum).", this);
    label->setWordWrap(true);
    layout->addWidget(label);
    // The limit of 50 matches the maximum the label states.
    Text1 = shell::ui::namedLineEdit(this, "Text1", 50);
    layout->addWidget(Text1);
    Command1 = shell::ui::namedButton(this, "Command1", "O&K");
    layout->addWidget(Command1, 0, Qt::AlignRight);

    db_.emplace(shell::globals().mainDbPath);
    Data1.setTable(*db_, "Distributor");
    Data1.bind(Text1, "InvoiceMessage");
    closeStoring(*this, Command1, Data1);
}

InvMessage::~InvMessage() = default;

}  // namespace orders::ui
