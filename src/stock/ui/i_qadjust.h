#pragma once
// I_QAdjust, "Counted Inventory Adjustments": the options screen's range a
// page of 20 items at a time, a quantity box beside each row; processing
// adds the quantities to on-hand stock (with their receiving-log rows) or to
// the counted stock, in units or cases, and moves to the next page.

#include "stock/ui/adjustment_form_parts.h"

#include <array>

namespace stock::ui {

class I_QAdjust : public AdjustmentScreen {
    Q_OBJECT

public:
    static constexpr int kPageSize = 20;

    // Opens the main database (mainDbPath) and shows the first page.
    explicit I_QAdjust(const AdjustmentOptions& options, QWidget* parent = nullptr);
    ~I_QAdjust() override;

    void Command1_Click();  // "&Process and Move to Next 20 Items"
    void mnuOptZero_Click();

    std::array<QLineEdit*, kPageSize> Text1;

private:
    // The page from the range's lower bound; false when it is empty.
    bool loadPage();

    AdjustmentRange range_;
};

}  // namespace stock::ui
