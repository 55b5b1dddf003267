#pragma once
// The editors of the texts printed on invoices, both bound to the one
// Distributor row: InvoiceInfo ("Invoice Header/Footer Information", seven
// header lines, a header and a footer message) and InvMessage ("Invoice
// Message", one line of at most 50 characters). Closing with the button
// stores the fields edited; there is no cancel.

#include "platform/database.h"
#include "platform/ui/binder.h"
#include "shell/ui/form_parts.h"

#include <array>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orders::ui {

class InvoiceInfo : public shell::ui::ButtonOnlyDialog {
    Q_OBJECT
public:
    explicit InvoiceInfo(QWidget* parent = nullptr);
    ~InvoiceInfo() override;

    std::array<QLineEdit*, 7> Header{};
    QPlainTextEdit* Text1 = nullptr;  // Header_Message
    QPlainTextEdit* Text2 = nullptr;  // Footer_Message
    QPushButton* Command1 = nullptr;

private:
    std::optional<platform::Database> db_;
    platform::ui::Binder Data1;
};

class InvMessage : public shell::ui::ButtonOnlyDialog {
    Q_OBJECT
public:
    explicit InvMessage(QWidget* parent = nullptr);
    ~InvMessage() override;

    QLineEdit* Text1 = nullptr;  // InvoiceMessage
    QPushButton* Command1 = nullptr;

private:
    std::optional<platform::Database> db_;
    platform::ui::Binder Data1;
};

}  // namespace orders::ui
