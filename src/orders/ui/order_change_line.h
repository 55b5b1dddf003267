#pragma once
// OrderChangeLine, "Order Entry:  Change Line": one stored line of the order
// on the screen, its description, price, quantity shipped, open stock
// promotion and (on "WZT" cigarette lines) discounted price changed and
// saved on O&K. changeLine0, "Change Order Header Info": the order's date.

#include "orders/line_changes.h"

#include <QDialog>

#include <array>
#include <map>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orders::ui {

class OrderChangeLine : public QDialog {
    Q_OBJECT
public:
    // `line` as stored; the save goes through `db` with the rates and open
    // promotions of `lookups`.
    OrderChangeLine(platform::Database& db, const LookupSets& lookups, const platform::Row& line,
                    const std::string& pricingOption, QWidget* parent = nullptr);

    bool saved = false;

    std::map<int, QLabel*> Label1;  // 0-4, 7, 9, 10
    QGroupBox* Frame1 = nullptr;
    std::array<QLineEdit*, kChangeBoxes> Text1{};
    QLabel* Label2 = nullptr;  // the line's promotion
    QComboBox* Combo2 = nullptr;
    QCheckBox* Check1 = nullptr;      // hidden: the line's taxable flag
    QPushButton* Command1 = nullptr;  // O&K
    QPushButton* Command2 = nullptr;  // &Cancel

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ok();

    platform::Database& db_;
    const LookupSets& lookups_;
    platform::Row asRead_;
};

class changeLine0 : public QDialog {
    Q_OBJECT
public:
    changeLine0(platform::Date orderDate, QWidget* parent = nullptr);

    bool okUpdateH = false;
    platform::Date myChangedDate;

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // OK
    QPushButton* Command2 = nullptr;  // Cancel

private:
    void ok();
};

}  // namespace orders::ui
