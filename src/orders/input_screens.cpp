/*
 * Builds the forty lines of one input screen from lookup rows, turns the typed non-zero quantities
 * into order lines through addNewItem, and supplies the screen editor's SQL and the screen's
 * title. inputScreenLines fills a fixed-size vector indexed by Line_Number, so addInputScreenLines
 * can walk lines and quantities side by side by index, stopping at the shorter of the two.
 */
#include "orders/input_screens.h"

#include "orders/order_entry.h"
#include "schema/order_tables.h"
#include "shell/format_routines.h"


namespace orders {

std::vector<InputScreenLine> inputScreenLines(const std::vector<platform::Row>& inputScreens, int screen)
{
    std::vector<InputScreenLine> lines(schema::kInputScreenLines);
    for (const auto& row : inputScreens) {
        if (row["Screen_Number"].toInt32() != screen)
            continue;
        const auto k = row["Line_Number"].toInt32();
        // A Line_Number outside 0 to kInputScreenLines-1 would index past the vector, so such rows
        // are dropped.
        if (k < 0 || k >= schema::kInputScreenLines)
            continue;
        auto& line = lines[static_cast<std::size_t>(k)];
        line.itemNumber = row["Item_Number"];
        // A null Description leaves the line hidden, though its item number is still recorded.
        line.shown = !row["Description"].isNull();
        line.description = line.shown ? row["Description"].toText() : std::string();
    }
    return lines;
}

int addInputScreenLines(OrderEntry& entry, const std::vector<InputScreenLine>& lines,
                        std::vector<std::string>& quantities, const PromoChooser& chooser)
{
    int added = 0;
    for (std::size_t i = 0; i < lines.size() && i < quantities.size(); ++i) {
        if (!lines[i].shown || !platform::numbers::isNumeric(quantities[i]))
            continue;
        // Rounding comes before the zero test, so "0.004" rounds to 0 and adds no line.
        const double qty = shell::Round2(platform::Value(quantities[i]));
        if (qty == 0)
            continue;
        // The rounded text is written back before the item lookup, so it stays even when the item
        // is no longer found.
        quantities[i] = platform::numbers::toText(qty);
        const auto item = entry.db().queryFirst("SELECT * FROM Inventory WHERE Item_Number = ?", {lines[i].itemNumber});
        if (!item)
            continue;
        // Each line is written in its own transaction by addNewItem.
        if (!addNewItem(entry, *item, qty, "", chooser))
            break;
        // Counted only when a line number came back; an absent result (the order is gone) breaks
        // out above, so no later line is tried.
        ++added;
    }
    return added;
}

std::string inputScreenEditSql()
{
    return "SELECT InputScreens.rowid AS _rowid_, InputScreens.Line_Number, InputScreens.Item_Number, "
           "Inventory.Description FROM InputScreens LEFT OUTER JOIN Inventory ON InputScreens.Item_Number = "
           "Inventory.Item_Number WHERE InputScreens.Screen_Number = ? ORDER BY InputScreens.Line_Number";
}

std::string inputScreenTitle(platform::Database& db, int screen)
{
    const auto row = db.queryFirst("SELECT Description FROM InputScreenDesc WHERE Screen_Number = ?", {screen});
    // Empty both when the screen has no InputScreenDesc row and when its Description is null.
    return row && !row->at(0).isNull() ? row->at(0).toText() : std::string();
}

}  // namespace orders
