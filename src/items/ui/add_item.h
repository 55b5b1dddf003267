#pragma once
// addItem ("Quick Item Add"): one UPC scanned or typed at a time; a UPC an
// item holds is refused, one the SKU catalogue has fills the item data, and
// the item is added under the next free number above the start number.

#include "items/sku_catalogue.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace items::ui {

class addItem : public QDialog {
    Q_OBJECT

public:
    explicit addItem(QWidget* parent = nullptr);
    ~addItem() override;

    std::int64_t itemStart = 0;
    std::string msaCode;
    std::string fromWhere;
    std::string sDescription;
    std::int32_t sPack = 1;
    double sPrice = 0;
    std::int32_t lastAdded = 0;  // the item the last add created; 0 when none

    QComboBox* cboProject = nullptr;
    QLineEdit* txtMSA = nullptr;
    QPushButton* Command5 = nullptr;  // "Lookup"
    QLineEdit* Text1 = nullptr;       // the UPC
    QPushButton* Command3 = nullptr;  // "OK"
    QGroupBox* itemData = nullptr;
    QLineEdit* Text2 = nullptr;       // "Description:"
    QLineEdit* Text3 = nullptr;       // "Items/Unit:"
    QLineEdit* Text4 = nullptr;       // "Price:"
    QPushButton* Command2 = nullptr;  // "&Add Item"
    QPushButton* Command4 = nullptr;  // "&Reset"
    QLabel* Label6 = nullptr;         // "Start at: "
    QPushButton* Command1 = nullptr;  // "E&xit"
    QAction* mnuSaveItem = nullptr;
    QAction* mnuPaste = nullptr;
    QAction* mnuChangeNum = nullptr;

    void scan();
    void addNewItem();
    void resetItem();
    void changeStart();
    void lookup();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void processItem();
    void showStart();

    std::optional<platform::Database> db_;
    std::optional<SkuCatalogue> skus_;
    std::optional<std::int64_t> upc_;
    std::optional<SkuRow> sku_;
};

}  // namespace items::ui
