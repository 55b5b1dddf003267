// The item movement report's runs: report files, the selection formulas as
// the report files expect them, and the rows the same selection picks from
// the database with the typed values bound.

#include "common/main_data.h"
#include "msaconv/movement_queries.h"
#include "platform/table_writes.h"

#include <gtest/gtest.h>

namespace {

using msaconv::MovementEntries;
using msaconv::MovementLevel;
using msaconv::MovementVersion;

// Builds entries for 1 to 7 April 2013. Every other field keeps its default, which the formulas
// read as sort range 0 to 999999 with customer, vendor and state All.
MovementEntries week(MovementVersion version)
{
    MovementEntries e;
    e.version = version;
    e.start = "4/1/2013";
    e.end = "4/7/2013";
    return e;
}

// File names do not follow level and flags in one pattern. For example, Customer Totals with
// component and credit gives TracDetC_CR.rpt, and Customer Detail with nys and credit gives
// TracSumC20.rpt, so every mapping is listed.
TEST(MovementQueries, ReportFiles)
{
    using V = MovementVersion;
    using L = MovementLevel;
    struct Case {
        V version;
        L level;
        bool component, nys, credit;
        const char* file;
    };
    // clang-format off
    const Case cases[] = {
        {V::Customer, L::Summary, false, false, false, "TracSumC.rpt"},
        {V::Customer, L::Summary, true, false, false, "TracSumC1.rpt"},
        {V::Customer, L::Detail, false, false, false, "TracDetC.rpt"},
        {V::Customer, L::Totals, true, false, false, "TracTotC1.rpt"},
        {V::Customer, L::Detail, false, true, true, "TracSumC20.rpt"},
        {V::Customer, L::Totals, true, false, true, "TracDetC_CR.rpt"},
        {V::Item, L::Summary, true, false, false, "TracSumI.rpt"},
        {V::Item, L::Detail, false, false, false, "TracDetI.rpt"},
        {V::Item, L::Totals, false, false, false, "TracSumITot.rpt"},
        {V::Item, L::Totals, true, false, false, "TracSumITot1.rpt"},
        {V::VendorSummary, L::Totals, true, false, false, "TracSumV_PCT.rpt"},
        {V::VendorSummary, L::Summary, true, false, false, "TracDetV1.rpt"},
    };
    // clang-format on
    for (const Case& c : cases) {
        MovementEntries e = week(c.version);
        e.level = c.level;
        e.component = c.component;
        e.nys = c.nys;
        e.credit = c.credit;
        EXPECT_EQ(msaconv::movementReportName(e), c.file);
    }
}

TEST(MovementQueries, SelectionFormulas)
{
    struct Case {
        MovementEntries entries;
        std::string recordSelect;
        std::string selectionText;
    };
    // M/D/YYYY entries become zero-padded Date(2013,04,01) terms, and the date clauses always come
    // last.
    const std::string dates =
        " And {Item_Tracking.Invoice_Date}>= Date(2013,04,01) And {Item_Tracking.Invoice_Date}<= Date(2013,04,07)";
    // Takes the entries by value, applies the change and returns the copy, so each case starts
    // from a fresh week().
    auto with = [](MovementEntries e, auto change) {
        change(e);
        return e;
    };
    // clang-format off
    const std::vector<Case> cases{
        {with(week(MovementVersion::Customer), [](auto& e) { e.customer = "1234"; }),
         "{Item_Tracking.C_Number}=1234 And {Inventory.Sequence}>=0 And {Inventory.Sequence}<=999999" + dates,
         "selectionText='Sort Range: 0 to 999999  Customer: 1234  Date Range: 4/1/2013 thru 4/7/2013  Vendor: All "
         "State: All'"},
        {with(week(MovementVersion::Customer), [](auto& e) { e.state = "NY"; e.vendor = "12"; }),
         "{Customer.C_State}='NY' And {Inventory.Primary_Vendor}=12 And {Inventory.Sequence}>=0 And "
         "{Inventory.Sequence}<=999999" + dates,
         "selectionText='Sort Range: 0 to 999999  Customer: All  Date Range: 4/1/2013 thru 4/7/2013  Vendor: 12 "
         "State: NY'"},
        {with(week(MovementVersion::Customer), [](auto& e) { e.customer = "all"; e.state = "O'K"; }),
         "{Customer.C_State}='O''K' And {Inventory.Sequence}>=0 And {Inventory.Sequence}<=999999" + dates,
         "selectionText='Sort Range: 0 to 999999  Customer: all  Date Range: 4/1/2013 thru 4/7/2013  Vendor: All "
         "State: O''K'"},
        {with(week(MovementVersion::Customer), [](auto& e) { e.customer = "0012"; e.state = "NY"; }),
         "{Item_Tracking.C_Number}=12 And {Inventory.Sequence}>=0 And {Inventory.Sequence}<=999999" + dates, ""},
        {with(week(MovementVersion::VendorSummary), [](auto& e) { e.state = " NY"; e.vendor = "12"; }),
         "{Customer.C_State}=' NY' And {Inventory.Sequence}>=0 And {Inventory.Sequence}<=999999" + dates,
         "selectionText='Sort Range: 0 to 999999    Customer: All    Date Range: 4/1/2013 thru 4/7/2013 State:  NY'"},
        {with(week(MovementVersion::Item), [](auto& e) { e.item = "456"; e.state = " NY"; }),
         "{Item_Tracking.Item_Number}=456 And {Customer.C_State}='NY'" + dates,
         "selectionText='Item: 456 Customer: All    Date Range: 4/1/2013 thru 4/7/2013 State:  NY  Vendor: All'"},
        {with(week(MovementVersion::Item), [](auto& e) { e.from = "10"; e.to = "20"; e.customer = "5"; e.vendor = "3"; }),
         "{Inventory.Sequence}>=10 And {Inventory.Sequence}<=20 And {Item_Tracking.C_Number}=5 And "
         "{Inventory.Primary_Vendor}=3" + dates,
         "selectionText='Sort Range: 10 to 20    Customer: 5    Date Range: 4/1/2013 thru 4/7/2013 State: All  "
         "Vendor: 3'"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The cases show the formula rules. Quotes in a state are doubled. "0012" becomes the
        // number 12. A lowercase "all" adds no customer clause but prints as typed. A customer
        // clause drops the state clause. VendorSummary leaves the vendor out. The Item version
        // puts the item clause first, keeps no sort range for an item, and trims the state in the
        // formula but not in the text.
        const auto run = msaconv::movementRun(c.entries);
        EXPECT_EQ(run.recordSelect, c.recordSelect);
        // An empty expected text means only the record selection is checked for that case.
        if (!c.selectionText.empty()) {
            EXPECT_EQ(run.selectionText, c.selectionText);
        }
    }
}

TEST(MovementQueries, ComponentColumnsAndBadDates)
{
    auto e = week(MovementVersion::Customer);
    // Without component the run joins no component table. Ticking component adds a LEFT JOIN,
    // which keeps items that have no components.
    EXPECT_EQ(msaconv::movementRun(e).query.select.find("Inventory_Components"), std::string::npos);
    e.component = true;
    EXPECT_NE(msaconv::movementRun(e).query.from.find("LEFT JOIN Inventory_Components"), std::string::npos);
    // The VendorSummary select carries the component quantity even with component left false.
    EXPECT_NE(msaconv::movementRun(week(MovementVersion::VendorSummary)).query.select.find("Inventory_Components.Quantity"),
              std::string::npos);
    e.start = "13/45/2013";
    // A bad starting date makes the run throw platform::Error instead of producing a formula.
    EXPECT_THROW(msaconv::movementRun(e), platform::Error);
}

// Non-numbers become "All", but "all" and blank-only states stay as typed. Only an empty state
// becomes "All". checkNumber falls back to the default it is given, and entryDateText drops
// leading zeros, so 04/06/2013 becomes 4/6/2013.
TEST(MovementQueries, BoxChecks)
{
    EXPECT_EQ(msaconv::checkNumberOrAll("abc"), "All");
    EXPECT_EQ(msaconv::checkNumberOrAll("all"), "all");
    EXPECT_EQ(msaconv::checkNumberOrAll("1234"), "1234");
    EXPECT_EQ(msaconv::checkState(""), "All");
    EXPECT_EQ(msaconv::checkState("  "), "  ");
    EXPECT_EQ(msaconv::checkNumber("x", "999999"), "999999");
    EXPECT_FALSE(msaconv::parseEntryDate("13/45/2013"));
    EXPECT_EQ(msaconv::entryDateText(*msaconv::parseEntryDate("04/06/2013")), "4/6/2013");
}

// The rows of a run: the formula's selection as bound values.
TEST(MovementQueries, RowsOfTheSelection)
{
    testsupport::MainData data;
    auto& db = *data.db;
    platform::insertRow(db, "Customer", {{"C_Number", 1}, {"C_Name", "A"}, {"C_State", "NY"}});
    platform::insertRow(db, "Customer", {{"C_Number", 2}, {"C_Name", "B"}, {"C_State", "OH"}});
    platform::insertRow(db, "Inventory", {{"Item_Number", 10}, {"Sequence", 5}, {"Primary_Vendor", 3}});
    platform::insertRow(db, "Inventory", {{"Item_Number", 11}, {"Sequence", 50}, {"Primary_Vendor", 4}});
    auto sale = [&](int customer, int item, int day) {
        platform::insertRow(db, "Item_Tracking", {{"C_Number", customer}, {"Item_Number", item},
                                                  {"Quantity_Shipped", 1.0},
                                                  {"Invoice_Date", platform::dates::make(2013, 4, day)}});
    };
    // Of these four sales, the one on 8 April falls after the week, so no case can select more
    // than three rows.
    sale(1, 10, 1);
    sale(1, 11, 7);
    sale(2, 10, 3);
    sale(2, 10, 8);
    // Worked cases: customer 2 with NY still finds its Ohio sale, because a customer clause drops
    // the state clause. VendorSummary ignores vendor 4 and keeps the two sales of item 10
    // (sequence 5 is within 0 to 10). Item 11 is found even though its sequence 50 lies outside
    // the range, because an item clause replaces the range.
    struct Case {
        MovementVersion version;
        std::string customer, state, vendor, from, to, item;
        std::size_t rows;
    };
    // clang-format off
    const std::vector<Case> cases{
        {MovementVersion::Customer, "All", "All", "All", "0", "999999", "0", 3},
        {MovementVersion::Customer, "All", "NY", "All", "0", "999999", "0", 2},
        {MovementVersion::Customer, "2", "NY", "All", "0", "999999", "0", 1},
        {MovementVersion::Customer, "All", "All", "4", "0", "999999", "0", 1},
        {MovementVersion::VendorSummary, "All", "All", "4", "0", "10", "0", 2},
        {MovementVersion::Item, "All", "All", "All", "0", "10", "11", 1},
        {MovementVersion::Item, "All", "All", "All", "0", "10", "0", 2},
        {MovementVersion::Item, "1", "NY", "3", "0", "999999", "0", 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        auto e = week(c.version);
        e.customer = c.customer;
        e.state = c.state;
        e.vendor = c.vendor;
        e.from = c.from;
        e.to = c.to;
        e.item = c.item;
        // selectedRows turns the run into SQL with bound parameters. Only the row count is
        // compared, and the SQL is printed on a failure.
        const auto rows = msaconv::selectedRows(msaconv::movementRun(e));
        EXPECT_EQ(db.query(rows.sql, rows.params).size(), c.rows) << rows.sql;
    }
}

}  // namespace
