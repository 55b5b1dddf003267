#pragma once
// I_QAdjust2, "Quick Inventory Adjustments": the items the options screen
// chose, in a grid over the screen's own work rows (Inventory_Tmp), with a
// quantity typed against any of them; processing adds each to on-hand stock
// in units or cases and logs it. Also zeroes all stock and runs the reports.

#include "stock/quick_adjustments.h"
#include "stock/stock_adjustments.h"

#include "platform/database.h"
#include "platform/ui/recordset_model.h"
#include "shell/ui/form_parts.h"

#include <memory>
#include <optional>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;

namespace stock::ui {

class I_QAdjust2 : public shell::ui::ButtonOnlyDialog {
    Q_OBJECT

public:
    // Opens the main database (mainDbPath) and fills the work rows.
    explicit I_QAdjust2(const AdjustmentOptions& options, QWidget* parent = nullptr);
    ~I_QAdjust2() override;

    bool firstTime = false;

    void Form_Activate();
    void Command1_Click();  // "&Process Quantities Entered"
    void Command2_Click();  // "&Cancel and Return to Inventory Menu", "&Main Menu"
    void mnuOptZero_Click();

    QLineEdit* txtDateRec;
    QLineEdit* txtReference;
    QRadioButton* Option1;  // "Units"
    QRadioButton* Option2;  // "Cases"
    QPushButton* Command1;
    QPushButton* Command2;
    QTableView* DBGrid1;
    QAction* mnuFileMain;
    QAction* mnuOptZero;
    QMenu* mnuReports;

    platform::ui::RecordSetModel& grid() { return model_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refill();

    AdjustmentOptions options_;
    std::optional<platform::Database> db_;
    std::unique_ptr<QuickAdjustmentGrid> rows_;
    platform::ui::RecordSetModel model_;
};

}  // namespace stock::ui
