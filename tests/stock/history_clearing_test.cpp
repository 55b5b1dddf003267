// The week, month and year clearings of the sales histories.

#include "stock_fixture.h"

#include "common/error_number.h"
#include "stock/history_clearing.h"

#include <gtest/gtest.h>

namespace {

using namespace stocktests;
using stock::HistoryPeriod;

class ClearingTest : public ::testing::Test {
protected:
    ClearingTest()
    {
        data.item(1, "Plain", 1, 1, 40);
        Fields history{{"Item_Number", 1}, {"Units_YTD", 500.0}, {"Units_Last_Year", 1.0},
                       {"Sales_MTD", 10.0},  {"Cost_MTD", 8.0},    {"Sales_YTD", 100.0},
                       {"Cost_YTD", 80.0},   {"Month_Begin", 7.0}, {"Month_Sales", 3.0},
                       {"Month_Returns", 1.0}, {"Month_Receipts", 2.0}, {"Month_Adjustments", 4.0}};
        // Week names are zero-padded below 10: Week01..Week09, then Week10..Week12.
        for (int w = 1; w <= 12; ++w)
            history.emplace_back((w < 10 ? "Week0" : "Week") + std::to_string(w), Value(static_cast<double>(w)));
        data.add("Inventory_History", history);
        // Field 0 is `Item_Number`, so the copy keeps every other value of item 1's row.
        history[0].second = 2;  // a history row whose item is gone
        data.add("Inventory_History", history);
        const Fields money{{"Sales_WTD", 5.0}, {"Cost_WTD", 4.0}, {"Sales_MTD", 50.0},
                           {"Cost_MTD", 40.0}, {"Sales_YTD", 500.0}, {"Cost_YTD", 400.0}};
        platform::updateRows(*data.db, "Salesman_Sales_History", money);
        // The customer history gets only the month and year pairs, skipping the two week-to-date
        // fields. A separate customer-9 row is added.
        platform::updateRows(*data.db, "Cust_Sales_History", {money.begin() + 2, money.end()});
        data.add("Cust_Sales_History", {{"C_Number", 9}, {"Sales_Category", 1}, {"Sales_MTD", 50.0},
                                        {"Sales_YTD", 500.0}});
        platform::updateRows(*data.db, "TaxRates", {{"TaxMTD", 6.0}, {"TaxYTD", 60.0}});
    }

    // The field name is pasted into the SQL text; only the item is bound.
    double history(int item, const std::string& field)
    {
        return data.db->scalar("SELECT " + field + " FROM Inventory_History WHERE Item_Number = ?", {item})
            .toDouble();
    }
    // Rows of the table whose field is not `value`.
    std::int64_t otherThan(const std::string& table, const std::string& field, double value)
    {
        // The value is bound as `Currency`, so a result of 0 means every row of the table holds
        // exactly `value`.
        return data.db
            ->scalar("SELECT COUNT(*) FROM " + table + " WHERE " + field + " <> ?", {Value(platform::Currency::fromDouble(value))})
            .toInt64();
    }

    StockData data;
};

// Each week moves up one, so Week02 takes the old Week01 (1) and Week12 the old Week11 (11).
// Week01 is cleared, and the row without an item shifts too. Week-to-date money is zeroed, but
// month-to-date is not.
TEST_F(ClearingTest, AWeekShiftsTheWeeksAndClearsTheWeekToDate)
{
    stock::clearHistory(*data.db, HistoryPeriod::Week);
    EXPECT_EQ(history(1, "Week01"), 0);
    EXPECT_EQ(history(1, "Week02"), 1);
    EXPECT_EQ(history(1, "Week03"), 2);
    EXPECT_EQ(history(1, "Week12"), 11);
    EXPECT_EQ(history(2, "Week02"), 1);
    EXPECT_EQ(otherThan("Salesman_Sales_History", "Sales_WTD", 0), 0);
    EXPECT_EQ(otherThan("Salesman_Sales_History", "Cost_WTD", 0), 0);
    EXPECT_EQ(otherThan("Salesman_Sales_History", "Sales_MTD", 50), 0);
    EXPECT_EQ(history(1, "Sales_MTD"), 10);
}

// `Month_Begin` takes the item's on-hand of 40, and the month fields are zeroed. Year-to-date
// figures and weeks stay, while the salesman, customer and tax month totals are also cleared.
TEST_F(ClearingTest, AMonthStartsFromTheOnHandAndClearsTheMonthToDate)
{
    stock::clearHistory(*data.db, HistoryPeriod::Month);
    EXPECT_EQ(history(1, "Month_Begin"), 40);
    for (const char* f : {"Sales_MTD", "Cost_MTD", "Month_Sales", "Month_Returns", "Month_Receipts",
                          "Month_Adjustments"})
        EXPECT_EQ(history(1, f), 0) << f;
    EXPECT_EQ(history(2, "Month_Begin"), 7);  // no item: left alone
    EXPECT_EQ(history(2, "Sales_MTD"), 10);
    EXPECT_EQ(history(1, "Sales_YTD"), 100);
    EXPECT_EQ(history(1, "Week01"), 1);
    EXPECT_EQ(otherThan("Salesman_Sales_History", "Sales_MTD", 0), 0);
    EXPECT_EQ(otherThan("Salesman_Sales_History", "Sales_YTD", 500), 0);
    EXPECT_EQ(otherThan("Cust_Sales_History", "Sales_MTD", 0), 0);
    EXPECT_EQ(otherThan("TaxRates", "TaxMTD", 0), 0);
    EXPECT_EQ(otherThan("TaxRates", "TaxYTD", 60), 0);
}

// `Units_Last_Year` takes `Units_YTD` (500) before it is zeroed. Month figures and the tax month
// total are kept.
TEST_F(ClearingTest, AYearKeepsTheUnitsAsLastYearsAndClearsTheYearToDate)
{
    stock::clearHistory(*data.db, HistoryPeriod::Year);
    EXPECT_EQ(history(1, "Units_Last_Year"), 500);
    EXPECT_EQ(history(1, "Units_YTD"), 0);
    EXPECT_EQ(history(1, "Sales_YTD"), 0);
    EXPECT_EQ(history(1, "Cost_YTD"), 0);
    EXPECT_EQ(history(1, "Sales_MTD"), 10);
    EXPECT_EQ(otherThan("Salesman_Sales_History", "Cost_YTD", 0), 0);
    EXPECT_EQ(otherThan("Salesman_Sales_History", "Sales_MTD", 50), 0);
    EXPECT_EQ(otherThan("Cust_Sales_History", "Sales_YTD", 0), 0);
    EXPECT_EQ(otherThan("TaxRates", "TaxYTD", 0), 0);
    EXPECT_EQ(otherThan("TaxRates", "TaxMTD", 6), 0);
}

// The trigger fails an update of the `TaxRates` row with code 2. `Month_Begin`, the salesman and
// customer month totals and the tax month total must all keep their starting values, so no table's
// clearing stays.
TEST_F(ClearingTest, AFailureInTheLastTableLeavesEveryTableAsItWas)
{
    data.failOn("BEFORE UPDATE ON TaxRates", "OLD.TaxCode = 2");
    EXPECT_NE(testsupport::errorNumber([&] { stock::clearHistory(*data.db, HistoryPeriod::Month); }), 0);
    EXPECT_EQ(history(1, "Month_Begin"), 7);
    EXPECT_EQ(otherThan("Salesman_Sales_History", "Sales_MTD", 50), 0);
    EXPECT_EQ(otherThan("Cust_Sales_History", "Sales_MTD", 50), 0);
    EXPECT_EQ(otherThan("TaxRates", "TaxMTD", 6), 0);
}

}  // namespace
