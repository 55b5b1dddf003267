#pragma once
// I_QAdjust, "Counted Inventory Adjustments": the options screen's range a
// page of 20 items at a time, a quantity box beside each row; processing
// adds the quantities to on-hand stock (with their receiving-log rows) or to
// the counted stock, in units or cases, and moves to the next page.

#include "stock/stock_adjustments.h"

#include "platform/database.h"
#include "platform/ui/recordset_model.h"
#include "shell/ui/form_parts.h"

#include <array>
#include <optional>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;

namespace stock::ui {

class I_QAdjust : public shell::ui::ButtonOnlyDialog {
    Q_OBJECT

public:
    static constexpr int kPageSize = 20;

    // Opens the main database (mainDbPath) and shows the first page.
    explicit I_QAdjust(const AdjustmentOptions& options, QWidget* parent = nullptr);
    ~I_QAdjust() override;

    void Command1_Click();  // "&Process and Move to Next 20 Items"
    void mnuOptZero_Click();

    QLineEdit* txtDateRec;
    QLineEdit* txtReference;
    QRadioButton* Option1;  // "Units"
    QRadioButton* Option2;  // "Cases"
    QTableView* DBGrid1;
    std::array<QLineEdit*, kPageSize> Text1;
    QPushButton* Command1;
    QPushButton* Command2;  // "&Return to Main Menu"
    QAction* mnuFileMain;
    QAction* mnuOptZero;
    QMenu* mnuReports;

    platform::ui::RecordSetModel& grid() { return model_; }

private:
    // The page from the range's lower bound; false when it is empty.
    bool loadPage();

    AdjustmentOptions options_;
    AdjustmentRange range_;
    std::optional<platform::Database> db_;
    platform::ui::RecordSetModel model_;
};

}  // namespace stock::ui
