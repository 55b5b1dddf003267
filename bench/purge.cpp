// The purge of one year from the sales record of the benchmark database
// (about 6.2 million Item_Tracking rows, three years), against SQLite's own
// DELETE of the same rows with the default page cache on an identical copy
// of the file. Goal: within 0.6 times that DELETE. The two alternate after a
// warming round; the medians of three rounds are compared.
//
//   bench_purge [data folder] [--regenerate]
//
// The database is generated once into the data folder (default
// ./bench_data) and reused by later runs; each measurement runs on a
// fresh copy of it, so every round deletes the same rows.

#include "platform/database.h"
#include "platform/error.h"
#include "bench/common/bench_database.h"
#include "stock/tracking_purge.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::seconds;

void freshCopy(const fs::path& from, const fs::path& to)
{
    fs::remove(to);
    fs::copy_file(from, to);
}

// SQLite's own delete of the same days, in one transaction, with the
// connection set up as the system opens its databases.
int sqliteDelete(const fs::path& file, platform::Date first, platform::Date last)
{
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE, 30000);
    db.exec("PRAGMA journal_mode=DELETE");
    SQLite::Transaction tx(db);
    SQLite::Statement st(db, "DELETE FROM Item_Tracking WHERE Invoice_Date BETWEEN ? AND ?");
    st.bind(1, platform::dates::iso(first));
    st.bind(2, platform::dates::iso(last));
    const int n = st.exec();
    tx.commit();
    return n;
}

int systemPurge(const fs::path& file, platform::Date first, platform::Date last)
{
    platform::Database db(file);
    return stock::purgeTracking(db, first, last);
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        // The purge works on copies: the shared database stays as generated.
        const fs::path master = bench::benchDatabase(bench::parseArguments(argc, argv));
        const fs::path work = master.parent_path() / "purge_work.db";
        // The first year of the three in the database.
        const platform::Date first = platform::dates::addDays(bench::kLastWeekEnding, -(156 * 7) + 1);
        const platform::Date last = platform::dates::addDays(first, 364);
        {
            platform::Database db(master);
            std::printf("Item_Tracking rows: %lld; purging %s to %s\n",
                        static_cast<long long>(db.scalar("SELECT COUNT(*) FROM Item_Tracking").toInt64()),
                        platform::dates::mdyyyy(first).c_str(), platform::dates::mdyyyy(last).c_str());
        }

        std::vector<double> reference;
        std::vector<double> purge;
        int deleted = 0;
        int referenceDeleted = 0;
        for (int round = 0; round <= 3; ++round) {
            freshCopy(master, work);
            auto t0 = Clock::now();
            referenceDeleted = sqliteDelete(work, first, last);
            const double a = seconds(Clock::now() - t0);

            freshCopy(master, work);
            t0 = Clock::now();
            deleted = systemPurge(work, first, last);
            const double b = seconds(Clock::now() - t0);
            if (round > 0) {  // the first round warms the page cache
                reference.push_back(a);
                purge.push_back(b);
            }
        }
        fs::remove(work);

        const double a = bench::median(reference);
        const double b = bench::median(purge);
        std::printf("rows deleted: %d (SQLite's own DELETE: %d)\n", deleted, referenceDeleted);
        std::printf("(a) SQLite's own DELETE of the year, default cache: %8.1f ms\n", a * 1000);
        std::printf("(b) purge of the year:                              %8.1f ms\n", b * 1000);
        std::printf("ratio (b)/(a): %.2f (goal: within 0.6)\n", b / a);
        return deleted == referenceDeleted ? 0 : 1;
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "Error %d: %s\n", e.number(), e.description().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
