#pragma once
// VendMain ("Vendor Information"), the vendor master: one vendor of Vendor
// at a time, edited as the customer screen edits a customer. Its boxes keep
// the customer screen's control names. "&Main Menu" is its only way out: Esc
// does nothing here.

#include "shell/ui/form_parts.h"

#include <memory>

class QAction;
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

class VendMain : public shell::ui::ButtonOnlyDialog {
    Q_OBJECT

public:
    // Opens the main database (mainDbPath) and shows its first vendor.
    explicit VendMain(QWidget* parent = nullptr);
    ~VendMain() override;

    platform::ui::Binder& Data1() { return *data_; }
    platform::Database& database() { return *db_; }

    QLineEdit* C_Number = nullptr;            // Primary_Vendor
    QLineEdit* C_NAME = nullptr;              // V_Description
    QLineEdit* C_CoName = nullptr;            // V_Addr1
    QLineEdit* C_Address = nullptr;           // V_Addr2
    QLineEdit* C_City = nullptr;
    QLineEdit* C_State = nullptr;
    QLineEdit* C_Zip = nullptr;
    QLineEdit* C_Phone = nullptr;
    QLineEdit* C_Fax = nullptr;
    QLineEdit* Text6 = nullptr;               // V_Terms
    QLineEdit* C_Truck = nullptr;             // V_Broker
    QLineEdit* C_DaysTilDue = nullptr;        // V_Broker_Rep
    QLineEdit* C_Stop = nullptr;              // V_Broker_Phone
    QLineEdit* Text1 = nullptr;               // V_Broker_Fax
    QLineEdit* Text4 = nullptr;               // V_EFT
    QLineEdit* Text5 = nullptr;               // V_AccountNumber
    QLineEdit* C_SalesTaxNumber = nullptr;    // V_MinOrder_Weight
    QLineEdit* C_CigtLicenseNumber = nullptr; // V_MinOrder_Dollars
    QLineEdit* C_SalesTaxCode = nullptr;      // V_MinOrder_Cases
    QPlainTextEdit* Text3 = nullptr;          // V_Comment
    QPushButton* Command1 = nullptr;          // "&Main Menu"

    QAction* mnuFileExit = nullptr;
    QAction* mnuEditFind = nullptr;
    QAction* mnuFindNumber = nullptr;
    QAction* mnuEditAdd = nullptr;
    QAction* mnuEditDelete = nullptr;
    QAction* mnuVendViewReports = nullptr;
    QAction* mnuItmTrack = nullptr;

    // Becoming active: the focus goes to "&Main Menu".
    void activate();

private:
    void buildControls();
    void buildMenus();
    void showRowState();
    void mainMenu();

    void findByName();
    void findByNumber();
    void addVendor();
    void deleteVendor();
    void itemTracking();

    std::unique_ptr<platform::Database> db_;
    std::unique_ptr<platform::ui::Binder> data_;
};

}  // namespace parties::ui
