#pragma once
// CustMain ("Customer Information"), the customer master: one customer of
// Customer at a time, its boxes bound to the row. What is typed is stored
// when the screen moves to another customer (a lookup, the add dialog, the
// delete) or closes; there is no save command and no undo. The lookups by
// name (F12) and by number (F11) and the add dialog (F2) are the only ways
// to another customer.

#include <QDialog>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class Database;
namespace ui {
class Binder;
}
}  // namespace platform

namespace parties::ui {

class CustMain : public QDialog {
    Q_OBJECT

public:
    // Opens the main database (mainDbPath) and shows its first customer.
    explicit CustMain(QWidget* parent = nullptr);
    ~CustMain() override;

    // Set by the add dialog after OK; read and cleared on becoming active.
    bool addFlag = false;
    // The data control, searched and moved by the lookups and the add dialog.
    platform::ui::Binder& Data1() { return *data_; }
    platform::Database& database() { return *db_; }

    QLineEdit* C_Number = nullptr;
    QLineEdit* C_NAME = nullptr;
    QLineEdit* C_Address = nullptr;
    QLineEdit* C_CoName = nullptr;
    QLineEdit* C_City = nullptr;
    QLineEdit* C_State = nullptr;
    QLineEdit* C_Zip = nullptr;
    QLineEdit* C_Phone = nullptr;
    QLineEdit* C_Fax = nullptr;
    QLineEdit* C_SalesTaxNumber = nullptr;
    QLineEdit* C_CigtLicenseNumber = nullptr;
    QPlainTextEdit* Text3 = nullptr;  // notes
    QLineEdit* Text5 = nullptr;       // chain account number
    QComboBox* Combo1 = nullptr;      // class of trade
    QLineEdit* Text6 = nullptr;       // hidden: the stored class-of-trade code
    QLineEdit* Text1 = nullptr;       // ALT customer number (C_AltNumber)
    QLineEdit* Text2 = nullptr;       // ALT customer number under Data Import Type 8 (C_Terms)
    QCheckBox* Check1 = nullptr;      // "Accepts Promotions (MSA)"
    QPushButton* Command1 = nullptr;  // "&Main Menu"

    QAction* mnuFileExit = nullptr;
    QAction* mnuEditFind = nullptr;
    QAction* mnuFindNumber = nullptr;
    QAction* mnuEditAdd = nullptr;
    QAction* mnuEditDelete = nullptr;
    QAction* mnuCustViewReports = nullptr;
    QAction* mnuItmTrack = nullptr;

    // Becoming active: the focus, and the class-of-trade entry of the
    // customer shown.
    void activate();

    // Routines that no control calls: the authorized items (frmCustAuth)
    // and the sales history (frmCustSales) of the customer shown, each
    // shown modally over the master, which they read their customer from.
    void showAuthorizedItems();
    void showSalesHistory();

    // Esc presses "&Main Menu": the edit is stored and the screen closes.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void leaveClassOfTrade();
    void leaveChainAccount();
    void leaveState();
    bool beforeStore();
    void showRowState();

    void findByName();
    void findByNumber();
    void addCustomer();
    void deleteCustomer();
    void customerListing();
    void itemTracking();
    template <class Screen>
    void showForCustomer();

    std::unique_ptr<platform::Database> db_;
    std::unique_ptr<platform::ui::Binder> data_;
    bool classOfTradeTyped_ = false;
};

}  // namespace parties::ui
