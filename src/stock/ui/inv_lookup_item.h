#pragma once
// InvLookupItem, "Item Selection": every item by description, with the
// details of the highlighted one; hands the chosen item number to the
// individual entries screen's item box. Opened on the letter typed there,
// it starts on the first description beginning with what the box held.

#include "platform/database.h"
#include "platform/value.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform::ui {
class DataList;
}

namespace stock::ui {

class InvLookupItem : public QDialog {
    Q_OBJECT

public:
    // Reads the items from `db`; `itemBox` and `alphaItem` are the caller's.
    InvLookupItem(platform::Database& db, QLineEdit* itemBox, bool& alphaItem, QWidget* parent = nullptr);
    ~InvLookupItem() override;

    std::string myText;
    // "Authorized": the choice goes to lookupNumber instead of the item box.
    std::string fromWhere;
    platform::Value lookupNumber;

    void Form_Activate();
    void showItemInfo();
    void returnItem();  // "O&K", a double click

    QListWidget* DBList1;
    QLabel* Label1;  // item number
    QLabel* Label2;  // description
    QLabel* Label3;  // size
    QLabel* Label4;  // "Retail: "
    QLabel* Label5;  // "Promotion: ", red
    QPushButton* Command1;
    QPushButton* Command2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    platform::Database& db_;
    QLineEdit* itemBox_;
    bool& alphaItem_;
    std::unique_ptr<platform::ui::DataList> list_;
};

}  // namespace stock::ui
