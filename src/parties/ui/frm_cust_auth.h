#pragma once
// frmCustAuth ("Edit Authorized Item List"): the authorized items of the
// customer shown on the customer master. The authorized view lists the
// customer's items, deletes the rows picked (after a question) and edits
// their price, retail and UPC cells in place; the selection view lists
// every item and adds the items picked. Both lists follow one order, by
// sort number or by description. The customer is the number in the
// master's C_Number box, read again at every step.

#include "parties/authorized_items.h"

#include <QDialog>

#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace platform {
class Database;
namespace ui {
class RecordSetModel;
}
}  // namespace platform

namespace parties::ui {

class frmCustAuth : public QDialog {
    Q_OBJECT

public:
    // `number` and `name`: the customer master's C_Number and C_NAME boxes.
    frmCustAuth(const QLineEdit* number, const QLineEdit* name, QWidget* parent = nullptr);
    ~frmCustAuth() override;

    QGroupBox* fraAuthorized = nullptr;  // "Authorized List"
    QGroupBox* fraSelection = nullptr;   // "Selection List"
    QLabel* lblInstructions = nullptr;   // "Instructions:"
    QLabel* lblSelection = nullptr;      // "Selection Instructions"
    QTableView* DBGrid1 = nullptr;       // the authorized list
    QTableView* DBGrid2 = nullptr;       // the selection list
    QPushButton* Command1 = nullptr;     // "E&xit" of the selection frame
    QPushButton* Command2 = nullptr;     // "&Add Selected Item(s) to Authorized List"
    QPushButton* Command3 = nullptr;     // "&Clear" of the selection frame
    QPushButton* Command4 = nullptr;     // "E&xit" of the authorized frame
    QPushButton* Command5 = nullptr;     // "&Delete Selected Records"
    QPushButton* Command6 = nullptr;     // "&Clear" of the authorized frame
    QRadioButton* Option1_0 = nullptr;   // "Sort Number Order"
    QRadioButton* Option1_1 = nullptr;   // "Alphabetic Order"
    QAction* mnuAuthExit = nullptr;
    QAction* mnuAuthPrint = nullptr;     // nothing behind it
    QAction* mnuAuthorized = nullptr;
    QAction* mnuSelection = nullptr;

    platform::ui::RecordSetModel& Data1() { return *authorized_; }
    platform::ui::RecordSetModel& Data2() { return *items_; }

    void addSelected();
    void deleteSelected();
    void showAuthorized();
    void showSelection();
    void setOrder(AuthorizedOrder order);

    // Esc leaves as "E&xit" does.
    void reject() override { exitScreen(); }

private:
    void readAuthorized();
    void exitScreen();

    const QLineEdit* number_;
    AuthorizedOrder order_ = AuthorizedOrder::SortNumber;
    std::unique_ptr<platform::Database> db_;
    std::unique_ptr<platform::ui::RecordSetModel> authorized_;
    std::unique_ptr<platform::ui::RecordSetModel> items_;
};

}  // namespace parties::ui
