#pragma once
// itemInput, the function-key item list: the clerk types the beginning of a
// description and Enter; twelve items from there are offered, F1 to F12 (or
// the row number and Enter) pick one, Enter alone turns the page, Esc
// cancels. The item picked is handed back in chosenItem.

#include "orders/item_lists.h"

#include <QDialog>

#include <array>
#include <map>
#include <optional>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace orders::ui {

class itemInput : public QDialog {
    Q_OBJECT
public:
    // The items of `db`, all of them when `showPromotions`, else those of
    // promotion code 0, as read now.
    itemInput(platform::Database& db, bool showPromotions, QWidget* parent = nullptr);

    bool selectMode = false;  // false: the description is typed; true: rows are offered
    std::string strSelect;
    // The answer: the item picked; nothing after Esc.
    std::optional<std::string> chosenItem;
    // Esc closes it for good: its next use reads the items again.
    bool unloaded = false;
    bool showsPromotions() const { return list_.showsPromotions(); }

    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr;  // the description typed
    QGroupBox* Frame2 = nullptr;
    QLineEdit* Text2 = nullptr;  // the row number typed
    std::map<int, QLabel*> Label1;  // 0-11 the rows' "01".."12"; 12-19 captions
    std::array<QLineEdit*, kFKeyRows> desc{};
    std::array<QLineEdit*, kFKeyRows> size{};
    std::array<QLineEdit*, kFKeyRows> item{};
    std::array<QLineEdit*, kFKeyRows> promo{};

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(int key);
    void clear12();
    void load12();
    // Row n, 1 to 12.
    void GetItem(int n);

    FKeyList list_;
};

}  // namespace orders::ui
