#pragma once
// CompPricing ("Component Pricing for: " and the item's description): the
// components of the item master's current item, with their quantities and
// pricing flags edited in place above, and every other item below to pick
// new components from. Adding and deleting each run in one transaction;
// an edited component row is stored when the grid leaves it or the screen
// closes. Exit warns when the components' quantities add up to zero.

#include "platform/database.h"
#include "platform/ui/recordset_model.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <vector>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableView;

namespace items::ui {

class CompPricing : public QDialog {
    Q_OBJECT

public:
    CompPricing(std::int32_t item, const QString& description, QWidget* parent = nullptr);
    ~CompPricing() override;

    QGroupBox* fraComp = nullptr;
    QTableView* gridComp = nullptr;
    QPushButton* cmdDelete = nullptr;    // "Delete Selected Components"
    QPushButton* cmdClear1 = nullptr;
    QPushButton* cmdExit = nullptr;
    QGroupBox* fraInv = nullptr;
    QTableView* gridInv = nullptr;
    QRadioButton* optNumber = nullptr;   // "by Sort Number"
    QRadioButton* optAlpha = nullptr;    // "Alphabetically"
    QPushButton* cmdAddItems = nullptr;  // "Add Selected Items to Component List"
    QPushButton* cmdClear2 = nullptr;

    platform::ui::RecordSetModel& CompData() { return comp_; }
    platform::ui::RecordSetModel& InvData() { return inv_; }

    void addItems();
    void deleteComponents();
    void exitScreen();

public slots:
    // However the screen closes, the component row being edited is stored.
    void done(int result) override;

private:
    void readItems();
    void readComponents();
    // The values of `field` of the selected rows, in the order selected;
    // the selection is emptied.
    std::vector<std::int32_t> takeSelected(platform::ui::RecordSetModel& model, const char* field);
    // Adds or deletes the components of the rows selected in `selectedIn`
    // and reads the list again; `button` is disabled with the selection.
    void changeComponents(platform::ui::RecordSetModel& selectedIn, const char* field, QPushButton* button,
                          int (*change)(platform::Database&, std::int32_t, const std::vector<std::int32_t>&));

    std::int32_t item_;
    std::optional<platform::Database> db_;
    platform::ui::RecordSetModel comp_;
    platform::ui::RecordSetModel inv_;
};

}  // namespace items::ui
