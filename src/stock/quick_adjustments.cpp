/*
 * Backs a quick stock-adjustment grid with a temporary Inventory_Tmp table. The table holds the
 * selected range of items, their promotion code and a Qty column that the user fills in. The
 * constructor creates and fills the table. process turns each nonzero Qty into an on-hand
 * adjustment, and zeroAll zeroes the stock. Both refill the table in the same transaction as their
 * changes, so the grid shows the new stock once committed.
 */
#include "stock/quick_adjustments.h"

#include "schema/catalog.h"
#include "schema/create.h"

namespace stock {

namespace {
const char* const kWorkTable = "Inventory_Tmp";
}

QuickAdjustmentGrid::QuickAdjustmentGrid(platform::Database& db, AdjustmentRange range)
    : db_(db), range_(range)
{
    schema::createTemporaryTable(db_, schema::catalog().table(schema::DatabaseKind::Main, kWorkTable));
    // The table holds the range's rows only, so its order is all the grid
    // needs; the rowid breaks ties as the rows were added.
    gridSql_ = std::string("SELECT rowid AS _rowid_, * FROM ") + kWorkTable + " ORDER BY " +
               (range_.bySort ? "Sequence" : "Item_Number") + ", rowid";
    setupTemp();
}

void QuickAdjustmentGrid::setupTemp()
{
    // Scratch rows of this connection only: no write lock on the shared
    // database is taken for them.
    const RangeSql range = rangeSql(range_);
    // Rows from an earlier fill are removed first, so each refill holds only the current range,
    // without duplicates.
    db_.exec(std::string("DELETE FROM ") + kWorkTable);
    // The LEFT JOIN keeps items without a promotion, giving them '' as Promotion; rows go in in
    // the range's order, which sets their rowids.
    db_.exec(std::string("INSERT INTO ") + kWorkTable +
                 " (Item_Number, Upc_Number, Description, Pack, Size, CaseCount, Sequence, Inventory_Onhand,"
                 " Inventory_Counted, Promotion)"
                 " SELECT Inventory.Item_Number, Inventory.Upc_Number, Inventory.Description, Inventory.Pack,"
                 " Inventory.Size, Inventory.CaseCount, Inventory.Sequence, Inventory.Inventory_Onhand,"
                 " Inventory.Inventory_Counted, COALESCE(Inventory_Promotion.Promotion, '')"
                 " FROM Inventory LEFT JOIN Inventory_Promotion"
                 " ON Inventory_Promotion.Item_Number = Inventory.Item_Number WHERE " +
                 range.where + " ORDER BY " + range.orderBy,
             range.params);
}

int QuickAdjustmentGrid::rowCount()
{
    return static_cast<int>(db_.scalar(std::string("SELECT COUNT(*) FROM ") + kWorkTable).toInt64());
}

bool QuickAdjustmentGrid::hasQuantities()
{
    // A null Qty counts as 0, so only rows with a number entered are counted.
    return db_.scalar(std::string("SELECT COUNT(*) FROM ") + kWorkTable + " WHERE COALESCE(Qty, 0) <> 0").toInt64() > 0;
}

int QuickAdjustmentGrid::process(const ReceivingEntry& log, QtyUnits units)
{
    std::vector<Adjustment> entered;
    // The quantities are read in rowid order, the order in which the table was filled, before the
    // transaction begins.
    for (const auto& row : db_.query(std::string("SELECT Item_Number, Qty FROM ") + kWorkTable +
                                     " WHERE COALESCE(Qty, 0) <> 0 ORDER BY rowid"))
        entered.push_back({row.at(0).toInt64(), row.at(1).toDouble()});
    platform::Transaction tx(db_);
    applyAdjustments(db_, entered, units, StockField::OnHand, log);
    // Refilling clears every Qty, so the same entries cannot be applied twice by a second call.
    setupTemp();
    tx.commit();
    return static_cast<int>(entered.size());
}

void QuickAdjustmentGrid::zeroAll()
{
    platform::Transaction tx(db_);
    zeroOnHand(db_);
    setupTemp();
    tx.commit();
}

}  // namespace stock
