#pragma once
// The quick item entry grid of order entry: the chosen items copied into the
// temporary table Inventory_Tmp of the grid's own connection, a quantity
// typed against each, and the rows with a quantity added to the order on the
// screen as lines. Every open grid has its own rows, so one clerk's typed
// quantities never become another clerk's lines and opening a grid never
// wipes another workstation's rows.

#include "orders/add_line.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <string>

namespace orders {

class OrderEntry;

// The choices of QuickSelect ("Record Selection"), in their order.
enum class QuickChoice { All = 0, FullPrice = 1, Discount = 2, Promotion = 3 };
inline constexpr const char* kQuickChoiceTexts[] = {"All Cigarette Brands", "Full Price Brands", "Discount Brands",
                                                    "Promotion Items Only"};
// formChoose as the selection screen leaves it; any other value lists all.
QuickChoice quickChoice(int formChoose);

// "Quantities entered have not been updated. Are you sure that you want to
// Cancel ?" titled "Quantities Entered", Yes and No.
platform::MessageRequest quickCancelQuestion();

class QuickEntryGrid {
public:
    // Makes the connection's Inventory_Tmp and fills it with the chosen items
    // (setupTemp and reLoad).
    QuickEntryGrid(platform::Database& db, QuickChoice choice);

    // The SELECT the grid shows (updatable through "_rowid_"), with Desc (the
    // MSA description when it is not blank), by description or sort number.
    std::string gridSql(bool bySortNumber) const;
    int rowCount();
    bool hasQuantities();

    // Adds a line for every row whose Qty is not 0, in description order,
    // with that quantity and no line code; items deleted meanwhile are
    // skipped. Returns the number of lines added.
    int process(OrderEntry& entry, const PromoChooser& chooser);

private:
    platform::Database& db_;
};

}  // namespace orders
