// Opening the quick item grid and the MULTICAT fields grid on 20,000 and
// 200,000 items: the grid's record set opened in the list's order and the
// first screen of rows read, against SQLite's own read of every row of the
// same list (what a grid that loads its whole list would do).
//
//   bench_quick_grid [folder]
//
// The item databases are generated into the folder (default
// ./quick_grid_bench_data) on the first run and reused.

#include "bench/common/bench_database.h"
#include "items/quick_grids.h"
#include "platform/recordset.h"
#include "platform/table_writes.h"
#include "schema/create.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using platform::Value;

constexpr int kScreenRows = 40;
constexpr int kRounds = 5;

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

// The grid's open: the record set in the list's order, then the rows of
// the first screen, every field, as the grid shows them.
double gridOpen(const fs::path& file, const platform::TableOptions& options)
{
    platform::Database db(file, platform::Database::Mode::ReadOnly);
    const auto start = Clock::now();
    platform::RecordSet rs = platform::RecordSet::table(db, "Inventory", options);
    for (int row = 0; row < kScreenRows && static_cast<std::size_t>(row) < rs.recordCount(); ++row) {
        rs.moveToPosition(static_cast<std::size_t>(row));
        for (const auto& name : rs.fieldNames())
            (void)rs.field(name);
    }
    return bench::seconds(Clock::now() - start);
}

// Every row of the same list read by SQLite itself.
double wholeRead(const fs::path& file, const std::string& sql)
{
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    const auto start = Clock::now();
    SQLite::Statement st(db, sql);
    long long cells = 0;
    while (st.executeStep())
        for (int c = 0; c < st.getColumnCount(); ++c)
            cells += st.getColumn(c).getBytes();
    (void)cells;
    return bench::seconds(Clock::now() - start);
}

void measure(const char* grid, const fs::path& file, const platform::TableOptions& options, const std::string& sql)
{
    std::vector<double> ours, reference;
    for (int i = 0; i < kRounds; ++i) {
        ours.push_back(gridOpen(file, options));
        reference.push_back(wholeRead(file, sql));
    }
    const double o = bench::median(ours), r = bench::median(reference);
    std::printf("  %-28s open %8.1f ms   whole read %8.1f ms   ratio %.3f\n", grid, o * 1000, r * 1000, o / r);
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runMain([&] {
        const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::path("quick_grid_bench_data");
        for (int items : {20000, 200000}) {
            const fs::path file = itemDatabase(folder, items);
            std::printf("%d items\n", items);
            measure("quick item grid (sort #)", file, platform::TableOptions().byIndex("Sequence"),
                    "SELECT * FROM Inventory ORDER BY Sequence");
            items::MulticatFilter none;
            measure("MULTICAT grid (project ID)", file,
                    platform::TableOptions()
                        .where(items::multicatCriteria(none))
                        .orderedBy(items::multicatOrder(items::MulticatSort::Project)),
                    "SELECT * FROM Inventory LEFT JOIN Inventory_Promotion ON Inventory.Item_Number = "
                    "Inventory_Promotion.Item_Number WHERE Price_Class BETWEEN 1 AND 999 AND Sales_Category "
                    "BETWEEN 1 AND 12 ORDER BY Project_Identifier, Description");
        }
    });
}
