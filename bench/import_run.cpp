// The engine's imports at weekly volume: a 200,000-line sales file through
// the staged run (one-file fixed-column layout, 2,000 customers, 8,000
// items, 2,000,000 earlier lines in the sales record), and a 50,000-item
// on-hand file.
//
// Each is printed with its reference measured in the same run: for sales,
// SQLite's own insert of the same rows into Item_Tracking through one
// prepared statement in one transaction; for stock, the same number of
// keyed updates done the same way. The on-hand import and its reference
// alternate on fresh copies after a warming round; the medians of five
// rounds are compared (goal: within 1.3).
//
//   bench_import_run [work folder] [earlier sales lines, default 2,000,000]

#include "bench/common/bench_database.h"
#include "import/engine/onhand_run.h"
#include "import/engine/sales_run.h"
#include "platform/files.h"
#include "schema/create.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Customers are numbered 1 to kCustomers, so the random picks below use `rnd() % kCustomers + 1`.
constexpr int kCustomers = 2000;
constexpr int kItems = 8000;
// Items are numbered from kFirstItem upward: 100001 to 108000 for the sales database, and 100001
// to 150000 for the stock database.
constexpr int kFirstItem = 100001;
constexpr int kSalesLines = 200000;
constexpr int kStockItems = 50000;

// Converts a steady-clock interval to fractional seconds for the timings and rates printed.
double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Reports go nowhere; the success box is answered by nobody.
class SilentPort : public importengine::ImportPort {
public:
    void status(std::string_view) override {}
    void log(std::string_view) override {}
    void step(std::int64_t, std::int64_t) override {}
    // Keeps the text of the latest message so main can print the run's closing message after it
    // returns.
    void message(const std::string& text, const std::string&) override { last = text; }
    // Answers yes to every question so a run never stops to wait for a reply.
    bool question(const std::string&, const std::string&, bool) override { return true; }
    void viewWarnings(const std::vector<std::string>&) override {}
    bool openFile(const std::filesystem::path&) override { return true; }
    std::string last;
};

// Right-aligns `s` in a field of `width` characters and cuts longer text to its first `width`
// characters. For example, ("42", 6) gives "    42" and ("1234567", 6) gives "123456".
std::string padLeft(const std::string& s, std::size_t width)
{
    return s.size() >= width ? s.substr(0, width) : std::string(width - s.size(), ' ') + s;
}

// One generated sales line, used for both the reference insert and the fixed-column file, so both
// work on the same rows.
struct Line {
    int invoice, customer, item, quantity;
    double price;
};

// Replaces any earlier file with a new main-schema database holding customers 1..kCustomers and
// `items` items, each with on-hand 5. All inserts commit in one transaction.
fs::path freshDatabase(const fs::path& folder, const char* name, int items)
{
    const fs::path file = folder / name;
    fs::remove(file);
    schema::createDatabase(file, schema::DatabaseKind::Main);
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
    SQLite::Transaction tx(db);
    SQLite::Statement c(db, "INSERT INTO Customer (C_Number, C_Name) VALUES (?, 'Store')");
    for (int n = 1; n <= kCustomers; ++n) {
        c.bind(1, n);
        c.exec();
        c.reset();
    }
    SQLite::Statement i(db, "INSERT INTO Inventory (Item_Number, Description, Inventory_Onhand) VALUES (?, 'Item', 5)");
    for (int n = 0; n < items; ++n) {
        i.bind(1, kFirstItem + n);
        i.exec();
        i.reset();
    }
    tx.commit();
    return file;
}

// Adds `kHistoryLines` earlier sales lines with random customers and items. Dates cycle through
// 364 days from 2025-01-01, so n = 365 falls on day 1 again. Invoice numbers are 0 upward.
void addHistory(const fs::path& file, std::mt19937& rnd, int kHistoryLines)
{
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
    SQLite::Transaction tx(db);
    SQLite::Statement st(db, "INSERT INTO Item_Tracking (C_Number, Promo_Number, Item_Number, Quantity_Shipped, "
                             "Quantity_Ordered, Invoice_Date, Invoice_Number, Price) VALUES (?, 0, ?, 1, 1, ?, ?, 1)");
    for (int n = 0; n < kHistoryLines; ++n) {
        st.bind(1, static_cast<int>(rnd() % kCustomers) + 1);
        st.bind(2, kFirstItem + static_cast<int>(rnd() % kItems));
        // Earlier lines all fall in 2025, apart from the run's 2026-12-11 lines.
        st.bind(3, platform::dates::iso(platform::dates::addDays(platform::dates::make(2025, 1, 1), n % 364)));
        st.bind(4, n);
        st.exec();
        st.reset();
    }
    tx.commit();
}

// Timing starts after the file is opened, so it covers the transaction, every insert and the
// commit.
double referenceInsert(const fs::path& file, const std::vector<Line>& lines)
{
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
    const auto start = Clock::now();
    SQLite::Transaction tx(db);
    SQLite::Statement st(db, "INSERT INTO Item_Tracking (C_Number, Promo_Number, Item_Number, Quantity_Shipped, "
                             "Quantity_Ordered, Invoice_Date, Invoice_Number, Price) VALUES (?, 0, ?, ?, ?, ?, ?, ?)");
    for (const auto& l : lines) {
        st.bind(1, l.customer);
        st.bind(2, l.item);
        // Quantity goes into both the shipped and the ordered column, as a real.
        st.bind(3, static_cast<double>(l.quantity));
        st.bind(4, static_cast<double>(l.quantity));
        // Same date as the "20261211" field written into the import text.
        st.bind(5, "2026-12-11");
        st.bind(6, l.invoice);
        st.bind(7, l.price);
        st.exec();
        st.reset();
    }
    tx.commit();
    return seconds(Clock::now() - start);
}

// Times one transaction that first zeroes every on-hand count and then sets items
// kFirstItem..kFirstItem+count-1 to 7.
double referenceUpdates(const fs::path& file, int count)
{
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
    const auto start = Clock::now();
    SQLite::Transaction tx(db);
    db.exec("UPDATE Inventory SET Inventory_Onhand = 0");
    SQLite::Statement st(db, "UPDATE Inventory SET Inventory_Onhand = ?, Inventory_Quarterly = ? WHERE Item_Number = ?");
    for (int n = 0; n < count; ++n) {
        st.bind(1, 7.0);
        st.bind(2, 7.0);
        st.bind(3, kFirstItem + n);
        st.exec();
        st.reset();
    }
    tx.commit();
    return seconds(Clock::now() - start);
}

}  // namespace

int main(int argc, char** argv)
{
    // With no argument, the work folder is import_bench_data in the current directory.
    const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::path("import_bench_data");
    fs::create_directories(folder / "data");
    // `std::stoi` throws on text that is not a number, which ends the program.
    const int history = argc > 2 ? std::stoi(argv[2]) : 2000000;
    // A fixed seed makes the history and the sales lines the same on every run.
    std::mt19937 rnd(42);

    std::printf("Preparing %d customers, %d items, %d earlier sales lines...\n", kCustomers, kItems, history);
    const fs::path runDb = freshDatabase(folder, "wsdist.db", kItems);
    addHistory(runDb, rnd, history);
    // The copy is taken after the history is added, so the reference starts from the same earlier
    // lines as the run.
    fs::copy_file(runDb, folder / "reference.db", fs::copy_options::overwrite_existing);

    std::vector<Line> lines;
    lines.reserve(kSalesLines);
    std::string text;
    for (int n = 0; n < kSalesLines; ++n) {
        Line l{100000 + n / 20, static_cast<int>(rnd() % kCustomers) + 1, kFirstItem + static_cast<int>(rnd() % kItems),
               static_cast<int>(rnd() % 24) + 1, 2.75};
        lines.push_back(l);
        // Each record is 40 characters before CRLF: invoice 6, date 8, customer 6, item 6,
        // quantity 6, price 8.
        text += padLeft(std::to_string(l.invoice), 6) + "20261211" + padLeft(std::to_string(l.customer), 6) +
                padLeft(std::to_string(l.item), 6) + padLeft(std::to_string(l.quantity), 6) + padLeft("2.75", 8) +
                "\r\n";
    }

    // Measured before the import, on its own copy, so the run's own rows are not in the reference
    // database.
    const double reference = referenceInsert(folder / "reference.db", lines);

    {
        // The scope closes the writer before the import reads the file.
        platform::TextFileWriter w(folder / "data" / "qvxfer.txt");
        w.write(text);
        w.commit();
    }
    SilentPort port;
    auto start = Clock::now();
    const auto result =
        importengine::runSalesImport({runDb, folder / "data", importengine::qvxferSource(), {}, {}}, port);
    const double run = seconds(Clock::now() - start);
    std::printf("%s\n", port.last.c_str());
    std::printf("Sales import, %d lines: %.3f s, %.0f lines/s\n", kSalesLines, run, kSalesLines / run);
    std::printf("SQLite's own insert of the same rows: %.3f s, %.0f lines/s\n", reference, kSalesLines / reference);
    std::printf("Ratio run / reference: %.2f\n", run / reference);
    // A run that does not post still prints its timings, then fails the program.
    if (result.outcome != importengine::RunOutcome::Posted)
        return 1;

    const fs::path stockMaster = freshDatabase(folder, "stock_master.db", kStockItems);
    const fs::path stockDb = folder / "stock.db";
    const fs::path stockReferenceDb = folder / "stock_reference.db";
    std::vector<double> references, runs;
    bool posted = true;
    // Rounds 0 to 5 make six rounds. Dropping round 0 leaves the five medians the heading
    // describes.
    for (int round = 0; round <= 5; ++round) {
        // Each round starts both sides from the untouched master, so every round does the same
        // work.
        fs::copy_file(stockMaster, stockReferenceDb, fs::copy_options::overwrite_existing);
        const double roundReference = referenceUpdates(stockReferenceDb, kStockItems);

        fs::copy_file(stockMaster, stockDb, fs::copy_options::overwrite_existing);
        {
            platform::TextFileWriter w(folder / "data" / "qvinv.txt");
            for (int n = 0; n < kStockItems; ++n)
                w.writeLine(padLeft(std::to_string(kFirstItem + n), 6) + padLeft("7", 10));
            w.commit();
        }
        start = Clock::now();
        const auto stock =
            importengine::runOnHandImport({stockDb, folder / "data", importengine::qvinvLayout(), {}}, port);
        const double stockRun = seconds(Clock::now() - start);
        // A single unposted round makes the exit code 1.
        posted = posted && stock.posted;
        if (round > 0) {  // the first round warms the page cache
            references.push_back(roundReference);
            runs.push_back(stockRun);
        }
    }
    const double stockReference = bench::median(references);
    const double stockRun = bench::median(runs);
    std::printf("%s\n", port.last.c_str());
    std::printf("On-hand import, %d items: %.3f s, %.0f lines/s\n", kStockItems, stockRun, kStockItems / stockRun);
    std::printf("SQLite's own updates of the same items: %.3f s\n", stockReference);
    std::printf("Ratio run / reference: %.2f (goal: within 1.3; medians of 5)\n", stockRun / stockReference);
    return posted ? 0 : 1;
}
