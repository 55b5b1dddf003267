#pragma once
// What the stock adjustment screens share: the "&Reports" menu, the frame of
// the two grid screens, and an item's details as the entry screens show
// them.

#include "stock/stock_adjustments.h"

#include "platform/database.h"
#include "platform/ui/recordset_model.h"
#include "shell/ui/form_parts.h"

#include <QString>

#include <optional>

class QAction;
class QHBoxLayout;
class QPushButton;
class QTableView;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QRadioButton;
class QWidget;

namespace stock::ui {

// Adds the menu (mnuReports) to `bar`; each entry runs its report over `db`
// from the data folder's report file, titled "Inventory Control Reports".
QMenu* addAdjustmentReports(QMenuBar* bar, QWidget* screen, platform::Database& db, bool byDescriptionAndAlt);

// The two grid screens' common frame: the "&File" and "&Options" menus, the
// disabled date and reference boxes, "Units" or "Cases", the process and
// leave buttons, the grid, the "&Reports" menu, and the main database
// (mainDbPath) opened for the screen.
class AdjustmentScreen : public shell::ui::ButtonOnlyDialog {
    Q_OBJECT

public:
    ~AdjustmentScreen() override;

    QLineEdit* txtDateRec;
    QLineEdit* txtReference;
    QRadioButton* Option1;  // "Units", chosen at the start
    QRadioButton* Option2;  // "Cases"
    QPushButton* Command1;  // process
    QPushButton* Command2;  // leave
    QTableView* DBGrid1;
    QAction* mnuFileMain;  // "&File" > "&Main Menu"
    QAction* mnuOptZero;
    QMenu* mnuReports;

    platform::ui::RecordSetModel& grid() { return model_; }

protected:
    struct Captions {
        const char* form;
        QString title, zero, process, leave;
        bool allReports;  // also by description and by ALT item number
    };
    AdjustmentScreen(const AdjustmentOptions& options, const Captions& captions, QWidget* parent);

    QtyUnits units() const;
    // The row beside the grid, for what a screen adds there.
    QHBoxLayout* body() const { return body_; }

    AdjustmentOptions options_;
    std::optional<platform::Database> db_;
    platform::ui::RecordSetModel model_;

private:
    QHBoxLayout* body_;
};

// The description and size (a blank for none), "Retail: " and the red
// promotion line, shown only for an item with a promotion code above 0.
void showItemDetails(const StockItem& item, QLabel* description, QLabel* size, QLabel* retail, QLabel* promotion);

}  // namespace stock::ui
