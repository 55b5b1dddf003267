// The weekly QV run on a main database of realistic size: 2,000 customers,
// 8,000 items with promotions and components, three years of sales at
// 40,000 lines a week (about 6.2 million Item_Tracking rows).
//
// Measures (a) the bare selection of one week's sales lines of the QV
// programme and (b) the whole QV run from the extract to the finished file,
// and prints both with their ratio and the query plans of the statements
// that read Item_Tracking.
//
//   bench_qv_run [data folder] [--regenerate]
//
// The database is generated once into the data folder (default
// ./qv_bench_data) and reused by later runs.

#include "mfrfiles/weekly_extract.h"
#include "mfrfiles/weekly_run.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/progress.h"
#include "schema/create.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using platform::dates::addDays;
using platform::dates::iso;

constexpr int kCustomers = 2000;
constexpr int kItems = 8000;
constexpr int kWeeks = 156;
constexpr int kLinesPerWeek = 40000;
constexpr int kFirstItem = 100001;
constexpr int kFirstOpenPromo = 900001;
constexpr int kOpenPromos = 100;

const platform::Date kLastWeekEnding = platform::dates::make(2026, 12, 11);

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

struct Item {
    int number;
    std::string project;
    int promoCode;
};

class Generator {
public:
    explicit Generator(const fs::path& file) : db_(file.string(), SQLite::OPEN_READWRITE)
    {
        db_.exec("PRAGMA journal_mode = OFF");
        db_.exec("PRAGMA synchronous = OFF");
        db_.exec("PRAGMA cache_size = -1000000");
    }

    void run()
    {
        SQLite::Transaction tx(db_);
        distributor();
        customers();
        items();
        sales();
        tx.commit();
    }

private:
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
            st.bind(4, c % 3 == 0 ? "Suite " + std::to_string(c % 40) : std::string());
            st.bind(5, "City " + std::to_string(c % 90));
            st.bind(6, "OH");
            st.bind(7, "454" + std::to_string(10 + c % 89) + "-1234");
            st.bind(8, c % 10 == 0 ? uniform(1, 50) : 0);
            st.bind(9, "C");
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
        SQLite::Statement promo(db_, "INSERT INTO Inventory_Promotion (Item_Number, Promotion) VALUES (?, ?)");
        SQLite::Statement comp(db_,
                               "INSERT INTO Inventory_Components (Item_Number, Component_Number, Quantity) VALUES (?,?,?)");
        for (int i = 0; i < kItems; ++i) {
            const int number = kFirstItem + i;
            const int p = uniform(0, 99);
            const std::string project = p < 35 ? "QV" : p < 50 ? "ZR" : p < 60 ? "US" : p < 70 ? "MM" : "";
            const int r = uniform(0, 99);
            const int code = r < 6 ? 2 : r < 9 ? 3 : 0;
            items_.push_back({number, project, code});
            if (project == "QV")
                qvItems_.push_back(number);
            else
                otherItems_.push_back(number);

            st.bind(1, number);
            st.bind(2, project);
            st.bind(3, code);
            st.bind(4, static_cast<double>(7'000'000'0000LL + number * 10LL + number % 10));
            st.bind(5, "");
            st.bind(6, "Item " + std::to_string(number) + (code == 3 ? " Assortment" : ""));
            st.bind(7, i % 7 == 0 ? "Alt " + std::to_string(number) : std::string());
            st.bind(8, project == "QV" ? 200 : 0);
            st.bind(9, project == "QV" ? 10 : 1);
            st.bind(10, "KS");
            st.bind(11, i % 4 == 0 ? 1.5 : 0.0);
            st.bind(12, 1 + i % 20);
            st.bind(13, i % 2 == 0 ? "CIG001" : "");
            st.bind(14, chance(0.3) ? 0.0 : static_cast<double>(uniform(1, 500)));
            st.bind(15, chance(0.4) ? 0.0 : static_cast<double>(uniform(1, 500)));
            st.exec();
            st.reset();

            if (code == 2 || code == 3 || chance(0.01)) {
                promo.bind(1, number);
                promo.bind(2, "Promotion " + std::to_string(number));
                promo.exec();
                promo.reset();
            }
            // Assortments hold two to four other items; a few plain items
            // carry component rows as well.
            if (code == 3 || (code == 0 && chance(0.005))) {
                const int parts = uniform(2, 4);
                for (int k = 0; k < parts; ++k) {
                    comp.bind(1, number);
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
        db_.exec("UPDATE Price_Classes SET Class_Desc = 'Class ' || Price_Class");
    }

    // Half of the lines are of QV items; dates run forward day by day.
    void sales()
    {
        SQLite::Statement st(db_, "INSERT INTO Item_Tracking (C_Number, Promo_Number, Item_Number, Quantity_Shipped, "
                                  "Quantity_Ordered, Invoice_Date, Invoice_Number, Price, Delivery_Code, "
                                  "Credit_ReturnToStock) VALUES (?,?,?,?,?,?,?,?,?,?)");
        const platform::Date firstDay = addDays(kLastWeekEnding, -(kWeeks * 7) + 1);
        std::int64_t invoice = 1;
        const int perDay = kLinesPerWeek / 7;
        for (int d = 0; d < kWeeks * 7; ++d) {
            const std::string date = iso(platform::DateTime(addDays(firstDay, d)));
            const int lines = perDay + (d % 7 < kLinesPerWeek % 7 ? 1 : 0);
            int customer = uniform(1, kCustomers);
            for (int l = 0; l < lines; ++l) {
                if (l % 20 == 0) {
                    customer = uniform(1, kCustomers);
                    ++invoice;
                }
                const bool qv = chance(0.5);
                const int item = qv ? qvItems_[uniform(0, static_cast<int>(qvItems_.size()) - 1)]
                                    : otherItems_[uniform(0, static_cast<int>(otherItems_.size()) - 1)];
                const double qty = static_cast<double>(uniform(1, 20)) * (chance(0.03) ? -1 : 1);
                st.bind(1, customer);
                st.bind(2, qv && chance(0.02) ? kFirstOpenPromo + uniform(0, kOpenPromos - 1) : 0);
                st.bind(3, item);
                st.bind(4, qty);
                st.bind(5, qty);
                st.bind(6, date);
                st.bind(7, invoice);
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
    std::vector<Item> items_;
    std::vector<int> qvItems_;
    std::vector<int> otherItems_;
};

std::int64_t bareSelect(const fs::path& file, const mfrfiles::ExtractRequest& request)
{
    platform::Database db(file);
    const mfrfiles::SalesQuery q = mfrfiles::weekSalesQuery(request);
    platform::Cursor rows(db, q.sql, q.params);
    std::int64_t n = 0;
    double sum = 0;
    while (rows.next()) {
        sum += rows.row().at(3).toDouble();
        ++n;
    }
    return sum == 0.5 ? -1 : n;  // keeps the reads from being optimised away
}

bool printPlan(platform::Database& db, const std::string& title, const std::string& sql, const platform::Params& p)
{
    std::printf("  %s\n", title.c_str());
    bool fullScan = false;
    for (const auto& row : db.query("EXPLAIN QUERY PLAN " + sql, p)) {
        const std::string detail = row["detail"].textOr("");
        std::printf("    %s\n", detail.c_str());
        fullScan = fullScan || detail.rfind("SCAN t", 0) == 0 || detail.rfind("SCAN Item_Tracking", 0) == 0;
    }
    return fullScan;
}

// Time spent after each status text of the run until the next one; the
// per-item texts of the two unit passes count under their pass.
class StepTimer : public platform::Progress {
public:
    void status(std::string_view text) override
    {
        std::string key(text);
        if (key.rfind("UIR 1 Item", 0) == 0)
            key = "UIR 1 Item ...";
        else if (key.rfind("UIR 2 Item", 0) == 0)
            key = "UIR 2 Item ...";
        const auto now = Clock::now();
        if (!current_.empty())
            add(current_, now - since_);
        current_ = key;
        since_ = now;
    }
    void finish()
    {
        status("");
        for (const auto& [name, d] : steps_)
            std::printf("    %-50s %8.1f ms\n", name.c_str(), seconds(d) * 1000);
    }
    void log(std::string_view) override {}
    void step(std::int64_t, std::int64_t) override {}

private:
    void add(const std::string& key, Clock::duration d)
    {
        for (auto& [name, total] : steps_)
            if (name == key) {
                total += d;
                return;
            }
        steps_.emplace_back(key, d);
    }
    std::vector<std::pair<std::string, Clock::duration>> steps_;
    std::string current_;
    Clock::time_point since_;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    fs::path folder = "qv_bench_data";
    bool regenerate = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--regenerate") == 0)
            regenerate = true;
        else
            folder = argv[i];
    }
    const fs::path file = folder / "wsdist.db";
    const fs::path output = folder / "out";

    try {
        fs::create_directories(output);
        if (regenerate || !fs::exists(file)) {
            fs::remove(file);
            const auto t0 = Clock::now();
            schema::createDatabase(file, schema::DatabaseKind::Main);
            Generator(file).run();
            std::printf("generated %s in %.1f s\n", file.string().c_str(), seconds(Clock::now() - t0));
        }

        platform::ScriptedMessages messages;  // answers OK to the week's confirmation
        const mfrfiles::ExtractRequest request{"QV", addDays(kLastWeekEnding, -6), kLastWeekEnding, false};
        {
            platform::Database db(file);
            std::printf("Item_Tracking rows: %lld\n",
                        static_cast<long long>(db.scalar("SELECT COUNT(*) FROM Item_Tracking").toInt64()));
            std::printf("query plans:\n");
            const mfrfiles::SalesQuery q = mfrfiles::weekSalesQuery(request);
            const bool scan = printPlan(db, "week's QV sales lines", q.sql, q.params);
            std::printf("full scan of Item_Tracking: %s\n", scan ? "YES" : "no");
        }

        std::vector<double> selects;
        std::vector<double> runs;
        std::int64_t lines = 0;
        mfrfiles::ProgrammeRun run;
        for (int round = 0; round < 6; ++round) {
            auto t0 = Clock::now();
            lines = bareSelect(file, request);
            const double select = seconds(Clock::now() - t0);

            run = mfrfiles::ProgrammeRun{};
            run.endDate = kLastWeekEnding;
            run.strProgram = "Vornak";
            mfrfiles::WeeklyRunContext ctx{file, output, platform::nullProgress(), {}};
            t0 = Clock::now();
            mfrfiles::processQV(run, "QV", ctx);
            const double whole = seconds(Clock::now() - t0);
            if (round > 0) {  // the first round warms the page cache
                selects.push_back(select);
                runs.push_back(whole);
            }
        }

        {
            std::printf("steps of one run:\n");
            StepTimer steps;
            run = mfrfiles::ProgrammeRun{};
            run.endDate = kLastWeekEnding;
            run.strProgram = "Vornak";
            mfrfiles::processQV(run, "QV", mfrfiles::WeeklyRunContext{file, output, steps, {}});
            steps.finish();
        }

        const double a = median(selects);
        const double b = median(runs);
        std::printf("week ending %s: %lld QV sales lines; file %s with %lld UIR, %lld ROI, %d PCH records\n",
                    platform::dates::mdyyyy(kLastWeekEnding).c_str(), static_cast<long long>(lines),
                    run.strShortFileName.c_str(), static_cast<long long>(run.ttlUIR),
                    static_cast<long long>(run.ttlROI), run.ttlPCH);
        std::printf("(a) bare SELECT of the week's QV sales lines: %8.1f ms\n", a * 1000);
        std::printf("(b) QV run, extract to finished file:        %8.1f ms\n", b * 1000);
        std::printf("ratio (b)/(a): %.2f (goal: at most 3)\n", b / a);
        return 0;
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "Error %d: %s\n", e.number(), e.description().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
