#pragma once
// The work rows of a quick adjustment grid: the chosen items copied into the
// temporary table Inventory_Tmp of the grid's own connection, with a
// quantity typed against each. Every open grid has its own rows, so a second
// workstation (or a second grid) never wipes the quantities of the first.

#include "stock/stock_adjustments.h"

#include "platform/database.h"

#include <string>

namespace stock {

class QuickAdjustmentGrid {
public:
    // Makes the connection's Inventory_Tmp and fills it (setupTemp).
    QuickAdjustmentGrid(platform::Database& db, AdjustmentRange range);

    // Empties the rows and fills them again from Inventory: the range's
    // items with their promotion, in the range's order, no quantities.
    void setupTemp();

    // The SELECT the grid shows (updatable through "_rowid_"), in order.
    const std::string& gridSql() const { return gridSql_; }
    int rowCount();
    // Any row with a quantity other than 0.
    bool hasQuantities();

    // Adds every quantity entered to on-hand stock (cases times the case
    // count), with its receiving-log row, and refills the rows, all in one
    // transaction: on a failure nothing is written and the quantities stay
    // for another try. Returns the number of rows with a quantity.
    int process(const ReceivingEntry& log, QtyUnits units);

    // Every item's on-hand stock to 0, then the rows refilled.
    void zeroAll();

private:
    platform::Database& db_;
    AdjustmentRange range_;
    std::string gridSql_;
};

}  // namespace stock
