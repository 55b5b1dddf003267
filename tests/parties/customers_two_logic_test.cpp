// The logic behind the sales history, authorized items, selection range and
// label screens, without a window.

#include "parties/authorized_items.h"
#include "parties/customer_labels.h"
#include "parties/sales_history.h"
#include "parties/selection_ranges.h"

#include "parties_fixture.h"
#include "platform/clock.h"
#include "platform/display_format.h"
#include "platform/report.h"
#include "schema/customer_tables.h"
#include "shell/format_routines.h"

#include <gtest/gtest.h>

using namespace partytests;
using platform::Currency;

namespace {

// Dereferences the parse result without a check, so it is only given texts that parse.
Currency money(const char* text) { return *Currency::parse(text); }

struct History : PartiesData {
    History()
    {
        // The fixture's customer call gives customer 7 its sales history rows, which setCustomer
        // then fills. Category 1 is named "Cigarettes".
        customer(7);
        platform::updateRows(*db, "Sales_Categories", {{"Category_Desc", "Cigarettes"}},
                             platform::Criteria("Sales_Category", platform::CompareOp::Eq, 1));
        setCustomer(1, "100.00", "60.00");  // profit 40 %
        setCustomer(2, "0", "0");           // no sales
        setCustomer(3, "50.00", "75.00");   // a loss
        setCustomer(4, "80.00", "80.00");   // even
        // A category without a Sales_Categories row is not listed.
        platform::insertRow(*db, "Cust_Sales_History", {{"C_Number", 7}, {"Sales_Category", 13}, {"Sales_MTD", money("9")}});
    }
    // Updates the existing history row for customer 7 and the given category. A missing row is not
    // created.
    void setCustomer(int category, const char* sales, const char* cost)
    {
        platform::updateRows(*db, "Cust_Sales_History", {{"Sales_MTD", money(sales)}, {"Cost_MTD", money(cost)}},
                             platform::Criteria({{"C_Number", platform::CompareOp::Eq, 7},
                                                 {"Sales_Category", platform::CompareOp::Eq, category}}));
    }
};

TEST(SalesHistory, TheProfitPercentageIsNeverNegativeAndMissingCategoriesAreLeftOut)
{
    History t;
    // Customer 7 is passed as the query parameter, and salesPeriodTypes tells the query the types
    // of its columns.
    const auto rows = t.db->query(parties::customerPeriodQuery(parties::SalesPeriod::MonthToDate), {7},
                                  parties::salesPeriodTypes());
    ASSERT_EQ(rows.size(), 12u) << "the twelve categories with a description row; category 13 left out";
    struct Case {
        std::size_t row;
        const char* profit;
        const char* percent;
    };
    // Row i is category i+1. Sales 100 at cost 60 gives a profit of $40.00, or 40.00%. A loss of
    // 25 shows as ($25.00), yet the percentage stays at 0.00%. No sales and even sales both give
    // 0.00%.
    for (const Case& c : {Case{0, "$40.00", "40.00%"}, Case{1, "", "0.00%"}, Case{2, "($25.00)", "0.00%"},
                          Case{3, "$0.00", "0.00%"}}) {
        SCOPED_TRACE(c.row);
        // An empty expected profit means that row's profit is not checked.
        if (*c.profit) {
            EXPECT_EQ(platform::formatValue(rows[c.row]["Expr1"], platform::DisplayFormat::Currency), c.profit);
        }
        EXPECT_EQ(platform::formatValue(rows[c.row]["Expr2"], platform::DisplayFormat::Percent2), c.percent);
    }
    EXPECT_EQ(rows[0]["Category_Desc"].toText(), "Cigarettes");
    EXPECT_TRUE(t.db->query(parties::customerPeriodQuery(parties::SalesPeriod::YearToDate), {8}).empty())
        << "a customer without history rows lists nothing";
    // The week-to-date period has no query and throws.
    EXPECT_THROW(parties::customerPeriodQuery(parties::SalesPeriod::WeekToDate), std::invalid_argument);
}

TEST(SalesHistory, RatesShowAsPercentagesAndAreTypedAsFractions)
{
    EXPECT_EQ(platform::formatValue(platform::Value(0.025), platform::DisplayFormat::Percent2), "2.50%");
    // Text is read as a fraction whether it is typed as ".025" or as "2.5%".
    EXPECT_DOUBLE_EQ(platform::parseDisplayText(".025", platform::DisplayFormat::Percent2).toDouble(), 0.025);
    EXPECT_DOUBLE_EQ(platform::parseDisplayText("2.5%", platform::DisplayFormat::Percent2).toDouble(), 0.025);
}

struct Authorized : PartiesData {
    Authorized()
    {
        // Item 20 is authorized for both customers, which lets the test check that deleting for
        // one leaves the other's row.
        customer(1);
        customer(2);
        for (int item : {10, 20, 30})
            platform::insertRow(*db, "Inventory", {{"Item_Number", item}, {"Description", "Item " + std::to_string(item)}});
        platform::insertRow(*db, "Cust_Authorized", {{"C_Number", 1}, {"Item_Number", 20}});
        platform::insertRow(*db, "Cust_Authorized", {{"C_Number", 2}, {"Item_Number", 20}});
    }
};

TEST(AuthorizedItems, AddingSkipsItemsAlreadyListedAndDeletingTouchesOnlyThisCustomer)
{
    Authorized t;
    // The customer is given as typed text. Items already on the list are skipped rather than
    // doubled, and the others are added in the order given.
    const auto add = parties::addAuthorizedItems(*t.db, "1", {Value(30), Value(20), Value(10)});
    EXPECT_FALSE(add.refusal);
    EXPECT_EQ(add.added, (std::vector<std::int32_t>{30, 10}));
    EXPECT_EQ(add.skipped, (std::vector<std::int32_t>{20}));
    // The list comes back in item-number order, whatever order the items were added in.
    EXPECT_EQ(parties::authorizedItems(*t.db, 1), (std::vector<std::int32_t>{10, 20, 30}));

    // Returns the number of rows deleted, here 2.
    EXPECT_EQ(parties::deleteAuthorizedItems(*t.db, 1, {Value(20), Value(30)}), 2);
    EXPECT_EQ(parties::authorizedItems(*t.db, 1), (std::vector<std::int32_t>{10}));
    EXPECT_EQ(parties::authorizedItems(*t.db, 2), (std::vector<std::int32_t>{20})) << "another customer's row stays";
}

TEST(AuthorizedItems, AMissingCustomerOrItemIsRefusedAndNothingIsAdded)
{
    Authorized t;
    struct Case {
        const char* customer;
        std::vector<Value> items;
        const char* message;
    };
    // Any missing part refuses the whole add: in the last case item 10 exists, yet it is not added
    // because item 99 does not.
    for (const Case& c : {Case{"", {Value(10)}, "No customer is shown: there is no list of authorized items to change."},
                          Case{"9", {Value(10)}, "Customer 9 does not exist."},
                          Case{"1", {Value(10), Value(99)}, "Item 99 does not exist; no item was added."}}) {
        SCOPED_TRACE(c.message);
        const auto add = parties::addAuthorizedItems(*t.db, c.customer, c.items);
        ASSERT_TRUE(add.refusal);
        EXPECT_EQ(add.refusal->text, c.message);
        EXPECT_TRUE(add.added.empty());
        EXPECT_EQ(parties::authorizedItems(*t.db, 1), (std::vector<std::int32_t>{20})) << "item 10 was not kept";
    }
}

TEST(AuthorizedItems, BothListsFollowTheChosenOrderAndItemsNoLongerStockedAreNotListed)
{
    Authorized t;
    // Item 30 gets sort sequence 1 and the name "Zinc", so it comes last by name in both lists
    // below.
    platform::updateRows(*t.db, "Inventory", {{"Sequence", 1}, {"Description", "Zinc"}},
                         platform::Criteria("Item_Number", platform::CompareOp::Eq, 30));
    parties::addAuthorizedItems(*t.db, "1", {Value(10), Value(30)});
    // Item 77 is authorized but has no Inventory row, so neither list shows it.
    platform::insertRow(*t.db, "Cust_Authorized", {{"C_Number", 1}, {"Item_Number", 77}});
    const auto items = [&](const std::string& sql, const platform::Params& p) {
        std::vector<std::int64_t> out;
        for (const auto& row : t.db->query(sql, p))
            out.push_back(row["Item_Number"].toInt64());
        return out;
    };
    using parties::AuthorizedOrder;
    EXPECT_EQ(items(parties::authorizedListQuery(AuthorizedOrder::SortNumber), {1}), (std::vector<std::int64_t>{10, 20, 30}));
    EXPECT_EQ(items(parties::authorizedListQuery(AuthorizedOrder::Alphabetic), {1}), (std::vector<std::int64_t>{10, 20, 30}));
    // With sequences 5, 3 and 1 on items 10, 20 and 30, the sort-number order becomes 30, 20, 10,
    // while the alphabetic order stays 10, 20, 30.
    platform::updateRows(*t.db, "Inventory", {{"Sequence", 5}}, platform::Criteria("Item_Number", platform::CompareOp::Eq, 10));
    platform::updateRows(*t.db, "Inventory", {{"Sequence", 3}}, platform::Criteria("Item_Number", platform::CompareOp::Eq, 20));
    EXPECT_EQ(items(parties::authorizedListQuery(AuthorizedOrder::SortNumber), {1}), (std::vector<std::int64_t>{30, 20, 10}));
    EXPECT_EQ(items(parties::itemSelectionQuery(AuthorizedOrder::SortNumber), {}), (std::vector<std::int64_t>{30, 20, 10}));
    EXPECT_EQ(items(parties::itemSelectionQuery(AuthorizedOrder::Alphabetic), {}), (std::vector<std::int64_t>{10, 20, 30}));
}

TEST(SelectionRanges, DefaultsKeysAndDates)
{
    // The fixed clock makes today's date the default end of the date range.
    platform::FixedClock clock(platform::DateTime(platform::dates::make(2026, 12, 5)));
    platform::ClockScope clockScope{clock};
    const auto defaults = parties::defaultRanges();
    using parties::SelectionRange;
    EXPECT_EQ(defaults.fromOf(SelectionRange::Date), "1/1/1900");
    EXPECT_EQ(defaults.toOf(SelectionRange::Date), "12/5/2026");
    EXPECT_EQ(defaults.toOf(SelectionRange::Customer), "999999");
    EXPECT_EQ(defaults.toOf(SelectionRange::Salesperson), "30");
    EXPECT_EQ(defaults.toOf(SelectionRange::Category), "12");
    EXPECT_EQ(defaults.toOf(SelectionRange::Class), "99");

    int beeps = 0;
    shell::setBeepHandler([&] { ++beeps; });
    // Digits and backspace (8) pass through. Any other key becomes 0 and beeps, so '.' and 'a'
    // account for the two beeps.
    EXPECT_EQ(parties::filterRangeKey('7'), '7');
    EXPECT_EQ(parties::filterRangeKey(8), 8);
    EXPECT_EQ(parties::filterRangeKey('.'), 0) << "unlike the shared number filter";
    EXPECT_EQ(parties::filterRangeKey('a'), 0);
    EXPECT_EQ(beeps, 2);
    shell::setBeepHandler({});

    // The flag picks the starting-date or ending-date message. A two-digit year is read in the
    // 2000s, and a time is kept when one is typed.
    EXPECT_EQ(parties::checkDateBox("12-05-26", true).text, "12/5/2026");
    EXPECT_EQ(parties::checkDateBox("12/5/2026 14:30", false).text, "12/5/2026 2:30:00 PM");
    const auto empty = parties::checkDateBox("", true);
    ASSERT_TRUE(empty.refusal);
    EXPECT_EQ(empty.refusal->text, "Starting date entered is not a valid date! Please re-enter");
    EXPECT_EQ(empty.refusal->title, "Invalid Date Entered");
    EXPECT_EQ(parties::checkDateBox("13/45/2026", false).refusal->text,
              "Ending date entered is not a valid date! Please re-enter");
}

TEST(CustomerLabels, TheRequestNamesTheCatalogueFileAndSelectsTheCustomerAsABoundNumber)
{
    const std::filesystem::path data = "/data";
    // The first argument is the catalogue's report file for the labels, the third is the picked
    // customer as typed, and the last is the data folder.
    const auto all = parties::labelPrint(Value("c_label.rpt"), parties::LabelChoice::AllCustomers, "42", data);
    ASSERT_TRUE(all.request);
    EXPECT_EQ(all.request->reportName(), "c_label.rpt");
    EXPECT_TRUE(all.request->selection.empty()) << "every customer, whatever was picked before";

    const auto one = parties::labelPrint(Value("c_label.rpt"), parties::LabelChoice::SingleCustomer, "42", data);
    ASSERT_TRUE(one.request);
    ASSERT_EQ(one.request->selection.size(), 1u);
    EXPECT_EQ(one.request->selection[0],
              (platform::ReportCondition{{"customer", "c_number"}, platform::CompareOp::Eq, Value(42)}));

    // Each of these picks is refused and no request is made: an empty pick, a pick that is not
    // just a number, and a seven-digit number.
    for (const char* picked : {"", "42 or 1=1", "1234567"}) {
        SCOPED_TRACE(picked);
        const auto refused = parties::labelPrint(Value("c_label.rpt"), parties::LabelChoice::SingleCustomer, picked, data);
        EXPECT_FALSE(refused.request);
        ASSERT_TRUE(refused.refusal);
    }
    // A null catalogue value means no report file is named, and the user gets the catalogue
    // message.
    EXPECT_EQ(parties::labelPrint(Value::null(), parties::LabelChoice::AllCustomers, "", data).refusal->text,
              "The report catalogue names no report for \"Customer Labels\".");
}

}  // namespace
