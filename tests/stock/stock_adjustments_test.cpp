// Stock adjustments: quantities in units and cases with their receiving-log
// rows, zeroing, finding an item by number or UPC, the quick grid's rows
// (its range, its processing, its independence from other grids) and the
// counted screen's pages.

#include "adjustments_fixture.h"

#include "common/scanned_upcs.h"

#include "platform/error.h"
#include "stock/quick_adjustments.h"
#include "stock/stock_adjustments.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace stocktests;
using ::testing::ElementsAre;
using stock::QtyUnits;
using stock::StockField;

// The receiving entry passed with on-hand adjustments; its reference and date reappear in every
// log row these tests expect.
const stock::ReceivingEntry kReceipt{day(2024, 12, 24), "PO 77"};

// One run of the parameterised test: the units and field the quantity is typed in, the quantity,
// the on-hand and counted figures expected after it, and whether a receiving-log row is expected.
struct AdjustCase {
    const char* name;
    QtyUnits units;
    StockField field;
    double quantity;
    double onHandAfter;
    double countedAfter;
    bool logged;
};

class AdjustTest : public ::testing::TestWithParam<AdjustCase> {};

// Item 1: 10 on hand, 0 counted, 12 to a case.
TEST_P(AdjustTest, OneAdjustmentOfItemWith10OnHandAnd12ToACase)
{
    const AdjustCase& c = GetParam();
    AdjustmentData data;
    data.stockItem({1, "Cola", 1, 10, 12});
    // Only on-hand adjustments carry a receiving entry; counted ones pass none, which matches
    // every case whose logged flag is false.
    const bool log = c.field == StockField::OnHand;
    EXPECT_EQ(stock::applyAdjustments(*data.db, {{1, c.quantity}}, c.units, c.field,
                                      log ? std::optional(kReceipt) : std::nullopt),
              1);
    EXPECT_EQ(data.onHand(1), c.onHandAfter);
    EXPECT_EQ(data.counted(1), c.countedAfter);
    // The log keeps the quantity as typed, not converted: two cases log 2, and the units flag is
    // false.
    if (c.logged)
        EXPECT_THAT(data.log(), ElementsAre(LogRow{1, c.quantity, c.units == QtyUnits::Units, "PO 77", "2024-12-24"}));
    else
        EXPECT_TRUE(data.log().empty());
}

// Worked numbers for item 1 (10 on hand, 12 to a case): 2 cases add 24, giving 34; -3 units gives
// 7; counted starts at 0, so 2 cases give 24 and 5 units give 5, while on hand stays 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdjustTest,
    ::testing::Values(AdjustCase{"Units", QtyUnits::Units, StockField::OnHand, 24, 34, 0, true},
                      AdjustCase{"NegativeUnits", QtyUnits::Units, StockField::OnHand, -3, 7, 0, true},
                      AdjustCase{"Cases", QtyUnits::Cases, StockField::OnHand, 2, 34, 0, true},
                      AdjustCase{"CountedCases", QtyUnits::Cases, StockField::Counted, 2, 10, 24, false},
                      AdjustCase{"CountedUnits", QtyUnits::Units, StockField::Counted, 5, 10, 5, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(StockAdjustmentTest, ZeroQuantitiesAndItemsNoLongerThereWriteNothingAndTwoEntriesGiveTwoRows)
{
    AdjustmentData data;
    data.stockItem({1, "Cola", 1, 10, 12});
    // Blanking both the case count and the on-hand figure tests how empty values are handled.
    data.db->exec("UPDATE Inventory SET CaseCount = NULL, Inventory_Onhand = NULL");
    // The zero entry and item 99, which does not exist, write nothing; the two entries for item 1
    // each write, so the call returns 2 and on hand becomes 2 + 3 = 5.
    EXPECT_EQ(stock::applyAdjustments(*data.db, {{1, 0}, {99, 5}, {1, 2}, {1, 3}}, QtyUnits::Units,
                                      StockField::OnHand, kReceipt),
              2);
    // An empty figure counts as 0 rather than making the sum empty.
    EXPECT_EQ(data.onHand(1), 5);
    EXPECT_EQ(data.log().size(), 2u);
    // Cases of an item without a case count add nothing, but are logged as typed.
    stock::applyAdjustments(*data.db, {{1, 2}}, QtyUnits::Cases, StockField::OnHand, kReceipt);
    EXPECT_EQ(data.onHand(1), 5);
    EXPECT_EQ(data.log().size(), 3u);
}

TEST(StockAdjustmentTest, AFailureInTheMiddleLeavesEveryItemAndTheLogAsTheyWere)
{
    AdjustmentData data;
    data.stockItem({1, "Cola", 1, 10});
    data.stockItem({2, "Gum", 2, 4});
    // The trigger aborts only item 2's log insert, after item 1 was already adjusted in the same
    // call, so the unchanged 10 and the empty log show the whole call is undone.
    data.failOn("BEFORE INSERT ON Receiving_Log", "NEW.Item_Number = 2");
    EXPECT_THROW(stock::applyAdjustments(*data.db, {{1, 5}, {2, 5}}, QtyUnits::Units, StockField::OnHand, kReceipt),
                 platform::Error);
    EXPECT_EQ(data.onHand(1), 10);
    EXPECT_EQ(data.onHand(2), 4);
    EXPECT_TRUE(data.log().empty());
}

TEST(StockAdjustmentTest, ZeroingOneItemOrEveryItemWritesNoLogRow)
{
    AdjustmentData data;
    data.stockItem({1, "Cola", 1, 10});
    data.stockItem({2, "Gum", 2, 4});
    // Given an item number, only that item is zeroed; the call without one on the next lines
    // zeroes all items.
    stock::zeroOnHand(*data.db, 2);
    EXPECT_EQ(data.onHand(1), 10);
    EXPECT_EQ(data.onHand(2), 0);
    stock::zeroOnHand(*data.db);
    EXPECT_EQ(data.onHand(1), 0);
    EXPECT_TRUE(data.log().empty());
}

TEST(StockAdjustmentTest, AnEntryFindsAnItemByNumberUpToSixCharactersElseByUpc)
{
    AdjustmentData data;
    data.stockItem({1234, "Cola", 1, 0, 0, 99});
    data.stockItem({7, "Gum", 2, 0, 0, 1235});
    data.stockItem({8, "Mints", 3, 0, 0, 12345678901.0});
    data.stockItem({999, "Tea", 4, 0, 0, 1234567});
    struct {
        const char* entry;
        std::optional<std::int64_t> item;
    } cases[] = {
        {"1234", 1234},         {"001234", 1234},   {"1235", 7},     {"12345678901", 8}, {"012345678901", 8},
        {"0001234", std::nullopt}, {"1234567", 999}, {"abc", std::nullopt}, {"", std::nullopt}, {"5", std::nullopt},
    };
    // Traced: "1234" and "001234" (six characters) find item 1234 by number; "1235" has no item of
    // that number and finds item 7 by its UPC; eleven or twelve digits find item 8 by UPC;
    // "0001234" has seven characters, so it is tried only as a UPC and finds nothing; "1234567"
    // finds item 999 by UPC; "5", "abc" and "" find nothing.
    for (const auto& c : cases)
        EXPECT_EQ(stock::findItemByEntry(*data.db, c.entry), c.item) << c.entry;
}

// The entry box finds a product the catalogue added under its ten-digit form
// by its full UPC; an item holding the scanned code as it is comes first.
TEST(StockAdjustmentTest, AScannedUpcFindsTheItemHoldingItsCodeAsScannedFirstThenItsTenDigitForm)
{
    AdjustmentData data;
    testsupport::addScannedUpcItems(*data.db);
    for (const auto& c : testsupport::kScannedUpcCases) {
        const auto found = stock::findItemByEntry(*data.db, c.scanned);
        // The case's item is widened to the 64-bit optional that findItemByEntry returns.
        EXPECT_EQ(found, c.item ? std::optional<std::int64_t>(*c.item) : std::nullopt) << c.scanned;
    }
}

// Five items whose sequences (99, 100, 150, 200, 201) bracket the 100 to 200 range; item 2 alone
// has 7 rather than 120 in its last value, and item 1 alone has a promotion.
class QuickGridTest : public ::testing::Test {
protected:
    QuickGridTest()
    {
        data.stockItem({1, "Cola", 150, 10, 12, 0, 120});
        data.stockItem({2, "Gum", 100, 0, 24, 0, 7});
        data.stockItem({3, "Mints", 200, 3, 6, 0, 120});
        data.stockItem({4, "Tea", 201, 8, 1, 0, 120});
        data.stockItem({5, "Cocoa", 99, 8, 1, 0, 120});
        data.promotion(1, "2 for 1");
    }
    // Runs the grid's own query and keeps its item numbers in the order the grid shows them.
    std::vector<std::int64_t> items(platform::Database& db, const stock::QuickAdjustmentGrid& grid)
    {
        std::vector<std::int64_t> out;
        for (const auto& r : db.query(grid.gridSql()))
            out.push_back(r["Item_Number"].toInt64());
        return out;
    }
    // Stands in for a clerk typing a quantity into the grid's row for an item in Inventory_Tmp.
    void type(platform::Database& db, int item, double qty)
    {
        db.exec("UPDATE Inventory_Tmp SET Qty = ? WHERE Item_Number = ?", {Value(qty), Value(item)});
    }

    AdjustmentData data;
};

// A range is by sequence unless its fourth value is false: 100 to 200 keeps items 2, 1 and 3 in
// sequence order; vendor 120 drops item 2; the non-zero filter drops item 2, whose on hand is 0;
// items 2 to 4 by number keeps 2, 3 and 4.
TEST_F(QuickGridTest, TheRangeByNumberOrSortNumberTheVendorAndTheNonZeroFilterChooseTheRows)
{
    struct {
        stock::AdjustmentRange range;
        std::vector<std::int64_t> items;
    } cases[] = {
        {{100, 200}, {2, 1, 3}},
        {{100, 200, 120}, {1, 3}},
        {{100, 200, stock::kAllVendors, true, true}, {1, 3}},
        {{2, 4, stock::kAllVendors, false}, {2, 3, 4}},
        {{300, 400}, {}},
    };
    for (const auto& c : cases) {
        stock::QuickAdjustmentGrid grid(*data.db, c.range);
        EXPECT_EQ(items(*data.db, grid), c.items);
        EXPECT_EQ(grid.rowCount(), static_cast<int>(c.items.size()));
    }
    // A one-sequence range picks item 1 alone, so the first row shows its promotion, its case
    // count of 12 and a Qty that starts at 0.
    stock::QuickAdjustmentGrid grid(*data.db, {150, 150});
    const auto row = data.db->queryFirst(grid.gridSql());
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["Promotion"].textOr(), "2 for 1");
    EXPECT_EQ((*row)["CaseCount"].toInt64(), 12);
    EXPECT_EQ((*row)["Qty"].toDouble(), 0);
}

TEST_F(QuickGridTest, ProcessingAddsEachQuantityWithItsLogRowAndRefillsTheRowsWithoutQuantities)
{
    stock::QuickAdjustmentGrid grid(*data.db, {100, 200, stock::kAllVendors, true, true});
    EXPECT_FALSE(grid.hasQuantities());
    type(*data.db, 1, 2);
    type(*data.db, 3, -3);
    EXPECT_TRUE(grid.hasQuantities());
    // In cases, item 1 gets 2 × 12 = 24 added to 10, giving 34, and item 3 gets -3 × 6 = -18 added
    // to 3, giving -15; both log rows keep the typed numbers.
    EXPECT_EQ(grid.process(kReceipt, QtyUnits::Cases), 2);
    EXPECT_EQ(data.onHand(1), 34);
    EXPECT_EQ(data.onHand(3), -15);
    EXPECT_THAT(data.log(), ElementsAre(LogRow{1, 2, false, "PO 77", "2024-12-24"},
                                        LogRow{3, -3, false, "PO 77", "2024-12-24"}));
    // After a run the typed quantities are cleared and the rows refilled, so a row shows the new
    // on-hand figure of 34.
    EXPECT_FALSE(grid.hasQuantities());
    EXPECT_EQ(data.db->scalar("SELECT Inventory_Onhand FROM Inventory_Tmp WHERE Item_Number = 1").toDouble(), 34);

    // Brought to 0, an item leaves a list of non-zero items.
    type(*data.db, 1, -34);
    EXPECT_EQ(grid.process(kReceipt, QtyUnits::Units), 1);
    EXPECT_EQ(items(*data.db, grid), (std::vector<std::int64_t>{3}));
}

TEST_F(QuickGridTest, AFailedRunWritesNothingAndKeepsTheQuantitiesTyped)
{
    stock::QuickAdjustmentGrid grid(*data.db, {100, 200});
    type(*data.db, 2, 5);
    type(*data.db, 3, 7);
    // The log insert for item 3 fails after item 2 was handled, so item 2 staying at 0 and both
    // typed quantities surviving show the run is undone as a whole.
    data.failOn("BEFORE INSERT ON Receiving_Log", "NEW.Item_Number = 3");
    EXPECT_THROW(grid.process(kReceipt, QtyUnits::Units), platform::Error);
    EXPECT_EQ(data.onHand(2), 0);
    EXPECT_TRUE(data.log().empty());
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM Inventory_Tmp WHERE Qty <> 0"), 2);
}

TEST_F(QuickGridTest, TwoWorkstationsGridsKeepTheirOwnRowsAndQuantities)
{
    // Two connections to the same database file stand for two workstations.
    platform::Database first(data.path);
    platform::Database second(data.path);
    stock::QuickAdjustmentGrid mine(first, {100, 200, 120});
    type(first, 1, 6);
    // The second clerk opens a grid of other items, and later refills it.
    stock::QuickAdjustmentGrid theirs(second, {1, 99});
    // Refilling the second grid must not clear the 6 typed into the first one.
    theirs.setupTemp();
    // Ranges default to sequence, so 1 to 99 holds only item 5, whose sequence is 99.
    EXPECT_EQ(items(second, theirs), (std::vector<std::int64_t>{5}));
    EXPECT_EQ(items(first, mine), (std::vector<std::int64_t>{1, 3}));
    EXPECT_TRUE(mine.hasQuantities());
    EXPECT_FALSE(theirs.hasQuantities());
    EXPECT_EQ(mine.process(kReceipt, QtyUnits::Units), 1);
    // The typed 6 units are added to item 1's 10.
    EXPECT_EQ(data.onHand(1), 16);
    // The shared database's own table is untouched.
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM main.Inventory_Tmp"), 0);
}

TEST_F(QuickGridTest, ZeroingSetsEveryItemToZeroAlsoOutsideTheRangeAndRefills)
{
    stock::QuickAdjustmentGrid grid(*data.db, {100, 150});
    type(*data.db, 1, 4);
    // The grid covers only sequences 100 to 150, yet every item is zeroed, including those outside
    // it.
    grid.zeroAll();
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM Inventory WHERE Inventory_Onhand <> 0"), 0);
    EXPECT_FALSE(grid.hasQuantities());
    EXPECT_TRUE(data.log().empty());
}

TEST_F(QuickGridTest, TheCountedScreensPagesFollowTheRangeFromTheLastKeyOn)
{
    stock::AdjustmentRange range{0, 999999, 120};
    std::vector<std::vector<std::int64_t>> pages;
    while (true) {
        // Each page holds at most two rows; the loop moves the range's start to one past the last
        // sequence read, until a page comes back empty.
        const auto page = stock::rangePage(range, 2);
        const auto rows = data.db->query(page.sql, page.params);
        if (rows.empty())
            break;
        pages.emplace_back();
        for (const auto& r : rows)
            pages.back().push_back(r["Item_Number"].toInt64());
        range.from = rows.back()["Sequence"].toInt64() + 1;
    }
    // Vendor 120 leaves items 5, 1, 3 and 4 (sequences 99, 150, 200 and 201), so the pages are two
    // items each, and a third query ends the loop.
    EXPECT_THAT(pages, ElementsAre(ElementsAre(5, 1), ElementsAre(3, 4)));
}

}  // namespace
