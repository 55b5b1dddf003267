// The daily update: which orders post, the rows and stock each line gives,
// the logs it clears, and a run stopped by a failing order.

#include "daily_fixture.h"

#include "platform/error.h"
#include "stock/daily_update.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>

namespace {

using namespace stocktests;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Orders dated on or before this day post; an order dated the day after stays open.
const platform::Date kCutoff = day(2026, 3, 31);

// One order line of `shipped` units on an item starting with 20 on hand, and the on-hand it should
// leave.
struct StockCase {
    const char* name;
    double shipped;
    bool returnToStock;
    double onHandAfter;
};

class StockRuleTest : public ::testing::TestWithParam<StockCase> {};

// Besides the stock, the single `Item_Tracking` row must keep the line's shipped quantity and
// return flag as entered.
TEST_P(StockRuleTest, ALineOf20OnHandLeaves)
{
    const StockCase& c = GetParam();
    DailyData data;
    data.item(101, "Cola", 10, 1, 20);
    data.order(1, 7, day(2026, 3, 30), 1, {{101, c.shipped, c.returnToStock}});
    stock::dailyUpdate(*data.db, kCutoff);
    EXPECT_EQ(data.onHand(101), c.onHandAfter);
    const auto row = data.db->queryFirst("SELECT Quantity_Shipped, Credit_ReturnToStock FROM Item_Tracking");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->at(0).toDouble(), c.shipped);
    EXPECT_EQ(row->at(1).toBool(), c.returnToStock);
}

// A sale takes stock whatever its flag (20 - 5 = 15). A credit adds back only when returned to
// stock (20 + 3 = 23). A kept credit and a zero line leave 20.
INSTANTIATE_TEST_SUITE_P(Lines, StockRuleTest,
                         ::testing::Values(StockCase{"Sale", 5, false, 15}, StockCase{"SaleFlagged", 5, true, 15},
                                           StockCase{"CreditReturned", -3, true, 23},
                                           StockCase{"CreditKept", -3, false, 20}, StockCase{"Zero", 0, true, 20}),
                         [](const auto& test) { return std::string(test.param.name); });

// Order 12 also has item 999, which has no `Inventory` row, yet it still gets its sales row. Order
// 14 is dated after the cutoff, so 2 orders and 4 + 1 = 5 lines post.
TEST(DailyUpdateTest, AnOrderBecomesItsSalesRowsAndLeavesTheStockAndTheOrders)
{
    DailyData data;
    data.item(101, "Cola", 10, 1, 20);
    data.item(102, "Gum", 20, 1, 4);
    data.order(12, 7, DateTime(day(2026, 3, 30)), 5001,
               {{101, 5, false, 6, 1.25, "M", 0},
                {101, -3, true, -3, 1.25},
                {102, -1, false, -1, 0.5, "", 0},
                {999, 2, false, 2, 3.0, "P", 104}});
    // On the cutoff day, stamped with a time: posted.
    data.order(13, 8, DateTime(kCutoff, std::chrono::hours(15)), 13, {{102, 1, false, 1, 0.5}});
    data.order(14, 8, day(2026, 4, 1), 14, {{101, 1, false, 1, 1.25}});
    data.add("Receiving_Log", {{"Item_Number", 101}, {"Units_Received", 5.0}});
    data.add("AR_Log", {{"C_Number", 7}, {"AR_Date", DateTime(kCutoff, std::chrono::hours(9))}});
    data.add("AR_Log", {{"C_Number", 7}, {"AR_Date", day(2026, 4, 1)}});

    platform::RecordingProgress progress;
    const auto result = stock::dailyUpdate(*data.db, kCutoff, progress);

    EXPECT_EQ(result.orders, 2);
    EXPECT_EQ(result.lines, 5);
    std::vector<std::string> rows;
    for (const auto& r : data.db->query(
             "SELECT C_Number, Promo_Number, Item_Number, Quantity_Shipped, Quantity_Ordered, Invoice_Date,"
             " Invoice_Number, Price, Delivery_Code, Credit_ReturnToStock FROM Item_Tracking ORDER BY rowid")) {
        std::string text;
        for (const auto& v : r.values())
            text += v.toText() + "|";
        rows.push_back(text);
    }
    EXPECT_THAT(rows, ElementsAre("7|0|101|5|6|3/30/2026|5001|1.25|M|False|",
                                  "7|0|101|-3|-3|3/30/2026|5001|1.25||True|",
                                  "7|0|102|-1|-1|3/30/2026|5001|0.5||False|",
                                  "7|104|999|2|2|3/30/2026|5001|3|P|False|",
                                  "8|0|102|1|1|3/31/2026|13|0.5||False|"));
    // Item 102 goes from 4 to 3 through order 13's sale of 1.
    EXPECT_EQ(data.onHand(101), 18);  // 20 - 5 + 3
    EXPECT_EQ(data.onHand(102), 3);   // the credit kept out of stock changes nothing
    // The one header left must be order 14, with its single line.
    EXPECT_EQ(data.count("SELECT Order_Number FROM Order_Header"), 14);
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number = 14"), 1);
    EXPECT_EQ(data.openLines(), 1);
    // The receiving log is emptied, while only the payment-log row on or before the cutoff goes.
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM Receiving_Log"), 0);
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM AR_Log"), 1);
    // A blank status comes first, then one per posted order, and each step counts posted orders
    // out of the total.
    EXPECT_THAT(progress.statuses, ElementsAre(" ", "Order Number: 12", "Order Number: 13"));
    EXPECT_THAT(progress.steps, ElementsAre(platform::RecordingProgress::Step{1, 2}, platform::RecordingProgress::Step{2, 2}));
}

// The only order is after the cutoff, yet both logs are cleared, including a receiving row dated
// after the cutoff.
TEST(DailyUpdateTest, ARunWithoutOrdersStillClearsTheLogs)
{
    DailyData data;
    data.add("Receiving_Log", {{"Item_Number", 101}, {"Units_Received", 5.0}, {"Date_Received", day(2026, 5, 1)}});
    data.add("AR_Log", {{"C_Number", 7}, {"AR_Date", day(2026, 3, 1)}});
    data.order(1, 7, day(2026, 4, 2), 1, {{101, 1}});
    const auto result = stock::dailyUpdate(*data.db, kCutoff);
    EXPECT_EQ(result.orders, 0);
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM Receiving_Log"), 0);
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM AR_Log"), 0);
    EXPECT_EQ(data.openOrders(), 1);
}

// The fourth argument `false` keeps the payment log. A header with no lines is still removed and
// gives no sales rows.
TEST(DailyUpdateTest, AnOrderWithoutLinesIsDeletedAndThePaymentLogKeptOnRequest)
{
    DailyData data;
    data.order(1, 7, day(2026, 3, 2), 1, {});
    data.add("AR_Log", {{"C_Number", 7}, {"AR_Date", day(2026, 3, 1)}});
    stock::dailyUpdate(*data.db, kCutoff, platform::nullProgress(), false);
    EXPECT_EQ(data.openOrders(), 0);
    EXPECT_EQ(data.tracked(), 0);
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM AR_Log"), 1);
}

// Orders committed one by one, two by two, or all together.
class FailureTest : public ::testing::TestWithParam<std::size_t> {};

// Each order nets -2 on the item (-1 - 2 + 1), so orders 1 and 2 leave 100 - 4 = 96 and 6 sales
// rows. The run stops at order 3, whatever the group size.
TEST_P(FailureTest, AFailureInTheThirdOrderKeepsTheFirstTwoPostedOnceAndTheRestOpen)
{
    const std::size_t perCommit = GetParam();
    DailyData data;
    data.item(101, "Cola", 10, 1, 100);
    for (int n = 1; n <= 5; ++n)
        data.order(n, 7, day(2026, 3, 20 + n), 100 + n, {{101, 1}, {101, 2}, {101, -1, true}});
    data.add("Receiving_Log", {{"Item_Number", 101}, {"Units_Received", 5.0}});
    // After the third order's rows and stock change, at the deletion of its
    // lines.
    data.failOn("BEFORE DELETE ON Order_Detail", "OLD.Order_Number = 3");

    try {
        stock::dailyUpdate(*data.db, kCutoff, platform::nullProgress(), true, perCommit);
        FAIL() << "the run went through";
    } catch (const platform::Error& e) {
        // The error names the failing order and carries the trigger's message.
        EXPECT_THAT(e.description(), HasSubstr("Order Number 3"));
        EXPECT_THAT(e.description(), HasSubstr("injected failure"));
    }
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM Item_Tracking WHERE Invoice_Number IN (101, 102)"), 6);
    EXPECT_EQ(data.tracked(), 6);
    EXPECT_EQ(data.onHand(101), 96);
    EXPECT_EQ(data.db->scalar("SELECT GROUP_CONCAT(Order_Number) FROM Order_Header").toText(), "3,4,5");
    EXPECT_EQ(data.openLines(), 9);
    // A failed run leaves the receiving log uncleared.
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM Receiving_Log"), 1);

    // Once the fault is gone, the rest posts and nothing posts twice.
    data.db->execScript("DROP TRIGGER Injected");
    stock::dailyUpdate(*data.db, kCutoff, platform::nullProgress(), true, perCommit);
    // Every one of the five invoices has exactly its three rows, so none was posted twice. Stock
    // ends at 100 - 5 × 2 = 90.
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM (SELECT Invoice_Number FROM Item_Tracking GROUP BY Invoice_Number"
                         " HAVING COUNT(*) = 3)"),
              5);
    EXPECT_EQ(data.tracked(), 15);
    EXPECT_EQ(data.onHand(101), 90);
    EXPECT_EQ(data.openOrders(), 0);
}

// A size of 100 exceeds the five orders, so all of them fall in one group.
INSTANTIATE_TEST_SUITE_P(Groups, FailureTest, ::testing::Values(1, 2, 100));

// Another workstation reads the main database while the run commits its
// group, so the commit cannot take the file and the group goes back; the
// reader is done once the orders go again one by one.
class ReaderWhileTheGroupCommits : public platform::Progress {
public:
    // A second connection to the same file opens a transaction and reads inside it, so the main
    // run's group commit finds the file in use.
    explicit ReaderWhileTheGroupCommits(const std::filesystem::path& file)
        : reader_(std::make_unique<platform::Database>(file)),
          reading_(std::make_unique<platform::Transaction>(*reader_, platform::Transaction::Lock::None))
    {
        reader_->scalar("SELECT COUNT(*) FROM Order_Header");  // holds the file for reading
    }
    void status(std::string_view text) override
    {
        // Statuses before the first order (the blank one) are ignored. Once the reader is
        // released, it is null and later statuses do nothing.
        if (!text.starts_with("Order Number") || !reader_)
            return;
        // The transaction is dropped before the connection it was opened on.
        reading_.reset();
        reader_.reset();
        oneByOne = true;
    }
    void log(std::string_view) override {}
    void step(std::int64_t, std::int64_t) override {}

    bool oneByOne = false;

private:
    std::unique_ptr<platform::Database> reader_;
    std::unique_ptr<platform::Transaction> reading_;
};

// Four orders of two lines each go in one group of 100. The expected counts (4 orders, 8 lines, 8
// sales rows) show the retried orders were not counted twice.
TEST(DailyUpdateTest, AGroupPostedAgainOneByOneCountsEachLineOnce)
{
    DailyData data;
    data.item(101, "Cola", 10, 1, 100);
    for (int n = 1; n <= 4; ++n)
        data.order(n, 7, day(2026, 3, 20 + n), 100 + n, {{101, 1}, {101, 2}});
    data.db->scalar("PRAGMA busy_timeout = 0");  // the commit fails at once rather than waiting
    ReaderWhileTheGroupCommits progress(data.path);

    const auto result = stock::dailyUpdate(*data.db, kCutoff, progress, true, 100);

    EXPECT_TRUE(progress.oneByOne) << "the group went back";
    EXPECT_EQ(result.orders, 4);
    EXPECT_EQ(result.lines, 8);
    EXPECT_EQ(data.tracked(), 8);
    EXPECT_EQ(data.openOrders(), 0);
}

}  // namespace
