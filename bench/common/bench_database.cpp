/*
 * Builds the benchmarks' shared database once and provides the tools they use to measure runs
 * against it. Generator fills a freshly created schema inside one transaction, in a fixed order:
 * distributor, customers, items, then sales. The sales lines go in with the sales table's indexes
 * dropped, and the indexes are rebuilt afterwards. Every value comes from one seeded generator, so
 * each regeneration yields the same database. The remaining functions time alternating rounds and
 * take medians, accumulate step times from status texts, print query plans, and count automatic
 * indexes through SQLite's log callback.
 */
#include "bench/common/bench_database.h"

#include "schema/create.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <random>

#include <sys/resource.h>

namespace bench {

namespace fs = std::filesystem;
using platform::dates::addDays;
using platform::dates::iso;

const platform::Date kLastWeekEnding = platform::dates::make(2026, 12, 11);

namespace {

// With 40,000 lines a week over 156 weeks, the sales table gets 6,240,000 rows.
constexpr int kCustomers = 2000;
constexpr int kItems = 8000;
constexpr int kWeeks = 156;
constexpr int kLinesPerWeek = 40000;
// Items are numbered 100001 to 108000. The open promotions start at 900001, above that range, so
// they never collide with an item number.
constexpr int kFirstItem = 100001;
constexpr int kFirstOpenPromo = 900001;
constexpr int kOpenPromos = 100;

class Generator {
public:
    explicit Generator(const fs::path& file) : db_(file.string(), SQLite::OPEN_READWRITE)
    {
        // With no rollback journal and no syncs, the bulk load writes each page only once.
        db_.exec("PRAGMA journal_mode = OFF");
        db_.exec("PRAGMA synchronous = OFF");
        // A negative cache_size is a size in KiB, so this allows about 1,000,000 KiB (roughly 1
        // GB) of page cache.
        db_.exec("PRAGMA cache_size = -1000000");
    }

    void run()
    {
        // Everything in run() commits together. If an exception escapes before the commit, the
        // transaction object rolls back.
        SQLite::Transaction tx(db_);
        distributor();
        customers();
        items();
        // The sales lines go in without their indexes, which are built
        // afterwards in one pass each: several times faster.
        std::vector<std::pair<std::string, std::string>> indexes;  // name, CREATE statement
        {
            // Only the indexes with a CREATE statement are read. SQLite's own indexes for UNIQUE
            // or PRIMARY KEY constraints have a NULL sql and cannot be dropped. The enclosing
            // block finalises this statement before the DROPs change the schema it read.
            SQLite::Statement st(db_, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                                      "tbl_name = 'Item_Tracking' AND sql IS NOT NULL");
            while (st.executeStep())
                indexes.emplace_back(st.getColumn(0).getString(), st.getColumn(1).getString());
        }
        for (const auto& index : indexes)
            db_.exec("DROP INDEX \"" + index.first + "\"");
        sales();
        // Each index is recreated from its stored statement, so it returns with the same name and
        // definition.
        for (const auto& index : indexes)
            db_.exec(index.second);
        tx.commit();
    }

private:
    // Every value drawn goes through random_. Adding, removing or reordering a draw anywhere
    // shifts all later values and changes the generated database.
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

    void distributor()
    {
        db_.exec("UPDATE Distributor SET QV_ID = 'QV123456', D_Name = 'Bench Wholesale Co', D_Addr1 = '1 Depot Rd', "
                 "D_City = 'Columbus', D_State = 'OH', D_Zip = '43215', D_Phone = '6145550100'");
    }

    void customers()
    {
        SQLite::Statement st(db_, "INSERT INTO Customer (C_Number, C_Name, C_Address, C_CoName, C_City, C_State, "
                                  "C_Zip, C_StatementAccount, C_ClassOfTrade) VALUES (?,?,?,?,?,?,?,?,?)");
        for (int c = 1; c <= kCustomers; ++c) {
            st.bind(1, c);
            st.bind(2, "Customer " + std::to_string(c));
            st.bind(3, std::to_string(c) + " Main Street");
            // Every third customer gets a suite. For c = 3 this is "Suite 3"; for c = 45 it is
            // "Suite 5".
            st.bind(4, c % 3 == 0 ? "Suite " + std::to_string(c % 40) : std::string());
            st.bind(5, "City " + std::to_string(c % 90));
            st.bind(6, "OH");
            // 10 + c % 89 always has two digits (10 to 98). For c = 100 this gives "45421-1234".
            st.bind(7, "454" + std::to_string(10 + c % 89) + "-1234");
            st.bind(8, c % 10 == 0 ? uniform(1, 50) : 0);
            // For c = 25 the class is "001"; for c = 26, and also for c = 1, it is "002"; every
            // other customer gets "C".
            st.bind(9, c % 25 == 0 ? "001" : c % 25 == 1 ? "002" : "C");
            st.exec();
            st.reset();
        }
    }

    void items()
    {
        SQLite::Statement st(db_, "INSERT INTO Inventory (Item_Number, Project_Identifier, Cig_Promo_Code, Upc_Number, "
                                  "Cig_Upc_Ref, Description, AltDesc, Cig_Sticks, Pack, Size, UnitOunces, Price_Class, "
                                  "MSA_Category_Code, Inventory_Onhand, Inventory_Quarterly) "
                                  "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        SQLite::Statement promo(db_, "INSERT INTO Inventory_Promotion (Item_Number, Promotion, MSA_Promotion_Code, "
                                     "MSA_Component) VALUES (?, ?, ?, ?)");
        SQLite::Statement comp(db_,
                               "INSERT INTO Inventory_Components (Item_Number, Component_Number, Quantity) VALUES (?,?,?)");
        for (int i = 0; i < kItems; ++i) {
            const int number = kFirstItem + i;
            // One draw from 0 to 99 gives the programme mix: 35% QV, 15% ZR, 10% each US, MM and
            // OT, and 20% none.
            const int p = uniform(0, 99);
            const std::string project = p < 35   ? "QV"
                                        : p < 50 ? "ZR"
                                        : p < 60 ? "US"
                                        : p < 70 ? "MM"
                                        : p < 80 ? "OT"
                                                 : "";
            const int r = uniform(0, 99);
            // The code is 2 for 6% of items, 3 for 3%, and 0 for the rest.
            const int code = r < 6 ? 2 : r < 9 ? 3 : 0;
            // Every fourth item made of components is a shipper.
            const bool shipper = code == 3 && number % 4 == 0;
            if (project == "QV")
                qvItems_.push_back(number);
            else
                otherItems_.push_back(number);

            st.bind(1, number);
            st.bind(2, project);
            st.bind(3, code);
            // For item 100001: 70,000,000,000 + 1,000,010 + 1 = 70,001,000,011. The value is bound
            // as a double.
            st.bind(4, static_cast<double>(7'000'000'0000LL + number * 10LL + number % 10));
            st.bind(5, "");
            st.bind(6, "Item " + std::to_string(number) + (code == 3 ? " Assortment" : ""));
            st.bind(7, i % 7 == 0 ? "Alt " + std::to_string(number) : std::string());
            // Only QV items carry sticks and a pack of 10.
            st.bind(8, project == "QV" ? 200 : 0);
            st.bind(9, project == "QV" ? 10 : 1);
            st.bind(10, shipper ? "SHIPPER*" : "KS");
            st.bind(11, i % 4 == 0 ? 1.5 : 0.0);
            st.bind(12, 1 + i % 20);
            st.bind(13, i % 2 == 0 ? "CIG001" : "");
            st.bind(14, chance(0.3) ? 0.0 : static_cast<double>(uniform(1, 500)));
            st.bind(15, chance(0.4) ? 0.0 : static_cast<double>(uniform(1, 500)));
            st.exec();
            st.reset();

            // The 1% draw happens only for code 0 items, because of the short-circuit. This is
            // part of the draw order that fixes the output.
            if (code == 2 || code == 3 || chance(0.01)) {
                promo.bind(1, number);
                promo.bind(2, (shipper ? "Shipper " : "Promotion ") + std::to_string(number));
                // For item 100123 the MSA code is "MP123". Items divisible by three are flagged as
                // components.
                promo.bind(3, "MP" + std::to_string(number % 1000));
                promo.bind(4, number % 3 == 0 ? 1 : 0);
                promo.exec();
                promo.reset();
            }
            // Assortments hold two to four other items; a few plain items
            // carry component rows as well.
            if (code == 3 || (code == 0 && chance(0.005))) {
                const int parts = uniform(2, 4);
                for (int k = 0; k < parts; ++k) {
                    comp.bind(1, number);
                    // Components are drawn from the whole item range. An assortment may therefore
                    // name the same part twice, or itself.
                    comp.bind(2, kFirstItem + uniform(0, kItems - 1));
                    comp.bind(3, static_cast<double>(uniform(1, 3)));
                    comp.exec();
                    comp.reset();
                }
            }
        }
        SQLite::Statement open(db_, "INSERT INTO Inventory_OpenPromo (Item_Number, OpenPromotion) VALUES (?, ?)");
        for (int k = 0; k < kOpenPromos; ++k) {
            open.bind(1, kFirstOpenPromo + k);
            open.bind(2, "Open promotion " + std::to_string(k));
            open.exec();
            open.reset();
        }
        // Each price class's description becomes "Class " followed by its number.
        db_.exec("UPDATE Price_Classes SET Class_Desc = 'Class ' || Price_Class");
    }

    // Half of the lines are of QV items; dates run forward day by day.
    void sales()
    {
        SQLite::Statement st(db_, "INSERT INTO Item_Tracking (C_Number, Promo_Number, Item_Number, Quantity_Shipped, "
                                  "Quantity_Ordered, Invoice_Date, Invoice_Number, Price, Delivery_Code, "
                                  "Credit_ReturnToStock) VALUES (?,?,?,?,?,?,?,?,?,?)");
        // 156 × 7 = 1,092 days, counted back so that the last day is kLastWeekEnding itself.
        const platform::Date firstDay = addDays(kLastWeekEnding, -(kWeeks * 7) + 1);
        std::int64_t invoice = 1;
        // 40,000 / 7 = 5,714 lines a day, with a remainder of 2. The first two days of each week
        // get 5,715 lines, so every week holds exactly 40,000.
        const int perDay = kLinesPerWeek / 7;
        for (int d = 0; d < kWeeks * 7; ++d) {
            const std::string date = iso(platform::DateTime(addDays(firstDay, d)));
            const int lines = perDay + (d % 7 < kLinesPerWeek % 7 ? 1 : 0);
            int customer = uniform(1, kCustomers);
            for (int l = 0; l < lines; ++l) {
                // Every 20 lines start a new invoice for a newly drawn customer. Invoice numbers
                // keep counting across days. A day of 5,714 lines ends with a partial invoice of
                // 14 lines.
                if (l % 20 == 0) {
                    customer = uniform(1, kCustomers);
                    ++invoice;
                }
                const bool qv = chance(0.5);
                const int item = qv ? qvItems_[uniform(0, static_cast<int>(qvItems_.size()) - 1)]
                                    : otherItems_[uniform(0, static_cast<int>(otherItems_.size()) - 1)];
                // About 3% of lines are credits with a negative quantity. The same value is stored
                // as both shipped and ordered.
                const double qty = static_cast<double>(uniform(1, 20)) * (chance(0.03) ? -1 : 1);
                st.bind(1, customer);
                // About 2% of QV lines carry one of the open promotions; every other line carries
                // 0.
                st.bind(2, qv && chance(0.02) ? kFirstOpenPromo + uniform(0, kOpenPromos - 1) : 0);
                st.bind(3, item);
                st.bind(4, qty);
                st.bind(5, qty);
                st.bind(6, date);
                st.bind(7, invoice);
                // The price is drawn in cents, giving 5.00 to 60.00.
                st.bind(8, uniform(500, 6000) / 100.0);
                st.bind(9, "");
                st.bind(10, 0);
                st.exec();
                st.reset();
            }
        }
    }

    SQLite::Database db_;
    std::mt19937 random_{20261211};
    std::vector<int> qvItems_;
    std::vector<int> otherItems_;
};

// The count is atomic because SQLite may call the log callback from any thread that is using a
// connection.
std::atomic<int> autoIndexes{0};

void sqliteLog(void*, int code, const char* message)
{
    // Only automatic-index warnings are counted and echoed; every other log message is ignored.
    if (code == SQLITE_WARNING_AUTOINDEX) {
        ++autoIndexes;
        std::printf("    [%s]\n", message);
    }
}

}  // namespace

// The vector is taken by value, so sorting leaves the caller's copy unchanged. For four values,
// index 2 (the third smallest) is returned.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

Arguments parseArguments(int argc, char** argv)
{
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        // Any other argument becomes the folder, and the last one given wins.
        if (std::strcmp(argv[i], "--regenerate") == 0)
            a.regenerate = true;
        else
            a.folder = argv[i];
    }
    return a;
}

fs::path benchDatabase(const Arguments& args)
{
    const fs::path file = args.folder / "wsdist.db";
    fs::create_directories(args.folder);
    if (args.regenerate || !fs::exists(file)) {
        // Removing a file that is missing is not an error, so a first run and a regeneration take
        // the same path.
        fs::remove(file);
        const auto t0 = Clock::now();
        schema::createDatabase(file, schema::DatabaseKind::Main);
        Generator(file).run();
        std::printf("generated %s in %.1f s\n", file.string().c_str(), seconds(Clock::now() - t0));
    }
    return file;
}

std::int64_t readRows(const fs::path& file, const std::string& sql, const platform::Params& params)
{
    platform::Database db(file);
    platform::Cursor rows(db, sql, params);
    std::int64_t n = 0;
    double sum = 0;
    while (rows.next()) {
        // Each row's fourth column is converted and summed, so every row's values are actually
        // read.
        sum += rows.row().at(3).toDouble();
        ++n;
    }
    // The result depends on the sum, which makes the loop's reads observable. It is -1 only when
    // the sum is exactly 0.5.
    return sum == 0.5 ? -1 : n;  // keeps the reads from being optimised away
}

bool printPlan(platform::Database& db, const std::string& title, const std::string& sql, const platform::Params& p)
{
    std::printf("  %s\n", title.c_str());
    bool fullScan = false;
    for (const auto& row : db.query("EXPLAIN QUERY PLAN " + sql, p)) {
        const std::string detail = row["detail"].textOr("");
        std::printf("    %s\n", detail.c_str());
        // rfind with position 0 is a prefix test. "SCAN t" matches any detail that begins with
        // those characters, such as a scan of a table aliased t.
        fullScan = fullScan || detail.rfind("SCAN t", 0) == 0 || detail.rfind("SCAN Item_Tracking", 0) == 0;
    }
    return fullScan;
}

int runMain(const std::function<void()>& body)
{
    try {
        body();
        return 0;
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "Error %d: %s\n", e.number(), e.description().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}

void watchAutomaticIndexes()
{
    // SQLite accepts SQLITE_CONFIG_LOG only before it is initialised, which is why this call must
    // come before any connection is opened.
    sqlite3_config(SQLITE_CONFIG_LOG, sqliteLog, nullptr);
}

double peakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is the peak resident size. Dividing the kilobytes by 1024 gives MiB.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

int automaticIndexes()
{
    return autoIndexes;
}

void StepTimer::status(std::string_view text)
{
    std::string key(text);
    // Texts beginning with either pass name share one key, for example "UIR 1 Item ...". Each
    // item's time therefore adds to its pass instead of becoming a row of its own.
    for (const char* pass : {"UIR 1 Item", "UIR 2 Item"})
        if (key.rfind(pass, 0) == 0)
            key = std::string(pass) + " ...";
    const auto now = Clock::now();
    // The elapsed time is charged to the previous step, not the new one. The first call only
    // starts the clock.
    if (!current_.empty())
        add(current_, now - since_);
    current_ = key;
    since_ = now;
}

void StepTimer::finish(int runs)
{
    // The empty status closes the last open step. After it no step is current, so time until the
    // next status is not counted.
    status("");
    // Totals are divided by runs. For example, 500 ms accumulated over 5 runs prints as 100.0 ms.
    for (const auto& [name, d] : steps_)
        std::printf("    %-50s %8.1f ms\n", name.c_str(), seconds(d) * 1000 / runs);
}

void StepTimer::add(const std::string& key, Clock::duration d)
{
    // A linear search keeps steps in first-seen order. A repeated key adds to its existing total.
    for (auto& [name, total] : steps_)
        if (name == key) {
            total += d;
            return;
        }
    steps_.emplace_back(key, d);
}

Timing alternate(const std::function<void()>& read, const std::function<void()>& run, int rounds)
{
    std::vector<double> reads;
    std::vector<double> runs;
    // Taken before the first timed call: a vector growing between the calls
    // puts a block of the bench's own wherever the allocator finds room, and
    // whether it lands on the heap's top decides whether the memory a call
    // frees at its end (an open's page cache, some 1.5 MB) is given back to
    // the system, to be faulted in again by the next call, of either side.
    reads.reserve(static_cast<std::size_t>(rounds));
    runs.reserve(static_cast<std::size_t>(rounds));
    // This makes rounds + 1 passes; the values from pass 0 are discarded. Within each pass, read
    // runs before run.
    for (int round = 0; round <= rounds; ++round) {
        auto t0 = Clock::now();
        read();
        const double a = seconds(Clock::now() - t0);
        t0 = Clock::now();
        run();
        const double b = seconds(Clock::now() - t0);
        if (round > 0) {  // the first round warms the page cache
            reads.push_back(a);
            runs.push_back(b);
        }
    }
    // With the default of 9 rounds, each median is the fifth of nine values.
    return Timing{median(reads), median(runs)};
}

Timing compare(const std::string& title, const std::function<void()>& read, const std::function<void()>& run)
{
    const Timing t = alternate(read, run);
    std::printf("%s\n", title.c_str());
    std::printf("  (a) in-process read of the week's rows:  %8.1f ms\n", t.read * 1000);
    std::printf("  (b) the run, extract to finished file:   %8.1f ms\n", t.run * 1000);
    std::printf("  ratio (b)/(a): %.2f (goal: under 3)\n", t.run / t.read);
    return t;
}

}  // namespace bench
