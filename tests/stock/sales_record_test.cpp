// The sales record's defaults, the receiving log's units flag, and the purge
// by a range of days.

#include "stock_fixture.h"

#include "common/error_number.h"
#include "stock/tracking_purge.h"

#include <gtest/gtest.h>

namespace {

using namespace stocktests;
using platform::DateTime;

// Only four columns are written; the rest read back as zero, empty or false, and the last count
// shows Promo_Number is stored as 0, since a null would not match = 0 in SQL.
TEST(SalesRecordTest, FieldsAWriterLeavesOutReadAsZeroNoAndEmpty)
{
    StockData data;
    data.add("Item_Tracking", {{"C_Number", 7}, {"Item_Number", 101}, {"Quantity_Shipped", -2.0},
                               {"Invoice_Date", day(2026, 6, 1)}});
    const auto row = data.db->queryFirst("SELECT * FROM Item_Tracking");
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["Promo_Number"].toInt64(), 0);
    EXPECT_EQ((*row)["Quantity_Ordered"].toDouble(), 0.0);
    EXPECT_EQ((*row)["Invoice_Number"].toInt64(), 0);
    EXPECT_EQ((*row)["Price"].toDouble(), 0.0);
    EXPECT_EQ((*row)["Delivery_Code"].toText(), "");
    EXPECT_FALSE((*row)["Credit_ReturnToStock"].toBool());
    EXPECT_EQ((*row)["Quantity_Shipped"].toDouble(), -2.0);
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM Item_Tracking WHERE Promo_Number = 0"), 1);
}

// A flag written as 1 and one written as true both match = 1, so true is stored as 1; the row
// written as 0 is the one left out.
TEST(SalesRecordTest, ReceivingLogReadsUnitsForOneAndForTrue)
{
    StockData data;
    data.add("Receiving_Log", {{"Item_Number", 1}, {"Units_Received", 5.0}, {"Entered_As_Units", 1}});
    data.add("Receiving_Log", {{"Item_Number", 1}, {"Units_Received", 5.0}, {"Entered_As_Units", Value(true)}});
    data.add("Receiving_Log", {{"Item_Number", 1}, {"Units_Received", -2.0}, {"Entered_As_Units", 0}});
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM Receiving_Log WHERE Entered_As_Units = 1"), 2);
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM Receiving_Log"), 3);
}

// One purge range: name becomes the test's name, and kept lists the dates expected to survive, in
// date order with duplicates included.
struct PurgeCase {
    const char* name;
    platform::Date first;
    platform::Date last;
    std::vector<platform::Date> kept;
};

class PurgeTest : public ::testing::TestWithParam<PurgeCase> {};

TEST_P(PurgeTest, DeletesTheRangeWithBothEndDaysIncluded)
{
    StockData data;
    // The 31 March sale at 17:00 checks that the whole last day is purged, not only its midnight.
    const std::vector<DateTime> days{day(2026, 2, 28), day(2026, 3, 1), day(2026, 3, 15),
                                     DateTime(day(2026, 3, 31), std::chrono::hours(17)), day(2026, 4, 1)};
    for (const auto& d : days)
        data.sale(101, d);
    data.sale(101, day(2026, 3, 15));  // two identical lines go together

    const PurgeCase& c = GetParam();
    const int deleted = stock::purgeTracking(*data.db, c.first, c.last);

    std::vector<platform::Date> kept;
    // Only the date part is compared, so the 17:00 time drops out.
    for (const auto& row : data.db->query("SELECT Invoice_Date FROM Item_Tracking ORDER BY Invoice_Date"))
        kept.push_back(row.at(0).toDateTime().date);
    EXPECT_EQ(kept, c.kept);
    // Six rows go in, so March deletes 6 - 2 = 4, OneDay deletes both 15 March lines (6 - 4 = 2),
    // and a start after the end deletes none.
    EXPECT_EQ(deleted, static_cast<int>(days.size() + 1 - c.kept.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, PurgeTest,
    ::testing::Values(
        PurgeCase{"March", day(2026, 3, 1), day(2026, 3, 31), {day(2026, 2, 28), day(2026, 4, 1)}},
        PurgeCase{"OneDay", day(2026, 3, 15), day(2026, 3, 15),
                  {day(2026, 2, 28), day(2026, 3, 1), day(2026, 3, 31), day(2026, 4, 1)}},
        PurgeCase{"StartAfterEnd", day(2026, 4, 1), day(2026, 2, 28),
                  {day(2026, 2, 28), day(2026, 3, 1), day(2026, 3, 15), day(2026, 3, 15), day(2026, 3, 31),
                   day(2026, 4, 1)}}),
    [](const auto& test) { return std::string(test.param.name); });

// Item 100 + d is sold on d March, so the trigger refuses item 110's row, sold on 10 March inside
// the range; all twenty rows survive and no transaction is left open.
TEST(PurgeFailureTest, AFailurePartWayDeletesNothing)
{
    StockData data;
    for (unsigned d = 1; d <= 20; ++d)
        data.sale(100 + static_cast<int>(d), day(2026, 3, d));
    data.failOn("BEFORE DELETE ON Item_Tracking", "OLD.Item_Number = 110");

    EXPECT_NE(testsupport::errorNumber([&] { stock::purgeTracking(*data.db, day(2026, 3, 1), day(2026, 3, 31)); }),
              0);
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM Item_Tracking"), 20);
    EXPECT_FALSE(data.db->inTransaction());
}

// Both m/d/yyyy without leading zeros and mm/dd/yy are taken, 26 read as 2026; an impossible month
// and day, empty text and a word all give a value that tests false.
TEST(TypedDateTest, TakesTheDateFormsAndRefusesTheRest)
{
    EXPECT_EQ(stock::typedDate("3/1/2026"), day(2026, 3, 1));
    EXPECT_EQ(stock::typedDate("03/31/26"), day(2026, 3, 31));
    EXPECT_FALSE(stock::typedDate("13/45/2026"));
    EXPECT_FALSE(stock::typedDate(""));
    EXPECT_FALSE(stock::typedDate("today"));
}

}  // namespace
