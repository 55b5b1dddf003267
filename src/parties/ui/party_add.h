#pragma once
// frmCustAdd and frmVendAdd, one design: they list the first ten free
// numbers above the start setting, let the user pick one or type another,
// refuse a number in use or one that is not 1 to 6 digits, add the new row
// (a customer with its companion rows, in one transaction) and leave the
// master screen on it.

#include "parties/party_numbers.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace platform {
class Database;
namespace ui {
class Binder;
}
}  // namespace platform

namespace parties::ui {

class PartyAddDialog : public QDialog {
    Q_OBJECT

public:
    QComboBox* Combo1 = nullptr;      // the free numbers; also takes a typed number
    QLineEdit* Text1 = nullptr;       // "Show First 10 Available Numbers Greater Than:"
    QPushButton* Command1 = nullptr;  // "&OK"
    QPushButton* Command2 = nullptr;  // "&Cancel"
    QPushButton* Command3 = nullptr;  // "&Refresh"

    // True once "&OK" closed the dialog (a number added or not).
    bool closedByOk() const { return closedByOk_; }

protected:
    // `masterData` is the master screen's Data1 on `db`.
    PartyAddDialog(Party party, platform::ui::Binder& masterData, platform::Database& db, QWidget* parent);

private:
    void PopulateCombo1(std::int64_t start);
    void refresh();
    void ok();
    void closeAfterOk();

    Party party_;
    platform::ui::Binder& masterData_;
    platform::Database& db_;
    bool closedByOk_ = false;
};

class frmCustAdd : public PartyAddDialog {
    Q_OBJECT

public:
    frmCustAdd(platform::ui::Binder& custData, platform::Database& db, QWidget* parent = nullptr);
};

class frmVendAdd : public PartyAddDialog {
    Q_OBJECT

public:
    frmVendAdd(platform::ui::Binder& vendData, platform::Database& db, QWidget* parent = nullptr);

protected:
    // Esc is no cancel button here.
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace parties::ui
