#pragma once
// Q_CustMaint ("Quick Customer Maintenance"): every customer in a grid, the
// ALT number, name, address and phone edited in place, in four orders.

#include "items/ui/quick_grid_frame.h"

namespace items::ui {

class Q_CustMaint : public QuickGridFrame {
    Q_OBJECT

public:
    explicit Q_CustMaint(QWidget* parent = nullptr);

    QRadioButton* optAlpha = nullptr;   // "Alphabetic", chosen at open
    QRadioButton* optNumber = nullptr;  // "by Number"
    QRadioButton* Option1 = nullptr;    // "by City"
    QRadioButton* Option2 = nullptr;    // "by ALT Number"

    // Back to the name order, read afresh.
    void refreshData();

private:
    void sortBy(std::vector<std::string> fields);
};

}  // namespace items::ui
