/*
 * Renumbers every item's Sequence in two phases inside one transaction. A cursor walks Inventory
 * in the chosen order, only collecting rowids and reporting progress. A prepared UPDATE then
 * writes 100, 200, 300, ... by each rowid's place in that list, so no row is written while the
 * cursor ordered by Sequence is still open.
 */
#include "stock/renumbering.h"

#include <string>
#include <vector>

namespace stock {

namespace {

// Returns fixed ORDER BY text, so only these three strings ever reach the query. Item_Number last
// breaks ties between equal keys. Description, and any value outside the enum, falls to the
// description order.
const char* orderBy(SortOrder order)
{
    switch (order) {
    case SortOrder::Sequence: return "Sequence, Item_Number";
    case SortOrder::ClassThenDescription: return "Price_Class, Description, Item_Number";
    case SortOrder::Description: break;
    }
    return "Description, Item_Number";
}

}  // namespace

std::int64_t renumberItems(platform::Database& db, SortOrder order, platform::Progress& progress)
{
    platform::Transaction tx(db);
    const std::int64_t total = db.scalar("SELECT COUNT(*) FROM Inventory").toInt64();

    // Phase 1: the walk, which only decides; the new numbers are held here.
    std::vector<std::int64_t> rowids;
    // The count is read inside the same transaction. The vector holds rowids in walk order, so
    // index i becomes Sequence (i + 1) * 100.
    rowids.reserve(static_cast<std::size_t>(total));
    {
        platform::Cursor items(db, std::string("SELECT rowid, Item_Number, Sequence FROM Inventory ORDER BY ") +
                                       orderBy(order));
        while (items.next()) {
            const platform::Row& item = items.row();
            rowids.push_back(item.at(0).toInt64());
            progress.status("Processing Item: " + item.at(1).textOr() + " Seq:" + item.at(2).textOr());
            progress.step(static_cast<std::int64_t>(rowids.size()), total);
        }
    }
    progress.log(kPhaseOneComplete);

    // Phase 2: every new number at once.
    progress.status("Updating Records ... please wait");
    platform::Params params(2);
    platform::Statement renumber(db, "UPDATE Inventory SET Sequence = ? WHERE rowid = ?");
    for (std::size_t i = 0; i < rowids.size(); ++i) {
        // Example: the third rowid (i = 2) gets 3 * 100 = 300.
        params[0] = platform::Value(static_cast<std::int64_t>(i + 1) * kSequenceStep);
        params[1] = platform::Value(rowids[i]);
        renumber.exec(params);
    }
    tx.commit();
    return static_cast<std::int64_t>(rowids.size());
}

}  // namespace stock
