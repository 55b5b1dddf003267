#pragma once
// I_QAdjust2, "Quick Inventory Adjustments": the items the options screen
// chose, in a grid over the screen's own work rows (Inventory_Tmp), with a
// quantity typed against any of them; processing adds each to on-hand stock
// in units or cases and logs it. Also zeroes all stock and runs the reports.

#include "stock/quick_adjustments.h"
#include "stock/ui/adjustment_form_parts.h"

#include <memory>

namespace stock::ui {

class I_QAdjust2 : public AdjustmentScreen {
    Q_OBJECT

public:
    // Opens the main database (mainDbPath) and fills the work rows.
    explicit I_QAdjust2(const AdjustmentOptions& options, QWidget* parent = nullptr);
    ~I_QAdjust2() override;

    bool firstTime = false;

    void Form_Activate();
    void Command1_Click();  // "&Process Quantities Entered"
    void Command2_Click();  // "&Cancel and Return to Inventory Menu", "&Main Menu"
    // Esc and closing the window leave as Cancel does, asking first.
    void reject() override;
    void mnuOptZero_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<QuickAdjustmentGrid> rows_;
};

}  // namespace stock::ui
