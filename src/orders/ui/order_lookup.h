#pragma once
// OrderLookup, "New Order: Customer Selection": the customer of a new order,
// picked from the list by name or typed as a number (or, where alternate
// numbers are in use, an alternate number), with cash or delivered where
// the distributor prices so. It hands back the customer chosen; order entry
// writes the order. F5 switches between name and number; F1 selects cash,
// F2 delivered.

#include "platform/database.h"
#include "platform/ui/data_list.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace orders::ui {

class OrderLookup : public QDialog {
    Q_OBJECT
public:
    // `altNumFlag`: alternate customer numbers are in use (altnum.inf).
    OrderLookup(platform::Database& db, bool altNumFlag, QWidget* parent = nullptr);

    // True: by name from the list; false: by typed number. Set before showing.
    bool aLookup = true;

    // The answer: the customer chosen; nothing when cancelled.
    std::optional<std::int32_t> chosenCustomer;
    bool cash() const;

    QListWidget* DBList1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label5 = nullptr;  // C_Number
    QLabel* Label1 = nullptr;  // C_Name
    QLabel* Label2 = nullptr;  // C_Address
    QLabel* Label3 = nullptr;  // C_City
    QLabel* Label4 = nullptr;  // C_State
    QGroupBox* Frame3 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Text1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* Option1 = nullptr;  // cash
    QRadioButton* Option2 = nullptr;  // delivered
    QLabel* Label9 = nullptr;
    QPushButton* Command1 = nullptr;  // O&K
    QPushButton* Command2 = nullptr;  // &Cancel

    // Sets up the mode aLookup names (also on F5).
    void setMode(bool byName);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCustomerInfo();
    void ok();
    void choose(std::int32_t customer);
    bool handleKey(int key);

    platform::Database& db_;
    bool altNumFlag_;
    std::unique_ptr<platform::ui::DataList> list_;
};

}  // namespace orders::ui
