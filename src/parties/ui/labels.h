#pragma once
// Labels ("Label Printing"): prints customer labels through the report that
// the report catalogue's row "Customer Labels" names, for every customer or
// for the one customer picked with "Select Customer" (the range form's
// customer picker; the form stays hidden and lives as long as this screen,
// so a later print uses the last pick). The catalogue row's description is
// shown and may be edited; it is stored as the screen closes.

#include "shell/ui/form_parts.h"

#include <memory>

class QAction;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class Database;
namespace ui {
class Binder;
}
}  // namespace platform

namespace parties::ui {

class frmDataSel;

class Labels : public QDialog {
    Q_OBJECT

public:
    explicit Labels(QWidget* parent = nullptr);
    ~Labels() override;

    QPlainTextEdit* txtDesc = nullptr;
    QRadioButton* Option1 = nullptr;  // "Labels for All Customers"
    QRadioButton* Option2 = nullptr;  // "Label for a Single Customer"
    QRadioButton* Option3 = nullptr;  // always disabled
    QRadioButton* Option4 = nullptr;  // always disabled
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;
    QAction* mnuSetup = nullptr;  // "Printer &Setup": nothing of its own
    QAction* mnuPrint = nullptr;
    QAction* mnuExit = nullptr;

    platform::ui::Binder& Data1() { return *data_; }
    frmDataSel& ranges() { return *ranges_; }

    void selectCustomer();
    void printLabels();

    void reject() override;

private:
    void positionOnLabels();

    std::unique_ptr<platform::Database> db_;
    std::unique_ptr<platform::ui::Binder> data_;
    frmDataSel* ranges_ = nullptr;
};

}  // namespace parties::ui
