/*
 * Builds the session's invoice date dialog and the order's invoice reference dialog. Each OK
 * passes the typed text to a reader, readInvoiceDate or readReference, whose result holds either
 * the value or a platform::MessageRequest. A refusal is shown and the dialog stays open with the
 * text as typed. Otherwise the value goes into the public member and the dialog accepts.
 */
#include "orders/ui/invoice_dialogs.h"

#include "orders/new_order.h"
#include "platform/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <variant>

namespace orders::ui {

namespace {

// The stretch pushes the buttons right, and OK becomes the default so Enter presses it. Only
// Cancel is wired to reject here, and only when given; each caller connects OK itself.
void addOkRow(QDialog& dialog, QVBoxLayout* layout, QPushButton* ok, QPushButton* cancel = nullptr)
{
    ok->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    if (cancel) {
        row->addWidget(cancel);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    }
    layout->addLayout(row);
}

}  // namespace

InvoiceDateSet::InvoiceDateSet(platform::Date current, QWidget* parent) : QDialog(parent), invoiceDate(current)
{
    setObjectName("InvoiceDateSet");
    shell::ui::makeFixedDialog(*this, "Set Invoice Date ", false);
    auto* layout = new QVBoxLayout(this);
    Label2 = shell::ui::namedLabel(this, "Label2", "Invoice Date Setting:");
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Text1 = shell::ui::namedLineEdit(this, "Text1");
    // The current date is shown through a DateTime made from it.
    Text1->setText(QString::fromStdString(platform::dates::toText(platform::DateTime(current))));
    Label1 = shell::ui::namedLabel(
        this, "Label1", "The date entered here will be assigned to all invoices printed during the current session.");
    Label1->setWordWrap(true);
    Command1 = shell::ui::namedButton(this, "Command1", "O&K");
    Command2 = shell::ui::namedButton(this, "Command2", "&Cancel");
    layout->addWidget(Label2);
    layout->addWidget(Text1);
    layout->addWidget(Label1);
    addOkRow(*this, layout, Command1, Command2);
    connect(Command1, &QPushButton::clicked, this, &InvoiceDateSet::ok);
    Text1->setFocus();
}

void InvoiceDateSet::ok()
{
    const auto read = readInvoiceDate(Text1->text().toStdString());
    if (const auto* refusal = std::get_if<platform::MessageRequest>(&read)) {
        platform::messages().show(*refusal);
        return;
    }
    // Reached only when the reader returned no refusal.
    invoiceDate = std::get<platform::Date>(read);
    // Cancel leaves changed false and invoiceDate at the date passed in.
    changed = true;
    accept();
}

InvReference::InvReference(std::int32_t currentOrder, const std::string& reference, QWidget* parent)
    : ButtonOnlyDialog(parent), invoiceRef(reference), currentOrder_(currentOrder)
{
    setObjectName("InvReference");
    shell::ui::makeFixedDialog(*this, "Invoice Reference Number", true);
    auto* layout = new QVBoxLayout(this);
    Label1 = shell::ui::namedLabel(this, "Label1",
                                   "Please enter an  Invoice Reference Number (maximum 9 characters). ");
    Label1->setWordWrap(true);
    // The limit of 9 matches the maximum the label states.
    Text1 = shell::ui::namedLineEdit(this, "Text1", 9);
    Text1->setText(QString::fromStdString(invoiceRef));
    Command1 = shell::ui::namedButton(this, "Command1", "O&K");
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    addOkRow(*this, layout, Command1);
    connect(Command1, &QPushButton::clicked, this, &InvReference::ok);
}

void InvReference::showEvent(QShowEvent* event)
{
    ButtonOnlyDialog::showEvent(event);
    // Focus is set after the base show handling, each time the dialog is shown.
    Text1->setFocus();
}

void InvReference::ok()
{
    // The order number goes with the text so that a blank reference can become that number.
    const auto read = readReference(Text1->text().toStdString(), currentOrder_);
    if (const auto* refusal = std::get_if<platform::MessageRequest>(&read)) {
        platform::messages().show(*refusal);
        // Focus returns to the box so the refused text can be corrected at once.
        Text1->setFocus();
        return;
    }
    invoiceRef = std::get<std::string>(read);
    accept();
}

}  // namespace orders::ui
