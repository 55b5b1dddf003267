#pragma once
// IndInv, "Inventory: Individual Entries": one item at a time, called up by
// its number or UPC (or picked by description), gets a quantity added to its
// on-hand stock with a receiving-log row; a menu entry zeroes the shown
// item's stock without one.

#include "platform/database.h"
#include "platform/value.h"
#include "shell/ui/typed_letter.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace stock::ui {

class InvLookupItem;

class IndInv : public QDialog {
    Q_OBJECT

public:
    // Opens the main database (mainDbPath) and loads the item selection.
    explicit IndInv(QWidget* parent = nullptr);
    ~IndInv() override;

    platform::Date receiveDate;
    bool alphaItem = false;

    void getNum();
    void GetItem();
    void resetItem();
    void updateQty();
    void zeroQty();
    void showItem();
    void mnuOptZero_Click();
    // A letter released in the item box: the item selection.
    void pickByDescription();

    InvLookupItem& lookup() { return *lookup_; }

    QLabel* Label9;  // the date received
    QGroupBox* Frame2;  // item entry
    QLineEdit* Text1;
    QPushButton* Command3;  // "&OK"
    QGroupBox* Frame3;  // item details
    QLabel* lblItem;
    QLabel* lblUpc;
    QLabel* lblDescription;
    QLabel* lblSize;
    QLabel* lblRetail;
    QLabel* lblPromotion;
    QLineEdit* txtOnHand;
    QGroupBox* Frame4;  // quantity
    QLineEdit* Text2;
    QPushButton* Command1;  // "&Update"
    QPushButton* Command2;  // "E&xit"
    QAction* mnuFileExit;
    QAction* mnuOptZero;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<platform::Database> db_;
    std::optional<std::int64_t> item_;
    std::unique_ptr<InvLookupItem> lookup_;
    // The letters typed into the item box, which open the item selection.
    std::unique_ptr<shell::ui::TypedLetter> typedLetter_;
};

}  // namespace stock::ui
