#pragma once
// InvMaint, the item master: one item of Inventory at a time, edited field
// by field. An edit is stored when the screen leaves the item (another item
// is shown, an item is added, the screen closes); there is no save command.
//
// The item dialogs open through the screen registry. What each is handed
// (presets) and what this screen takes back (results):
//   InvLookup, InvLookupn   presets txtItem; result Item_Number: show that item
//                           (a lookup that holds this screen as its parent may
//                           also call showItem() as it moves)
//   ItemAdd                 result Item_Number (the item created), addFlag
//   AltDesc, CompPricing    presets txtItem, txtDesc
//   InvInquiry              presets txtItem, txtDesc, SSTab1 = 1
//   PromoDesc               presets txtItem, txtDesc, Text3, txtPromoDesc,
//                           txtMSAPromo, CheckMSA; results okUpdate and, when
//                           set, Text3, txtPromoDesc, txtMSAPromo, CheckMSA,
//                           mnuCompPrice (enabled or not)
//   PromoCode1              nothing
//   V_Lookup                presets whereFrom = 99; result vendnum
//   msaCatLookup            presets fromWhere = ""; result msaCode
//   ItemTracking            presets cboReport = 1 ("Item")
//   VendXref                presets txtItem, txtDesc

#include "platform/value.h"

#include "shell/ui/form_parts.h"

#include <cstdint>
#include <memory>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class Database;
namespace ui {
class Binder;
}
}  // namespace platform

namespace shell::ui {
struct ScreenResult;
}

namespace items::ui {

class InvMaint : public shell::ui::ButtonOnlyDialog {
    Q_OBJECT

public:
    // Opens the main database (mainDbPath) and shows its first item.
    explicit InvMaint(QWidget* parent = nullptr);
    ~InvMaint() override;

    // Public members read and written by other screens.
    bool addFlag = false;     // set by the number assignment screen
    bool okUpdate = false;    // set by the promotion dialog when it saved
    std::string msaCode;      // the category code the MSA category picker returns
    std::int32_t vendnum = 0; // the vendor number the vendor picker returns; 0 when cancelled

    // Controls the dialogs read and write.
    QLineEdit* txtItem = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLineEdit* Text3 = nullptr;         // the promotion code
    QLineEdit* txtPromoDesc = nullptr;  // the promotion's description
    QLineEdit* txtMSAPromo = nullptr;   // hidden: the manufacturer's promotion code
    QCheckBox* CheckMSA = nullptr;      // hidden: the shipper-component flag
    QAction* mnuCompPrice = nullptr;    // "Promotion Code 3: &Component Setup"

    // The data control of the item, for the lookups and the add screen.
    platform::ui::Binder& InvData() { return *invData_; }
    platform::Database& database() { return *db_; }
    // Stores a pending edit and shows the item; false when it is not there
    // or the edit could not be stored (the screen then stays on its item).
    bool showItem(std::int32_t item);
    // The current item's number; 0 without one.
    std::int32_t currentItem() const;

    // The duplicate-UPC warning; nothing calls it.
    void CheckUPC();

    // The screen's own steps, one per command (tests and menus run them).
    void findByDescription();
    void findByNumber();
    void addNewItem();
    void deleteItem();
    void itemListing(int listing);  // items::ItemListing
    void itemTrackingReport();
    void inventoryInquiry();
    void promotionInformation();
    void vendorLookup();
    void msaCategoryLookup();
    void alternateDescription();
    void componentSetup();
    void shipperOption();
    void openStockPromotionSetup();
    void copyMsaDescription();
    // The vendor cross-reference of the shown item; no control calls it.
    void vendorCrossReference();
    // Stores the pending edit and closes; the screen stays open when the
    // edit cannot be stored.
    void mainMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void openData();
    void fillLists();
    void bindFields();
    void onRepositioned();
    // After opening and after every dialog closes.
    void activate();
    void showPromoIndicators();
    void reloadPromotion();
    void selectClassEntry();
    bool normaliseNumberBoxes();
    bool storeAll();
    shell::ui::ScreenResult openScreen(const std::string& name, bool withItem);
    void findThroughLookup(const std::string& lookup);

    std::unique_ptr<platform::Database> db_;
    std::unique_ptr<platform::ui::Binder> invData_;
    std::unique_ptr<platform::ui::Binder> promoData_;

    QLineEdit* txtUPC = nullptr;
    QLineEdit* txtVendor = nullptr;
    QLineEdit* txtVendorItem = nullptr;
    QLineEdit* txtAltItem = nullptr;
    QComboBox* cboProject = nullptr;
    QLineEdit* txtSort = nullptr;
    QLineEdit* txtPack = nullptr;
    QLineEdit* txtSize = nullptr;
    QLineEdit* txtOunces = nullptr;
    QLineEdit* txtPrice = nullptr;
    QComboBox* cboClass = nullptr;
    QLineEdit* txtClass = nullptr;
    QLineEdit* txtCaseCount = nullptr;
    QLineEdit* txtMSA = nullptr;
    QPushButton* cmdMSALookup = nullptr;
    QPushButton* cmdVendorLookup = nullptr;
    QComboBox* cboPremDisc = nullptr;
    QComboBox* cboCigPack = nullptr;
    QLineEdit* txtSticks = nullptr;
    QLineEdit* txtMSADesc = nullptr;
    QLineEdit* txtAltDesc = nullptr;
    QLineEdit* txtSalesCat = nullptr;
    QLabel* lblPromoItem = nullptr;
};

}  // namespace items::ui
