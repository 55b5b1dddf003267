#pragma once
// InvoiceDateSet and InvReference: the invoice date of the session and the
// invoice reference of the order on the screen. Each hands its answer back
// through its public member; nothing is written until order entry reads it.

#include "platform/value.h"
#include "shell/ui/form_parts.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orders::ui {

// "Set Invoice Date ": O&K with a date sets invoiceDate and closes; a text
// that is no date is refused ("Invalid Date Entry") and stays as typed.
class InvoiceDateSet : public QDialog {
    Q_OBJECT
public:
    // Opens showing `current` as m/d/yyyy.
    InvoiceDateSet(platform::Date current, QWidget* parent = nullptr);

    platform::Date invoiceDate;
    bool changed = false;

    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;  // O&K
    QPushButton* Command2 = nullptr;  // &Cancel

private:
    void ok();
};

// "Invoice Reference Number": O&K sets invoiceRef to the reference typed
// (the order number when blank) and closes; a text that is no number is
// refused. The close box leaves invoiceRef as it was; there is no Cancel.
class InvReference : public shell::ui::ButtonOnlyDialog {
    Q_OBJECT
public:
    InvReference(std::int32_t currentOrder, const std::string& invoiceRef, QWidget* parent = nullptr);

    std::string invoiceRef;

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // O&K

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ok();

    std::int32_t currentOrder_;
};

}  // namespace orders::ui
