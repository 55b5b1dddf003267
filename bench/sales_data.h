/*
 * Generates the benchmarks' sales database into a file that already has the main schema, and reads
 * the benchmarks' command line. ensureSalesDatabase creates the schema and then runs Generator.
 * Generator fills the distributor, customers, items and sales in one transaction, drawing from one
 * fixed-seed random engine, so a rerun with the same standard library yields the same rows.
 * items() sorts item numbers into QV and other lists, and sales() draws from those lists.
 * firstSalesDay and kLastWeekEnding bound the sales dates.
 */
#pragma once
// The main database the benchmarks run on: 2,000 customers, 8,000 items with
// promotions and components, and three years of sales at 40,000 lines a week
// (about 6.2 million Item_Tracking rows), always the same for the same seed.

#include "platform/value.h"
#include "schema/create.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace benchdata {

using platform::dates::addDays;
using platform::dates::iso;

inline constexpr int kCustomers = 2000;
inline constexpr int kItems = 8000;
// 156 weeks of 7 days make 1,092 sales days; at kLinesPerWeek that comes to 6,240,000
// Item_Tracking rows.
inline constexpr int kWeeks = 156;
inline constexpr int kLinesPerWeek = 40000;
inline constexpr int kFirstItem = 100001;
// Open promotions are numbered from 900001, above the item numbers 100001 to 108000, so a
// Promo_Number never equals an item number.
inline constexpr int kFirstOpenPromo = 900001;
inline constexpr int kOpenPromos = 100;

inline const platform::Date kLastWeekEnding = platform::dates::make(2026, 12, 11);

struct Item {
    int number;
    std::string project;
    int promoCode;
};

class Generator {
public:
    // The file is opened without the create flag, so it must already exist with its tables;
    // ensureSalesDatabase creates the schema first.
    explicit Generator(const std::filesystem::path& file) : db_(file.string(), SQLite::OPEN_READWRITE)
    {
        // Turning off the journal and syncs and using a cache of about a gigabyte (a negative
        // cache_size counts kibibytes) speeds up the bulk inserts.
        db_.exec("PRAGMA journal_mode = OFF");
        db_.exec("PRAGMA synchronous = OFF");
        db_.exec("PRAGMA cache_size = -1000000");
    }

    // Step order matters in two ways. Every step draws from the same random engine, so moving or
    // changing one step shifts every value after it. Also, sales() picks items from the lists that
    // items() fills.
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
    // Inclusive at both ends: uniform(1, 3) yields 1, 2 or 3.
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

    void distributor()
    {
        // Updates every existing Distributor row; no row is inserted here.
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
            // Every third customer has a suite; for example, customer 3 gets "Suite 3".
            st.bind(4, c % 3 == 0 ? "Suite " + std::to_string(c % 40) : std::string());
            st.bind(5, "City " + std::to_string(c % 90));
            st.bind(6, "OH");
            // c % 89 runs from 0 to 88, so the middle part is always two digits: customer 1 gets
            // 45411-1234 and customer 88 gets 45498-1234.
            st.bind(7, "454" + std::to_string(10 + c % 89) + "-1234");
            // Every tenth customer gets a statement account from 1 to 50 and the rest get 0; the
            // engine is drawn only for those tenth customers.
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
            // Thresholds on 0 to 99 give about 35% QV, 15% ZR, 10% US, 10% MM and 30% with no
            // project.
            const std::string project = p < 35 ? "QV" : p < 50 ? "ZR" : p < 60 ? "US" : p < 70 ? "MM" : "";
            const int r = uniform(0, 99);
            // About 6% of items get promo code 2, 3% get code 3 (r from 6 to 8), and the rest get
            // 0.
            const int code = r < 6 ? 2 : r < 9 ? 3 : 0;
            items_.push_back({number, project, code});
            if (project == "QV")
                qvItems_.push_back(number);
            else
                otherItems_.push_back(number);

            st.bind(1, number);
            st.bind(2, project);
            st.bind(3, code);
            // Item 100001 gets 70,000,000,000 + 1,000,010 + 1 = 70,001,000,011. Because number %
            // 10 is below 10, distinct item numbers always give distinct UPCs, which are stored as
            // reals.
            st.bind(4, static_cast<double>(7'000'000'0000LL + number * 10LL + number % 10));
            st.bind(5, "");
            st.bind(6, "Item " + std::to_string(number) + (code == 3 ? " Assortment" : ""));
            st.bind(7, i % 7 == 0 ? "Alt " + std::to_string(number) : std::string());
            // Only QV items carry sticks (200) and packs of 10; all other items get 0 and 1.
            st.bind(8, project == "QV" ? 200 : 0);
            st.bind(9, project == "QV" ? 10 : 1);
            st.bind(10, "KS");
            st.bind(11, i % 4 == 0 ? 1.5 : 0.0);
            st.bind(12, 1 + i % 20);
            st.bind(13, i % 2 == 0 ? "CIG001" : "");
            // About 30% of items have nothing on hand and the others 1 to 500; the next binding
            // leaves about 40% of quarterly figures at zero.
            st.bind(14, chance(0.3) ? 0.0 : static_cast<double>(uniform(1, 500)));
            st.bind(15, chance(0.4) ? 0.0 : static_cast<double>(uniform(1, 500)));
            st.exec();
            st.reset();

            // Every code-2 and code-3 item gets a promotion row, and about 1% of the rest do;
            // chance() is drawn only for code 0, because || stops at the first true operand.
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
                    // Components are drawn from the whole item range, so one may be a non-QV item,
                    // an item inserted later, or the assortment itself.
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
        // Each price class's description is built from its own number; for example, class 7
        // becomes "Class 7".
        db_.exec("UPDATE Price_Classes SET Class_Desc = 'Class ' || Price_Class");
    }

    // Half of the lines are of QV items; dates run forward day by day.
    void sales()
    {
        SQLite::Statement st(db_, "INSERT INTO Item_Tracking (C_Number, Promo_Number, Item_Number, Quantity_Shipped, "
                                  "Quantity_Ordered, Invoice_Date, Invoice_Number, Price, Delivery_Code, "
                                  "Credit_ReturnToStock) VALUES (?,?,?,?,?,?,?,?,?,?)");
        // The first day is 1,091 days before the last, so day d = 1,091 falls on kLastWeekEnding;
        // firstSalesDay repeats this computation and must stay equal to it.
        const platform::Date firstDay = addDays(kLastWeekEnding, -(kWeeks * 7) + 1);
        std::int64_t invoice = 1;
        const int perDay = kLinesPerWeek / 7;
        for (int d = 0; d < kWeeks * 7; ++d) {
            const std::string date = iso(platform::DateTime(addDays(firstDay, d)));
            // 40,000 / 7 = 5,714 remainder 2. Days with d % 7 of 0 or 1 get 5,715 lines and the
            // other five get 5,714, which makes exactly 40,000 per week.
            const int lines = perDay + (d % 7 < kLinesPerWeek % 7 ? 1 : 0);
            int customer = uniform(1, kCustomers);
            for (int l = 0; l < lines; ++l) {
                // Every 20 lines start a new invoice for a newly drawn customer; invoice numbers
                // start at 2 because the counter is raised before its first use.
                if (l % 20 == 0) {
                    customer = uniform(1, kCustomers);
                    ++invoice;
                }
                // This 50% draw is per line and independent of the 35% QV share of items, so each
                // QV item sells more often than each other item.
                const bool qv = chance(0.5);
                const int item = qv ? qvItems_[uniform(0, static_cast<int>(qvItems_.size()) - 1)]
                                    : otherItems_[uniform(0, static_cast<int>(otherItems_.size()) - 1)];
                // About 3% of lines are returns with a negative quantity; the ordered quantity
                // always equals the shipped quantity.
                const double qty = static_cast<double>(uniform(1, 20)) * (chance(0.03) ? -1 : 1);
                st.bind(1, customer);
                // About 2% of QV lines carry one of the open promotions and every other line gets
                // 0; the chance is drawn only for QV lines.
                st.bind(2, qv && chance(0.02) ? kFirstOpenPromo + uniform(0, kOpenPromos - 1) : 0);
                st.bind(3, item);
                st.bind(4, qty);
                st.bind(5, qty);
                st.bind(6, date);
                st.bind(7, invoice);
                // Prices are whole cents from 5.00 to 60.00.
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

// A benchmark's command line: [data folder] [--regenerate].
struct Options {
    std::filesystem::path folder;
    bool regenerate = false;
};

// Every argument other than --regenerate replaces the folder, so the last one wins; with none, the
// folder stays defaultFolder.
inline Options options(int argc, char** argv, const char* defaultFolder)
{
    Options o{defaultFolder};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--regenerate") == 0)
            o.regenerate = true;
        else
            o.folder = argv[i];
    }
    return o;
}

// Generates the database at `file` when it is not there or `regenerate`
// asks for a new one; the folder is created as needed.
inline void ensureSalesDatabase(const std::filesystem::path& file, bool regenerate)
{
    std::filesystem::create_directories(file.parent_path());
    if (!regenerate && std::filesystem::exists(file))
        return;
    // Removing the file first makes a regeneration start from nothing; std::filesystem::remove
    // returns false without error when no file is there.
    std::filesystem::remove(file);
    const auto t0 = std::chrono::steady_clock::now();
    schema::createDatabase(file, schema::DatabaseKind::Main);
    // This runs after the schema exists, because the Generator constructor opens the file without
    // creating it.
    Generator(file).run();
    std::printf("generated %s in %.1f s\n", file.string().c_str(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
}

// The first day of the generated sales.
inline platform::Date firstSalesDay() { return addDays(kLastWeekEnding, -(kWeeks * 7) + 1); }

}  // namespace benchdata
