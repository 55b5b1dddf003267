#pragma once
// InvInquiry ("Inventory Inquiry for " and the description): the item
// master's current item's sales history ("Sales History") and its stock
// position with the pending orders that hold it ("Inventory Summary").
// Read only.

#include <QDialog>

#include <cstdint>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace items::ui {

class InvInquiry : public QDialog {
    Q_OBJECT

public:
    InvInquiry(std::int32_t item, const QString& description, QWidget* parent = nullptr);

    QTabWidget* SSTab1 = nullptr;
    QTableWidget* DBGrid1 = nullptr;  // 12-week unit sales
    QTableWidget* DBGrid2 = nullptr;  // month to date
    QTableWidget* DBGrid3 = nullptr;  // year to date
    QTableWidget* DBGrid4 = nullptr;  // units this year and last
    QTableWidget* DBGrid6 = nullptr;  // pending orders
    QLabel* lblOnHand = nullptr;
    QLabel* lblOnOrder = nullptr;
    QLabel* lblAvailable = nullptr;
    QLabel* lblQuarter = nullptr;
    QPushButton* cmdExit = nullptr;   // "&Return to Inventory"
};

}  // namespace items::ui
