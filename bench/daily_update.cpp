// The daily update of 10,000 order lines (500 orders of 20 lines, sales with
// a few credits) into the benchmark database's sales record of about 6.2
// million rows. Goal: under 1 second.
//
//   bench_daily_update [data folder] [--regenerate]
//
// The database is generated once into the data folder (default
// ./purge_bench_data, shared with bench_purge) and reused; each round posts
// the same orders on a fresh copy of it.

#include "platform/database.h"
#include "platform/error.h"
#include "sales_data.h"
#include "stock/daily_update.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kOrders = 500;
constexpr int kLinesPerOrder = 20;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The open orders of one day, as order entry leaves them.
void keyOrders(const fs::path& file, platform::Date day)
{
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE, 30000);
    std::mt19937 random(20261214);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    SQLite::Transaction tx(db);
    SQLite::Statement header(db, "INSERT INTO Order_Header (C_Number, Order_Date, Invoice_Number) VALUES (?, ?, ?)");
    SQLite::Statement line(db, "INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number, Quantity_Ordered,"
                               " Quantity_Shipped, Price, Credit_ReturnToStock) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (int o = 0; o < kOrders; ++o) {
        header.bind(1, uniform(1, benchdata::kCustomers));
        header.bind(2, platform::dates::iso(platform::DateTime(day)));
        header.bind(3, 0);
        header.exec();
        header.reset();
        const auto number = db.getLastInsertRowid();
        db.exec("UPDATE Order_Header SET Invoice_Number = Order_Number WHERE Order_Number = " + std::to_string(number));
        for (int l = 1; l <= kLinesPerOrder; ++l) {
            const bool credit = uniform(0, 99) < 3;
            const double qty = static_cast<double>(uniform(1, 20)) * (credit ? -1 : 1);
            line.bind(1, number);
            line.bind(2, l);
            line.bind(3, benchdata::kFirstItem + uniform(0, benchdata::kItems - 1));
            line.bind(4, qty);
            line.bind(5, qty);
            line.bind(6, uniform(500, 6000) / 100.0);
            line.bind(7, credit && uniform(0, 1) == 0 ? 1 : 0);
            line.exec();
            line.reset();
        }
    }
    tx.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    const benchdata::Options options = benchdata::options(argc, argv, "purge_bench_data");
    const fs::path master = options.folder / "wsdist_master.db";
    const fs::path work = options.folder / "wsdist_daily.db";
    try {
        benchdata::ensureSalesDatabase(master, options.regenerate);
        const platform::Date day = benchdata::kLastWeekEnding;
        std::vector<double> rounds;
        stock::DailyUpdateResult result;
        for (int round = 0; round < 3; ++round) {
            fs::remove(work);
            fs::copy_file(master, work);
            keyOrders(work, day);
            platform::Database db(work);
            const auto t0 = Clock::now();
            result = stock::dailyUpdate(db, day);
            rounds.push_back(seconds(Clock::now() - t0));
        }
        fs::remove(work);
        std::sort(rounds.begin(), rounds.end());
        std::printf("orders posted: %lld, lines: %lld\n", static_cast<long long>(result.orders),
                    static_cast<long long>(result.lines));
        std::printf("daily update of %d lines: %.1f ms (median of 3; goal: under 1000 ms)\n", kOrders * kLinesPerOrder,
                    rounds[1] * 1000);
        return result.lines == kOrders * kLinesPerOrder ? 0 : 1;
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "Error %d: %s\n", e.number(), e.description().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
