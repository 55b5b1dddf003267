// Opening the item lists on 20,000 and 200,000 items: the quick item grid,
// the MULTICAT fields grid, the function-key list (every item at the top;
// promotions hidden, at a typed text), the all-items list of order entry
// (at the top, at a typed text and scrolled three quarters down) and the
// item master's description list, each opened as its screen opens it and
// its first screenful read, against a minimal open of the same list by SQLite itself:
// the count of its rows, counted where the list counts them, and its first
// 40 rows. Goal: within 2 times the minimal open at 200,000 items; flat in
// the number of items (the same ratios at 20,000, where the few fixed
// statements of an open weigh more).
//
//   bench_quick_grid [folder]
//
// The item databases are generated into the folder (default
// ./quick_grid_bench_data) on the first run and reused.

#include "bench/common/bench_database.h"
#include "items/item_lookups.h"
#include "items/quick_grids.h"
#include "orders/item_lists.h"
#include "platform/recordset.h"
#include "platform/seek_list.h"
#include "platform/table_writes.h"
#include "schema/create.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::Value;

constexpr int kScreenRows = 40;
constexpr double kGoal = 2.0;

fs::path itemDatabase(const fs::path& folder, int items)
{
    const fs::path file = folder / ("items_" + std::to_string(items) + ".db");
    if (fs::exists(file))
        return file;
    fs::create_directories(folder);
    const char* projects[] = {"QV", "US", "OT", "PI", ""};
    schema::createDatabase(file, schema::DatabaseKind::Main, [&](platform::Database& db) {
        platform::RowInserter add(db, "Inventory",
                                  {"Item_Number", "Description", "Upc_Number", "Sequence", "Project_Identifier",
                                   "MSA_Category_Code", "Price_Class", "Sales_Category", "Pack", "Size"});
        for (int n = 1; n <= items; ++n) {
            // Descriptions and sort numbers in another order than the numbers.
            const int scrambled = static_cast<int>((static_cast<long long>(n) * 7919) % items);
            add.insert({Value(n), Value("Item " + std::to_string(scrambled)), Value(70000000000.0 + n),
                        Value(scrambled), Value(projects[n % 5]), Value(std::to_string(100 + n % 40)),
                        Value(1 + n % 120), Value(1 + n % 12), Value(12), Value("1.5OZ")});
        }
    });
    return file;
}

// SQLite's own minimal open of a list: the count of its rows in `counted`
// (the list's counting tables: the joins that neither add nor drop a row
// left out, as the list leaves them out) and its first 40 rows of `from`.
// `values` are bound to the ? of `where`, in both statements.
void minimalOpen(const fs::path& file, const std::string& counted, const std::string& from, const std::string& where,
                 const std::string& order, const std::vector<std::int64_t>& values = {})
{
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    const std::string filter = where.empty() ? "" : " WHERE " + where;
    SQLite::Statement count(db, "SELECT COUNT(*) FROM " + counted + filter);
    SQLite::Statement first(db, "SELECT * FROM " + from + filter + " ORDER BY " + order + " LIMIT " +
                                    std::to_string(kScreenRows));
    for (std::size_t i = 0; i < values.size(); ++i) {
        count.bind(static_cast<int>(i) + 1, values[i]);
        first.bind(static_cast<int>(i) + 1, values[i]);
    }
    count.executeStep();
    long long cells = 0;
    while (first.executeStep())
        for (int c = 0; c < first.getColumnCount(); ++c)
            cells += first.getColumn(c).getBytes();
    (void)cells;
}

// A grid's open: the record set as the grid opens it (in pages), then the
// rows of the first screen, every field, as the grid reads them.
void gridOpen(const fs::path& file, platform::TableOptions options)
{
    platform::Database db(file, platform::Database::Mode::ReadOnly);
    platform::RecordSet rs = platform::RecordSet::table(db, "Inventory", options.inPages());
    for (int row = 0; row < kScreenRows && static_cast<std::size_t>(row) < rs.recordCount(); ++row) {
        rs.moveToPosition(static_cast<std::size_t>(row));
        (void)rs.rowValues();
    }
}

// A pick list's open: the list, placed at `typed`, and a screenful from there.
void listOpen(const fs::path& file, const std::function<std::unique_ptr<platform::ListRows>(platform::Database&)>& open,
              const char* typed)
{
    platform::Database db(file, platform::Database::Mode::ReadOnly);
    auto list = open(db);
    const std::size_t from = list->firstAtOrAfter(Value(typed)).value_or(0);
    for (std::size_t row = from; row < from + kScreenRows; ++row)
        (void)list->at(row);
}

constexpr int kGoalItems = 200000;
int itemCount = 0;  // of the database measured

bool measure(const char* list, const std::function<void()>& reference, const std::function<void()>& open)
{
    const bench::Timing t = bench::alternate(reference, open, 9);
    const double ratio = t.run / t.read;
    const bool met = itemCount != kGoalItems || ratio <= kGoal;
    std::printf("  %-34s open %7.2f ms   minimal open %7.2f ms   ratio %.2f %s\n", list, t.run * 1000,
                t.read * 1000, ratio, met ? "" : "(over the goal)");
    return met;
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runMain([&] {
        const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::path("quick_grid_bench_data");
        bool met = true;
        const std::string promotionJoin =
            "Inventory LEFT JOIN Inventory_Promotion ON Inventory.Item_Number = Inventory_Promotion.Item_Number";
        for (int count : {20000, kGoalItems}) {
            itemCount = count;
            const fs::path file = itemDatabase(folder, count);
            std::printf("%d items%s\n", count, count == kGoalItems ? " (goal: within 2 times the minimal open)" : "");
            // The item table alone, counted and read: the grids and the item
            // master's list.
            const auto itemTable = [&](const std::string& where, const std::string& order) {
                minimalOpen(file, "Inventory", "Inventory", where, order);
            };
            // The items counted alone and read with their promotion text: the
            // lists of order entry that show every item (an item has at most
            // one promotion row, so the join neither adds nor drops one).
            const auto itemsWithPromotion = [&] {
                minimalOpen(file, "Inventory", promotionJoin, "", "Inventory.Description");
            };
            // The same with the items counted through the promotion join.
            const auto itemsJoined = [&] {
                minimalOpen(file, promotionJoin, promotionJoin, "", "Inventory.Description");
            };

            // Reference: the items counted and read by sort number.
            met &= measure(
                "quick item grid (sort #)", [&] { itemTable("", "Sequence, rowid"); },
                [&] { gridOpen(file, platform::TableOptions().byIndex("Sequence")); });
            items::MulticatFilter none;
            // Reference: the items of the grid's classes and categories,
            // counted and read by project ID.
            met &= measure(
                "MULTICAT grid (project ID)",
                [&] {
                    itemTable("Price_Class BETWEEN 1 AND 999 AND Sales_Category BETWEEN 1 AND 12",
                              "Project_Identifier, Description, rowid");
                },
                [&] {
                    gridOpen(file, platform::TableOptions()
                                       .where(items::multicatCriteria(none))
                                       .orderedBy(items::multicatOrder(items::MulticatSort::Project)));
                });
            // Reference: every item counted alone, the first read with its
            // promotion text by description (and so for the all-items list).
            met &= measure(
                "F-key list", itemsWithPromotion,
                [&] {
                    platform::Database db(file, platform::Database::Mode::ReadOnly);
                    orders::FKeyList list(db, true);
                    (void)list.getFirst("");
                    (void)list.load12();
                });
            // Reference: the items of promotion code 0 counted alone, the
            // first read with their promotion text by description.
            met &= measure(
                "F-key list, promotions hidden",
                [&] {
                    minimalOpen(file, "Inventory", promotionJoin, "Inventory.Cig_Promo_Code = ?",
                                "Inventory.Description", {0});
                },
                [&] {
                    platform::Database db(file, platform::Database::Mode::ReadOnly);
                    orders::FKeyList list(db, false);
                    (void)list.getFirst("Item 5");
                    (void)list.load12();
                });
            met &= measure(
                "all-items list", itemsWithPromotion,
                [&] { listOpen(file, [](platform::Database& db) { return orders::allItemsList(db); }, ""); });
            // Reference: the items counted through the promotion join, the
            // first read with their promotion text by description (and so
            // for the screenful at 3/4).
            met &= measure(
                "all-items list at \"Item 5\"",
                itemsJoined,
                [&] { listOpen(file, [](platform::Database& db) { return orders::allItemsList(db); }, "Item 5"); });
            met &= measure(
                "all-items list, a screenful at 3/4",
                itemsJoined,
                [&] {
                    platform::Database db(file, platform::Database::Mode::ReadOnly);
                    auto list = orders::allItemsList(db);
                    const std::size_t from = list->count() * 3 / 4;
                    for (std::size_t row = from; row < from + kScreenRows; ++row)
                        (void)list->at(row);
                });
            // Reference: the items counted and read by description (and so
            // for the item master's list).
            met &= measure(
                "description list at an item", [&] { itemTable("", "Description"); },
                [&] {
                    platform::Database db(file, platform::Database::Mode::ReadOnly);
                    platform::SeekList list(db, items::descriptionList());
                    const std::size_t at = list.positionOf("Item_Number = ?", {Value(count / 3)}).value_or(0);
                    for (std::size_t row = at; row < at + kScreenRows; ++row)
                        (void)list.at(row);
                });
            met &= measure(
                "item master description list", [&] { itemTable("", "Description"); },
                [&] {
                    listOpen(
                        file,
                        [](platform::Database& db) {
                            return std::make_unique<platform::SeekList>(db, items::descriptionList());
                        },
                        "");
                });
        }
        std::printf(met ? "every list within the goal at %d items\n" : "a list is over the goal at %d items\n",
                    kGoalItems);
    });
}
