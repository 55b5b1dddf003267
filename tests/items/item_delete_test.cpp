/*
 * Tests the item delete routine against a fixture database in which item 10 has rows in the tables
 * the delete empties. Each test queues answers in a ScriptedMessages object, runs deleteItem with
 * a fixed today, and then checks three things: the outcome, the message texts shown in order, and
 * per-table row counts. The tests pin the order of the checks. Open orders refuse before any
 * question is asked. The YTD sales question comes before the component refusal, and the
 * current-special question comes before the final confirmation. Other tests require that a failure
 * part way, or an order line appearing while the last question is open, leaves every row in place.
 */
#include "item_fixture.h"

#include "common/error_number.h"
#include "items/item_delete.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

namespace itemtests {
namespace {

using items::ItemDeleteOptions;
using items::ItemDeleteOutcome;
using platform::Answer;
using platform::Icon;
using platform::ScriptedMessages;

// Fixed so that special end dates built relative to it decide the special question the same way on
// every run.
const platform::Date kToday = platform::dates::make(2026, 3, 10);

// Item 10 carries a row in every table the delete empties and stands on two
// input screen lines; item 20 lists item 10 as one of its components; item
// 30 is untouched by everything.
class ItemDelete : public ::testing::Test {
protected:
    // Each test gets a fresh fixture, so these rows are the same at the start of every test.
    void SetUp() override
    {
        data.addItem(10, {{"Description", Value("Cola")}});
        data.addItem(20, {{"Description", Value("Shipper")}, {"Cig_Promo_Code", Value(3)}});
        data.addItem(30, {{"Description", Value("Gum")}});
        data.add("Inventory_Promotion", {{"Item_Number", Value(10)}, {"Promotion", Value("Buy 2")}});
        // A special that ended the day before does not count as current, so by default no special
        // question is asked and a single Yes reaches the final question.
        data.add("Inventory_Specials", {{"Item_Number", Value(10)}, {"End_Date", Value(platform::dates::addDays(kToday, -1))}});
        // This row belongs to item 10 (30 is its component), so deleting 10 removes the row while
        // item 30 stays.
        data.add("Inventory_Components", {{"Item_Number", Value(10)}, {"Component_Number", Value(30)}});
        data.add("Inventory_Xref", {{"Item_Number", Value(10)}, {"Vendor", Value(5)}});
        data.add("Inventory_QtyDiscounts", {{"Item_Number", Value(10)}, {"BreakQty", Value(10)}});
        data.add("Inventory_UPC", {{"Item_Number", Value(10)}, {"UPC_Number", Value(12345678905.0)}});
        // The rows for item 30 here and below check that the delete removes only rows matching the
        // item number.
        data.add("Inventory_UPC", {{"Item_Number", Value(30)}, {"UPC_Number", Value(22345678901.0)}});
        data.add("Cust_Authorized", {{"C_Number", Value(1)}, {"Item_Number", Value(10)}});
        data.add("Cust_Authorized", {{"C_Number", Value(2)}, {"Item_Number", Value(10)}});
        data.add("Cust_Authorized", {{"C_Number", Value(1)}, {"Item_Number", Value(30)}});
        // The first test requires that this row survive the delete.
        data.add("Receiving_Log", {{"Item_Number", Value(10)}, {"Units_Received", Value(12.0)}});
        data.add("Item_Tracking", {{"Item_Number", Value(10)}, {"C_Number", Value(1)}});
        data.add("Item_Tracking", {{"Item_Number", Value(30)}, {"C_Number", Value(1)}});
        data.db->exec("UPDATE InputScreens SET Item_Number = 10 WHERE Screen_Number = 2 AND Line_Number IN (0, 7)");
        data.db->exec("UPDATE InputScreens SET Item_Number = 30 WHERE Screen_Number = 2 AND Line_Number = 1");
    }

    // Default options act as the plain item screen, as the first test shows: the final question is
    // asked and Item_Tracking rows are removed.
    items::ItemDeleteResult run(int item, ItemDeleteOptions options = {})
    {
        return items::deleteItem(*data.db, item, options, messages, kToday);
    }

    // Rows of the item in every table the delete touches.
    int rowsOf(int item)
    {
        // Comparing this sum before and after a run catches a row removed from any listed table,
        // not only from Inventory.
        int rows = 0;
        for (const auto& table : items::itemDeleteTables(true))
            rows += data.count(table.c_str(), item);
        return rows;
    }

    ItemData data;
    // Holds queued answers and records every box shown, so tests can read back texts, titles and
    // icons.
    ScriptedMessages messages;
};

TEST_F(ItemDelete, RemovesTheItemAndEveryRowNamingItInOneGo)
{
    // Item 10 has no YTD sales and no current special, so the final question is the only one and
    // this Yes answers it.
    messages.answer(Answer::Yes);
    const auto result = run(10);

    EXPECT_TRUE(result.deleted());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Are you sure that you want to delete this item?"});
    // The comparison below is between vectors, so it fixes both the count per table and the order
    // the tables are emptied in, with Inventory_History before Inventory.
    EXPECT_EQ(rowsOf(10), 0);
    // clang-format off
    const std::vector<std::pair<std::string, int>> removed = {
        {"Inventory_Promotion", 1}, {"Inventory_Specials", 1}, {"Inventory_Components", 1},
        {"Inventory_Xref", 1},      {"Inventory_History", 1},  {"Inventory", 1},
        {"Inventory_QtyDiscounts", 1}, {"Inventory_UPC", 1}, {"Cust_Authorized", 2},
        {"Item_Tracking", 1}};
    // clang-format on
    EXPECT_EQ(result.removed, removed);
    EXPECT_EQ(data.count("Receiving_Log", 10), 1) << "the record of goods received stays";
    // The input screen lines stay, showing no item.
    EXPECT_EQ(data.count("InputScreens", 10), 0);
    // The two screen lines that held item 10 are still there with Item_Number set to 0, rather
    // than deleted.
    EXPECT_EQ(data.db->scalar("SELECT COUNT(*) FROM InputScreens WHERE Screen_Number = 2 AND Line_Number IN (0, 7) "
                              "AND Item_Number = 0")
                  .toInt64(),
              2);
    // Another item's rows stay, the component it was listed as included.
    for (const char* table : {"Inventory", "Item_Tracking", "Inventory_UPC", "Cust_Authorized", "InputScreens"})
        EXPECT_EQ(data.count(table, 30), 1) << table;
}

TEST_F(ItemDelete, AnOpenOrderLineRefusesTheItemWhateverTheUserWouldAnswer)
{
    // An open order line plus YTD sales: if the sales question came first it would show, so a
    // single box proves the order check runs before any question.
    data.add("Order_Detail", {{"Order_Number", Value(1)}, {"Item_Number", Value(10)}});
    data.setRow("Inventory_History", 10, {{"Sales_YTD", Value(platform::Currency::fromLong(5))}});
    // A default Yes answers any question that might appear, so the refusal cannot be put down to a
    // No.
    messages.setDefaultAnswer(Answer::Yes);
    const int before = rowsOf(10);

    const auto result = run(10);

    EXPECT_EQ(result.outcome, ItemDeleteOutcome::RefusedOpenOrders);
    // ASSERT stops the test before shown()[0] is read when no box appeared.
    ASSERT_EQ(messages.shown().size(), 1u) << "refused before any question";
    const auto& box = messages.shown()[0].request;
    EXPECT_EQ(box.text, "There are orders pending which contain this item.\r\nItem can not be deleted!");
    EXPECT_EQ(box.title, "Item Delete Not Allowed");
    EXPECT_EQ(box.icon, Icon::Critical);
    EXPECT_EQ(rowsOf(10), before);
}

TEST_F(ItemDelete, AComponentOfAnotherItemIsRefusedNamingThatItemEvenAfterYesToTheSalesQuestion)
{
    // Item 20 lists item 10 as a component, which makes 10 the component being protected.
    data.add("Inventory_Components", {{"Item_Number", Value(20)}, {"Component_Number", Value(10)}});
    data.setRow("Inventory_History", 10, {{"Sales_YTD", Value(platform::Currency::fromLong(5))}});
    // The one Yes is spent on the sales question; the component check then refuses without any
    // further question.
    messages.answer(Answer::Yes);
    const int before = rowsOf(10);

    const auto result = run(10);

    EXPECT_EQ(result.outcome, ItemDeleteOutcome::RefusedComponent);
    // parentItem reports the item that uses 10 as a component, and the refusal text names the same
    // number.
    EXPECT_EQ(result.parentItem, 20);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{
                  "This item has YTD sales activity.\r\nDo you still want to delete this item?",
                  "This item is a component of item #20\r\nThis item can not be deleted!"}));
    EXPECT_EQ(messages.last().request.icon, Icon::Critical);
    EXPECT_EQ(rowsOf(10), before);
}

// Every case gives exactly as many answers as boxes it expects, so an extra question would find no
// answer and the count check would fail.
TEST_F(ItemDelete, EachQuestionAnsweredNoKeepsEverything)
{
    struct Case {
        const char* name;
        bool ytdSales;
        int specialEndsInDays;  // from today
        std::vector<Answer> answers;
        ItemDeleteOutcome outcome;
        std::size_t questions;
    };
    // clang-format off
    const Case cases[] = {
        {"no to the sales question", true, -1, {Answer::No}, ItemDeleteOutcome::KeptForYtdSales, 1},
        {"yes to sales, no at the end", true, -1, {Answer::Yes, Answer::No}, ItemDeleteOutcome::KeptAtFinalQuestion, 2},
        {"special ending today", false, 0, {Answer::No}, ItemDeleteOutcome::KeptForSpecial, 1},
        {"special ended yesterday asks only at the end", false, -1, {Answer::No},
         ItemDeleteOutcome::KeptAtFinalQuestion, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // setRow updates the rows SetUp made (history from addItem, the special from the
        // Inventory_Specials row), so each case overwrites the last.
        data.setRow("Inventory_History", 10,
                    {{"Sales_YTD", Value(platform::Currency::fromLong(c.ytdSales ? 12 : 0))}});
        data.setRow("Inventory_Specials", 10,
                    {{"End_Date", Value(platform::dates::addDays(kToday, c.specialEndsInDays))}});
        // Clears the boxes and answers left by the previous case, so the shown count is per case.
        messages.clear();
        for (Answer a : c.answers)
            messages.answer(a);
        const int before = rowsOf(10);

        const auto result = run(10);

        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(messages.shown().size(), c.questions);
        // Nothing was deleted, so the state carried into the next case is still SetUp's plus the
        // two updated fields.
        EXPECT_EQ(rowsOf(10), before);
    }
}

TEST_F(ItemDelete, TheSpecialQuestionComesBeforeTheFinalOne)
{
    // A special ending today is still current, so the special question is asked; the first Yes
    // answers it and the second answers the final question.
    data.setRow("Inventory_Specials", 10, {{"End_Date", Value(kToday)}});
    messages.answer({Answer::Yes, Answer::Yes});

    EXPECT_TRUE(run(10).deleted());
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"This item is part of a current special.\r\nDo you still want to delete this item?",
                                        "Are you sure that you want to delete this item?"}));
}

TEST_F(ItemDelete, TheGridsNameTheItemAndMayKeepItsSalesLines)
{
    data.setRow("Inventory_History", 10, {{"Sales_YTD", Value(platform::Currency::fromLong(1))}});
    data.setRow("Inventory_Specials", 10, {{"End_Date", Value(kToday)}});
    messages.answer({Answer::Yes, Answer::Yes});
    // Options for the price maintenance grids: the questions name the item number, no final
    // question is asked, and Item_Tracking sales lines are kept.
    ItemDeleteOptions priceMaintenance;
    priceMaintenance.nameItemNumber = true;
    priceMaintenance.askFinalQuestion = false;
    priceMaintenance.removeSalesLines = false;

    const auto result = run(10, priceMaintenance);

    // Two Yes answers cover the sales and special questions; with askFinalQuestion false the item
    // is then deleted without a third box.
    EXPECT_TRUE(result.deleted());
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"Item #10 has YTD sales activity.\r\nDo you still want to delete this item?",
                                        "Item #10 is part of a current special.\r\nDo you still want to delete this item?"}));
    EXPECT_EQ(data.count("Inventory", 10), 0);
    EXPECT_EQ(data.count("Item_Tracking", 10), 1);
    // rowsRemoved reports 0 for a kept table, and the Item_Tracking row for item 10 is still
    // there.
    EXPECT_EQ(result.rowsRemoved("Item_Tracking"), 0);

    messages.clear();
    // Item 30 now has an open order line; the refusal with nameItemNumber set reads "contain item
    // #30" in place of "contain this item.".
    data.add("Order_Detail", {{"Order_Number", Value(1)}, {"Item_Number", Value(30)}});
    run(30, priceMaintenance);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"There are orders pending which contain item #30\r\nItem can not be deleted!"});
}

// Answers like a user, but while the last question is open another
// workstation puts the item on an order.
class OrderArrivesWhileAsking : public ScriptedMessages {
public:
    explicit OrderArrivesWhileAsking(platform::Database& db) : ScriptedMessages(Install::No), db_(db) {}

protected:
    // Matches the final question by its opening words, adds an order line for item 10 while that
    // box is open, and then answers as the script says.
    Answer present(const platform::MessageRequest& request) override
    {
        if (request.text.starts_with("Are you sure"))
            platform::insertRow(db_, "Order_Detail", {{"Order_Number", Value(7)}, {"Item_Number", Value(10)}});
        return ScriptedMessages::present(request);
    }

private:
    platform::Database& db_;
};

// The delete must check open orders again after the final Yes, because the line appears only while
// that question is open.
TEST_F(ItemDelete, AnOrderLineAddedWhileTheQuestionWasOpenStillRefusesTheItem)
{
    OrderArrivesWhileAsking asking(*data.db);
    asking.answer(Answer::Yes);

    const auto result = items::deleteItem(*data.db, 10, {}, asking, kToday);

    EXPECT_EQ(result.outcome, ItemDeleteOutcome::RefusedOpenOrders);
    // Refused after the confirmation, the result lists no removed tables and the Inventory row
    // stays.
    EXPECT_TRUE(result.removed.empty());
    EXPECT_EQ(data.count("Inventory", 10), 1);
    EXPECT_EQ(asking.last().request.title, "Item Delete Not Allowed");
}

// The trigger aborts any delete on Item_Tracking, so the run fails after the item's other tables
// are emptied; the unchanged count requires those earlier deletes to be undone together.
TEST_F(ItemDelete, AFailurePartWayLeavesEveryRowInPlace)
{
    // Test-only: the sales record refuses to lose rows, after the item's
    // other rows have gone.
    data.db->execScript("CREATE TRIGGER KeepSales BEFORE DELETE ON Item_Tracking BEGIN "
                        "SELECT RAISE(ABORT, 'locked'); END;");
    messages.answer(Answer::Yes);
    const int before = rowsOf(10);

    // errorNumber runs the lambda and returns the error number it raised, so a nonzero value shows
    // deleteItem reported the failure.
    EXPECT_NE(testsupport::errorNumber([&] { run(10); }), 0);
    EXPECT_EQ(rowsOf(10), before);
}

TEST_F(ItemDelete, AnItemThatIsGoneIsNotReportedAsDeleted)
{
    // Item 99 was never added: the outcome is NoSuchItem, and no box is shown, not even the
    // confirmation.
    const auto result = run(99);
    EXPECT_EQ(result.outcome, ItemDeleteOutcome::NoSuchItem);
    EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
}  // namespace itemtests
