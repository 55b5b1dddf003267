#pragma once
// The frame the quick maintenance grids share: a maximised, fixed window
// with the menu "&File" > "E&xit", a grid over the main database (mainDbPath)
// whose rows are never added or deleted through the grid itself, the sort
// options in the frame "Sort Order", and "E&xit".

#include "platform/database.h"
#include "platform/ui/recordset_model.h"
#include "shell/ui/form_parts.h"

#include <functional>
#include <optional>

class QAction;
class QBoxLayout;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableView;

namespace items::ui {

class QuickGridFrame : public shell::ui::ButtonOnlyDialog {
    Q_OBJECT

public:
    ~QuickGridFrame() override;

    QTableView* DBGrid1 = nullptr;
    QGroupBox* fraSort = nullptr;
    QPushButton* cmdOK = nullptr;     // "E&xit"
    QAction* mnuFileExit = nullptr;   // "&File" > "E&xit"

    platform::ui::RecordSetModel& data1() { return model_; }

    // A column of the grid: its caption, field and width in characters.
    static platform::ui::GridColumn column(const char* caption, const char* field, int width, bool locked = false);

protected:
    QuickGridFrame(const char* form, const QString& caption, QWidget* parent);

    // A sort option of the frame; choosing it runs `onChosen`.
    QRadioButton* addSort(const char* name, const QString& caption, std::function<void()> onChosen);
    // Where a screen puts its own controls, beside "E&xit".
    QBoxLayout* controls() const { return controls_; }
    // Column list of the grid, shown after the first source is set.
    void showGrid(std::vector<platform::ui::GridColumn> columns);
    // The item numbers of the selected rows, in the order they were
    // selected, after a pending edit was stored.
    std::vector<std::int32_t> selectedItems();

    std::optional<platform::Database> db_;
    platform::ui::RecordSetModel model_;

private:
    QBoxLayout* controls_ = nullptr;
    QBoxLayout* sorts_ = nullptr;
};

}  // namespace items::ui
