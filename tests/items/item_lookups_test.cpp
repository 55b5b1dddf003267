/*
 * Tests the item lookups used by the item screen and inquiry. They cover searches by number, UPC
 * and alt item, the promotion line and the category list file. They also cover the history and
 * stock figures and the pending orders query. Most tests build items in a fresh ItemData database
 * and compare returned values with figures worked from the rows they add.
 */
#include "item_fixture.h"

#include "common/scanned_upcs.h"
#include "common/temp_folder.h"
#include "items/item_inquiry.h"
#include "items/item_lookups.h"
#include "platform/recordset.h"

#include <gtest/gtest.h>

namespace itemtests {
namespace {

using items::ItemSearch;

// Finds the first item the search's criteria meet, as the item screen does.
std::optional<std::int32_t> search(platform::Database& db, ItemSearch kind, const char* entry)
{
    // The plan carries either criteria to search with or a refusal; with no criteria nothing is
    // searched and the result is empty.
    const auto plan = items::itemSearch(db, kind, entry);
    if (!plan.criteria)
        return std::nullopt;
    auto rs = platform::RecordSet::table(db, "Inventory");
    if (!rs.findFirst(*plan.criteria))
        return std::nullopt;
    // Only the first matching Inventory row is reported, as the item screen finds it.
    return rs.field("Item_Number").toInt32();
}

TEST(ItemLookups, TheNumberLookupFindsByNumberUpcAndAltItem)
{
    ItemData data;
    // The alt item holds an apostrophe so that a quote in an entry is tested as plain data.
    data.addItem(5, {{"Upc_Number", Value(123456789012345.0)}, {"Item_Message", Value("O'Neil-7")}});
    data.addItem(6, {{"Upc_Number", Value(7.0)}, {"Item_Message", Value("K-77")}});
    struct Case {
        ItemSearch kind;
        const char* entry;
        std::optional<std::int32_t> found;
    };
    // clang-format off
    const Case cases[] = {
        {ItemSearch::Number, "5", 5},
        {ItemSearch::Number, "000006", 6},
        {ItemSearch::Number, "5.4", std::nullopt},
        {ItemSearch::Number, "8", std::nullopt},
        {ItemSearch::Upc, "123456789012345", 5},
        {ItemSearch::Upc, "7", 6},
        {ItemSearch::Upc, "8", std::nullopt},
        {ItemSearch::AltItem, "O'Neil-7", 5},
        {ItemSearch::AltItem, "k-77", 6},
        {ItemSearch::AltItem, "' OR 1=1 --", std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(search(*data.db, c.kind, c.entry), c.found) << c.entry;

    for (ItemSearch kind : {ItemSearch::Number, ItemSearch::Upc}) {
        // A number or UPC entry with a letter gets a refusal instead of criteria.
        const auto plan = items::itemSearch(*data.db, kind, "12a");
        ASSERT_TRUE(plan.refusal);
        EXPECT_EQ(plan.refusal->text, "Invalid Item - Non-numeric Entry");
        EXPECT_EQ(plan.refusal->title, "Invalid Data");
    }
    EXPECT_EQ(items::itemNotFound(ItemSearch::Upc).title, "Invalid UPC #");
    EXPECT_EQ(items::itemNotFound(ItemSearch::AltItem).title, "Invalid ALT Item #");
}

// The UPC lookup finds a product the catalogue added under its ten-digit
// form by its full UPC; an item holding the scanned code as it is comes first.
TEST(ItemLookups, AScannedUpcFindsTheItemHoldingItsCodeAsScannedFirstThenItsTenDigitForm)
{
    ItemData data;
    // The shared cases give each scanned code and the item the lookup must return, including codes
    // held only in their ten-digit form.
    testsupport::addScannedUpcItems(*data.db);
    for (const auto& c : testsupport::kScannedUpcCases)
        EXPECT_EQ(search(*data.db, ItemSearch::Upc, c.scanned), c.item) << c.scanned;
}

TEST(ItemLookups, ThePromotionLineShowsForCodesAboveOneWithARow)
{
    ItemData data;
    // Item 1 has code 2 and a row, so its line shows; item 2 has code 3 but no row; item 3 has a
    // row but code 0.
    data.addItem(1, {{"Cig_Promo_Code", Value(2)}});
    data.addItem(2, {{"Cig_Promo_Code", Value(3)}});
    data.addItem(3, {{"Cig_Promo_Code", Value(0)}});
    data.add("Inventory_Promotion", {{"Item_Number", Value(1)}, {"Promotion", Value("Twin")}});
    data.add("Inventory_Promotion", {{"Item_Number", Value(3)}, {"Promotion", Value("Stale")}});
    EXPECT_EQ(items::promotionLine(*data.db, 1), "Promo: Twin");
    EXPECT_FALSE(items::promotionLine(*data.db, 2)) << "no promotion row";
    EXPECT_FALSE(items::promotionLine(*data.db, 3)) << "code 0";
}

TEST(ItemLookups, TheCategoryListIsReadEntryByEntry)
{
    testsupport::TempFolder folder;
    // With no file the read throws, and the message names the expected path in lower case.
    EXPECT_THROW(items::readCategoryList(folder.path()), platform::Error);
    EXPECT_EQ(items::categoryListMissing(folder.path()).text,
              "Lookup File Not Found: " + (folder.path() / "zr_categories.txt").string());

    // Written under a different letter case, the file is still found. A quoted entry keeps its
    // comma, unquoted commas split entries, leading spaces are trimmed, blank lines are skipped,
    // and a code with no words stays an entry.
    testsupport::writeBytes(folder / "ZR_Categories.TXT",
                            "005600 Cigarettes\r\n\"005700 Cigars, large\"\r\n  001200 Candy,001300 Gum\r\n\r\n"
                            "004400\r\n");
    const auto entries = items::readCategoryList(folder.path());
    EXPECT_EQ(entries, (std::vector<std::string>{"005600 Cigarettes", "005700 Cigars, large", "001200 Candy",
                                                 "001300 Gum", "004400"}));
    // The code is the text before the first space.
    EXPECT_EQ(items::categoryCode(entries[0]), "005600");
}

TEST(ItemInquiry, FiguresOfHistoryAndStock)
{
    ItemData data;
    data.addItem(1, {{"Inventory_Onhand", Value(50.0)}, {"Inventory_Quarterly", Value(40.0)}});
    data.addItem(2, {{"Inventory_Onhand", Value(9.0)}});
    // Item 2 loses its history row, so it has stock figures but no history.
    data.db->exec("DELETE FROM Inventory_History WHERE Item_Number = 2");
    data.setRow("Inventory_History", 1,
                {{"Week01", Value(3.0)}, {"Week12", Value(8.0)}, {"Sales_MTD", Value(platform::Currency::parse("100").value())},
                 {"Cost_MTD", Value(platform::Currency::parse("113").value())}, {"Units_YTD", Value(0.0)},
                 {"Units_Last_Year", Value(5.0)}});
    data.add("Customer", {{"C_Number", Value(9)}, {"C_Name", Value("Corner Shop")}});
    data.add("Order_Header", {{"Order_Number", Value(1)}, {"C_Number", Value(9)}, {"Invoice_Number", Value(77)}});
    data.add("Order_Detail", {{"Order_Number", Value(1)}, {"Item_Number", Value(1)}, {"Quantity_Ordered", Value(12.0)}});
    data.add("Order_Detail", {{"Order_Number", Value(2)}, {"Item_Number", Value(1)}, {"Quantity_Ordered", Value(-2.0)}});

    const auto h = items::readInquiryHistory(*data.db, 1);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->weeks[0].toDouble(), 3);
    EXPECT_EQ(h->weeks[11].toDouble(), 8);
    // Month to date: sales 100 and cost 113 give profit -13, and -13 / 100 gives -0.13.
    EXPECT_EQ(h->monthToDate.profit.toDouble(), -13);
    EXPECT_DOUBLE_EQ(h->monthToDate.percent.toDouble(), -0.13);
    EXPECT_TRUE(h->yearToDate.percent.isNull()) << "no sales this year: no percentage";
    // Units 0 this year against 5 last year gives -5; the percentage is null.
    EXPECT_EQ(h->unitsDifference.toDouble(), -5);
    EXPECT_TRUE(h->unitsPercent.isNull());
    EXPECT_FALSE(items::readInquiryHistory(*data.db, 2)) << "no history row";

    const auto stock = items::readStockPosition(*data.db, 1);
    ASSERT_TRUE(stock);
    // The two lines for item 1 give 12 + (-2) = 10 on order, and 50 on hand less 10 gives 40
    // available.
    EXPECT_EQ(stock->onOrder.toDouble(), 10) << "every order line counts, a credit lowers it";
    EXPECT_EQ(stock->available.toDouble(), 40);
    EXPECT_EQ(stock->quarterly.toDouble(), 40);
    // A stock position is returned for item 2 even without a history row, with 0 on order and all
    // 9 on hand available.
    const auto none = items::readStockPosition(*data.db, 2);
    EXPECT_EQ(none->onOrder.toDouble(), 0);
    EXPECT_EQ(none->available.toDouble(), 9);

    const auto pending = data.db->query(items::pendingOrdersSql(), {Value(1)});
    // Order 2 has no header row, so only the line for order 1 is listed, with that order's
    // customer and invoice.
    ASSERT_EQ(pending.size(), 1u) << "the line without its order is not listed";
    EXPECT_EQ(pending[0]["C_Name"].toText(), "Corner Shop");
    EXPECT_EQ(pending[0]["Invoice_Number"].toInt32(), 77);
}

}  // namespace
}  // namespace itemtests
