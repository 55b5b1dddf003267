/*
 * Builds and drives the quick entry grid. The constructor creates the connection's temporary
 * Inventory_Tmp and copies into it the Inventory rows of the chosen selection. gridSql gives the
 * query the grid shows and edits, and rowCount and hasQuantities read the same table. process then
 * turns each row with a typed Qty into an order line, so it must run after the grid has written
 * its quantities.
 */
#include "orders/quick_entry.h"

#include "orders/order_entry.h"
#include "schema/catalog.h"
#include "schema/create.h"

namespace orders {

namespace {

const char* const kWorkTable = "Inventory_Tmp";

// The selection as a fixed condition with its value bound.
std::pair<std::string, platform::Params> selection(QuickChoice choice)
{
    // FullPrice and Discount share one condition and differ only in the bound code, "P" or "D".
    // Promotion needs no parameter. All falls through to an empty condition, so the INSERT copies
    // every Inventory row.
    switch (choice) {
    case QuickChoice::FullPrice:
        return {" WHERE Cig_PremDisc_Code = ?", {"P"}};
    case QuickChoice::Discount:
        return {" WHERE Cig_PremDisc_Code = ?", {"D"}};
    case QuickChoice::Promotion:
        return {" WHERE Cig_Promo_Code <> 0", {}};
    case QuickChoice::All:
        break;
    }
    return {"", {}};
}

}  // namespace

QuickChoice quickChoice(int formChoose)
{
    // Values 1 to 3 map onto the enumerators of the same number; for example 0, 4 or -1 all give
    // All.
    return formChoose >= 1 && formChoose <= 3 ? static_cast<QuickChoice>(formChoose) : QuickChoice::All;
}

platform::MessageRequest quickCancelQuestion()
{
    return {"Quantities entered have not been updated. Are you sure that you want to Cancel ?", "Quantities Entered",
            platform::Buttons::YesNo};
}

QuickEntryGrid::QuickEntryGrid(platform::Database& db, QuickChoice choice) : db_(db)
{
    // The table's definition comes from the main database's catalogue entry and must exist before
    // the INSERT below fills it.
    schema::createTemporaryTable(db_, schema::catalog().table(schema::DatabaseKind::Main, kWorkTable));
    const auto [where, params] = selection(choice);
    db_.exec(std::string("INSERT INTO ") + kWorkTable +
                 " (Item_Number, Upc_Number, Description, Pack, Size, CaseCount, Sequence, Inventory_Onhand,"
                 " Inventory_Counted) SELECT Item_Number, Upc_Number, Description, Pack, Size, CaseCount, Sequence,"
                 " Inventory_Onhand, Inventory_Counted FROM Inventory" +
                 where + " ORDER BY Description",
             params);
}

std::string QuickEntryGrid::gridSql(bool bySortNumber) const
{
    // The LEFT JOIN keeps rows whose item has left Inventory since the copy. Desc then falls back
    // to the copied description. rowid as the last key keeps rows with equal descriptions or
    // sequence numbers in a fixed order.
    return std::string("SELECT t.rowid AS _rowid_, t.Qty, CASE WHEN TRIM(COALESCE(i.MSA_Description, '')) <> ''"
                       " THEN i.MSA_Description ELSE t.Description END AS Desc, t.Size, t.Pack,"
                       " t.Inventory_Counted, t.Inventory_Onhand, t.Item_Number FROM ") +
           kWorkTable + " t LEFT JOIN Inventory i ON i.Item_Number = t.Item_Number ORDER BY " +
           (bySortNumber ? "t.Sequence" : "t.Description") + ", t.rowid";
}

int QuickEntryGrid::rowCount()
{
    return static_cast<int>(db_.scalar(std::string("SELECT COUNT(*) FROM ") + kWorkTable).toInt64());
}

bool QuickEntryGrid::hasQuantities()
{
    // COALESCE counts an empty Qty as 0, so untouched rows never count as entered.
    return db_.scalar(std::string("SELECT COUNT(*) FROM ") + kWorkTable + " WHERE COALESCE(Qty, 0) <> 0").toInt64() >
           0;
}

int QuickEntryGrid::process(OrderEntry& entry, const PromoChooser& chooser)
{
    int added = 0;
    // Rows go in description order with rowid breaking ties, the same order gridSql uses when not
    // sorting by sequence.
    for (const auto& row : db_.query(std::string("SELECT Item_Number, Qty FROM ") + kWorkTable +
                                     " WHERE COALESCE(Qty, 0) <> 0 ORDER BY Description, rowid")) {
        // The current Inventory row is read again for each line; a row whose item no longer exists
        // is skipped without counting.
        const auto item = db_.queryFirst("SELECT * FROM Inventory WHERE Item_Number = ?", {row.at(0)});
        if (!item)
            continue;
        // Each line is written in its own transaction by addNewItem.
        if (!addNewItem(entry, *item, row.at(1).toDouble(), "", chooser))
            break;
        // Only lines addNewItem accepted are counted. After the first refusal the remaining rows
        // are not tried, and lines already written stay on the order.
        ++added;
    }
    return added;
}

}  // namespace orders
