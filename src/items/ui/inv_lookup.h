#pragma once
// The item master's finds. InvLookup ("Inventory Lookup"): every item by
// description; the item master follows the highlighted item, and a line
// under the list shows its promotion. InvLookupn ("Inventory Lookup"): one
// item by item number, UPC or ALT item number; a search that finds nothing
// says so and keeps the dialog open.
//
// Both move the item master when it is their parent, and hand back the
// item found as Item_Number.

#include "items/item_lookups.h"
#include "shell/ui/list_lookup.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class Database;
}

namespace items::ui {

class InvMaint;

class InvLookup : public shell::ui::ListLookup {
    Q_OBJECT

public:
    // `currentItem` is highlighted when the lookup opens.
    explicit InvLookup(QWidget* parent = nullptr, std::int32_t currentItem = 0);
    ~InvLookup() override;

    QLabel* lblPromo = nullptr;
    // The item the list moved to last; 0 while it has moved nowhere.
    std::int32_t itemShown = 0;

protected:
    void syncFromList(const platform::Value& key) override;
    std::optional<platform::Value> keyToHighlight() const override;

private:
    InvMaint* master_;
    std::int32_t currentItem_;
};

class InvLookupn : public QDialog {
    Q_OBJECT

public:
    explicit InvLookupn(QWidget* parent = nullptr);
    ~InvLookupn() override;

    QRadioButton* optNumber = nullptr;  // "Item Number"
    QRadioButton* optUPC = nullptr;     // "UPC Number"
    QRadioButton* optAlt = nullptr;     // "ALT Item  Number"
    QLabel* Label1 = nullptr;           // "Please Enter an"
    QLabel* Label2 = nullptr;           // "Item Number"
    QLineEdit* Text1 = nullptr;
    QPushButton* cmdOK = nullptr;       // "O&K"
    QPushButton* cmdCancel = nullptr;   // "&Cancel"

    // The item found; 0 when none.
    std::int32_t itemFound = 0;

private:
    ItemSearch chosen() const;
    void choose();
    void ok();

    std::unique_ptr<platform::Database> db_;
    InvMaint* master_;
    bool lastFindFailed_ = false;
};

}  // namespace items::ui
