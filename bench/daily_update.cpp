// The daily update of 10,000 order lines (500 orders of 20 lines, sales with
// a few credits) into the benchmark database's sales record of about 6.2
// million rows, against SQLite's own insert of the same rows into the sales
// record (same indexes, one prepared statement, one transaction). Goal:
// within 1.2 times that insert.
//
//   bench_daily_update [data folder] [--regenerate]
//
// Each round posts the same orders on a fresh copy of the database; the
// insert and the update alternate, after a warming round, and the medians
// of five rounds are compared.

#include "bench/common/bench_database.h"
#include "platform/database.h"
#include "stock/daily_update.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

namespace fs = std::filesystem;

// 500 orders of 20 lines make the 10,000 lines the update is expected to post.
constexpr int kOrders = 500;
constexpr int kLinesPerOrder = 20;

// Collects the first column of every row as an int.
std::vector<int> numbers(SQLite::Database& db, const char* sql)
{
    std::vector<int> result;
    SQLite::Statement st(db, sql);
    while (st.executeStep())
        result.push_back(st.getColumn(0).getInt());
    return result;
}

// The open orders of one day, as order entry leaves them.
void keyOrders(const fs::path& file, platform::Date day)
{
    // The 30,000 ms busy timeout lets the open wait for a lock rather than fail at once.
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE, 30000);
    const std::vector<int> customers = numbers(db, "SELECT C_Number FROM Customer");
    const std::vector<int> items = numbers(db, "SELECT Item_Number FROM Inventory");
    // The fixed seed gives identical orders each time. Both copies made in a round therefore
    // receive the same lines, so the insert and the update handle equal work.
    std::mt19937 random(20261214);
    auto pick = [&](const std::vector<int>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    SQLite::Transaction tx(db);
    SQLite::Statement header(db, "INSERT INTO Order_Header (C_Number, Order_Date) VALUES (?, ?)");
    SQLite::Statement line(db, "INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number, Quantity_Ordered,"
                               " Quantity_Shipped, Price, Credit_ReturnToStock) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (int o = 0; o < kOrders; ++o) {
        header.bind(1, pick(customers));
        header.bind(2, platform::dates::iso(platform::DateTime(day)));
        header.exec();
        header.reset();
        // The new header's Order_Number is taken as the rowid just inserted. Its lines are then
        // keyed to that number.
        const auto number = db.getLastInsertRowid();
        for (int l = 1; l <= kLinesPerOrder; ++l) {
            // About 3% of lines are credits, and about half of those go back to stock.
            const bool credit = uniform(0, 99) < 3;
            const double qty = static_cast<double>(uniform(1, 20)) * (credit ? -1 : 1);
            line.bind(1, number);
            line.bind(2, l);
            line.bind(3, pick(items));
            line.bind(4, qty);
            line.bind(5, qty);
            line.bind(6, uniform(500, 6000) / 100.0);
            line.bind(7, credit && uniform(0, 1) == 0 ? 1 : 0);
            line.exec();
            line.reset();
        }
    }
    // One statement after all inserts sets every header's invoice number to its order number.
    db.exec("UPDATE Order_Header SET Invoice_Number = Order_Number");
    tx.commit();
}

// SQLite's own insert of the order lines into the sales record, timed
// without reading the orders.
double referenceInsert(const fs::path& file, platform::Date day)
{
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE, 30000);
    db.exec("PRAGMA journal_mode=DELETE");
    struct Line {
        std::int64_t customer, item, invoice;
        double ordered, shipped, price;
        int credit;
    };
    std::vector<Line> lines;
    {
        // The lines are read before the clock starts, so only the insert is timed. Ordering by the
        // detail rowid keeps them in the order they were entered.
        SQLite::Statement st(db, "SELECT h.C_Number, d.Item_Number, h.Invoice_Number, d.Quantity_Ordered, "
                                 "d.Quantity_Shipped, d.Price, d.Credit_ReturnToStock FROM Order_Detail d "
                                 "JOIN Order_Header h ON h.Order_Number = d.Order_Number ORDER BY d.rowid");
        while (st.executeStep())
            lines.push_back({st.getColumn(0).getInt64(), st.getColumn(1).getInt64(), st.getColumn(2).getInt64(),
                             st.getColumn(3).getDouble(), st.getColumn(4).getDouble(), st.getColumn(5).getDouble(),
                             st.getColumn(6).getInt()});
    }
    const std::string date = platform::dates::iso(platform::DateTime(day));
    const auto t0 = bench::Clock::now();
    SQLite::Transaction tx(db);
    // Promo_Number 0 and an empty Delivery_Code are written as literals, as the generator does for
    // its sales lines.
    SQLite::Statement insert(db, "INSERT INTO Item_Tracking (C_Number, Promo_Number, Item_Number, Quantity_Shipped, "
                                 "Quantity_Ordered, Invoice_Date, Invoice_Number, Price, Delivery_Code, "
                                 "Credit_ReturnToStock) VALUES (?, 0, ?, ?, ?, ?, ?, ?, '', ?)");
    for (const Line& l : lines) {
        insert.bind(1, l.customer);
        insert.bind(2, l.item);
        insert.bind(3, l.shipped);
        insert.bind(4, l.ordered);
        insert.bind(5, date);
        insert.bind(6, l.invoice);
        insert.bind(7, l.price);
        insert.bind(8, l.credit);
        insert.exec();
        insert.reset();
    }
    tx.commit();
    // The measured time includes the commit.
    return bench::seconds(bench::Clock::now() - t0);
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runMain([&] {
        const fs::path master = bench::benchDatabase(bench::parseArguments(argc, argv));
        const fs::path work = master.parent_path() / "wsdist_daily.db";
        const platform::Date day = bench::kLastWeekEnding;
        std::vector<double> references;
        std::vector<double> rounds;
        stock::DailyUpdateResult result;
        // This runs six rounds. Round 0 only warms the cache, leaving five to take medians from.
        for (int round = 0; round <= 5; ++round) {
            fs::remove(work);
            // Each side starts from a fresh copy of the master database, so neither one sees the
            // other's rows. The order keying is not timed.
            fs::copy_file(master, work);
            keyOrders(work, day);
            const double reference = referenceInsert(work, day);

            fs::remove(work);
            fs::copy_file(master, work);
            keyOrders(work, day);
            // The connection is opened before t0, so the open itself is not part of the update's
            // time.
            platform::Database db(work);
            const auto t0 = bench::Clock::now();
            result = stock::dailyUpdate(db, day);
            const double run = bench::seconds(bench::Clock::now() - t0);
            if (round > 0) {  // the first round warms the page cache
                references.push_back(reference);
                rounds.push_back(run);
            }
        }
        fs::remove(work);
        const double a = bench::median(references);
        const double b = bench::median(rounds);
        std::printf("orders posted: %lld, lines: %lld\n", static_cast<long long>(result.orders),
                    static_cast<long long>(result.lines));
        std::printf("(a) SQLite's own insert of the %d lines: %8.1f ms\n", kOrders * kLinesPerOrder, a * 1000);
        std::printf("(b) daily update of the %d lines:        %8.1f ms\n", kOrders * kLinesPerOrder, b * 1000);
        std::printf("ratio (b)/(a): %.2f (goal: within 1.2; medians of 5)\n", b / a);
        // Only the final round's result is checked. That round must have posted every keyed line.
        if (result.lines != kOrders * kLinesPerOrder)
            throw std::runtime_error("not every line was posted");
    });
}
