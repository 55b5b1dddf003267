#pragma once
// OrderLookupItem and OrderLookupPromo, both "Item Selection": an item
// picked from a list in description order instead of being typed. The list
// opens at the first description beginning with what was typed (myText); a
// panel shows the highlighted item. O&K or a double click hands its number
// back (chosenItem) for item entry to look up as if it had been typed.

#include "orders/item_lists.h"
#include "platform/ui/pick_list.h"

#include <QDialog>

#include <optional>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orders::ui {

class ItemSelection : public QDialog {
    Q_OBJECT
public:
    // The rows listed, in description order; the list and panel are filled
    // anew.
    void setRows(std::unique_ptr<platform::ListRows> rows);
    int rowCount() const { return DBList1->count(); }

    // What the list is positioned at when it opens (the letters typed).
    std::string myText;
    // The answer: the item chosen; nothing after Cancel.
    std::optional<std::string> chosenItem;
    bool alphaItem() const { return chosenItem.has_value(); }

    platform::ui::PickList* DBList1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label5 = nullptr;   // item number
    QLineEdit* Text1 = nullptr; // description
    QLabel* Label2 = nullptr;   // size
    QLabel* Label3 = nullptr;   // retail
    QLabel* Label6 = nullptr;   // promotion
    QPushButton* Command1 = nullptr;  // O&K
    QPushButton* Command2 = nullptr;  // &Cancel

protected:
    // `blankForMissing`: missing texts show as one blank in the panel.
    ItemSelection(const char* name, bool blankForMissing, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void showItemInfo();
    const platform::Row* highlighted() const;

private:
    void returnItem();

    bool blankForMissing_;
};

// Every item, or the items of a description search, with the item's MSA
// description below the list. It is kept, hidden, between uses.
class OrderLookupItem : public ItemSelection {
    Q_OBJECT
public:
    explicit OrderLookupItem(QWidget* parent = nullptr);

    QGroupBox* Frame2 = nullptr;
    QLineEdit* Text2 = nullptr;  // MSA description

protected:
    void showItemInfo() override;
};

// The items that have a promotion row; it opens on the first of them.
class OrderLookupPromo : public ItemSelection {
    Q_OBJECT
public:
    explicit OrderLookupPromo(QWidget* parent = nullptr);
};

}  // namespace orders::ui
