/*
 * Tests small helpers used by the item master screen. These cover number text parsing, the
 * whole-number key filter and price class entries. They also cover programme codes, UPC storage
 * and lookup, new item defaults, the listing report requests and their row order, and the shipper
 * option texts. Helpers with no database get plain value cases; the rest run on a fresh ItemData
 * database.
 */
#include "item_fixture.h"

#include "items/item_master.h"
#include "shell/format_routines.h"

#include <gtest/gtest.h>

namespace itemtests {
namespace {

// Each case pairs a typed text with the number text it must become. Spaces inside are dropped (" 1
// 2" gives "12"), an exponent is applied, a second point ends the number, and text with no digits
// gives "0".
TEST(LeadingNumber, ReadsTheNumberATextBeginsWith)
{
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"", "0"},       {"12ab", "12"},   {"2.50", "2.5"},  {"abc", "0"},   {" 1 2", "12"},
        {"-3x", "-3"},   {".5", "0.5"},    {"1e3", "1000"},  {"1e", "1"},    {"7.", "7"},
        {"0012", "12"},  {"+4", "4"},      {"1.2.3", "1.2"}, {"-", "0"},
    };
    // clang-format on
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(items::normalisedNumberText(text), expected) << '"' << text << '"';
}

TEST(WholeNumberKeys, AdmitDigitsAndBackspaceOnlyAndBeepOtherwise)
{
    // The beep handler counts refused keys; the four refused keys below must give exactly four
    // beeps.
    int beeps = 0;
    shell::setBeepHandler([&] { ++beeps; });
    EXPECT_EQ(items::filterWholeNumberKey('7'), '7');
    // Key 8 (backspace) passes through unchanged, like digits.
    EXPECT_EQ(items::filterWholeNumberKey(8), 8);
    EXPECT_EQ(beeps, 0);
    for (int refused : {'.', '-', 'a', ' '})
        EXPECT_EQ(items::filterWholeNumberKey(refused), 0) << char(refused);
    EXPECT_EQ(beeps, 4);
    // Clears the handler so no later test calls a lambda holding this test's local counter.
    shell::setBeepHandler({});
}

TEST(ClassEntries, PositionStandsForTheClassWhateverNumberTheEntryShows)
{
    // Class 3 maps to position 2, a one-based number to a zero-based index; 0, 6 (above the count
    // of 5), null and empty text give no position.
    EXPECT_EQ(items::classEntryIndex(Value(3), 5), 2);
    EXPECT_EQ(items::classEntryIndex(Value(1), 5), 0);
    EXPECT_EQ(items::classEntryIndex(Value(6), 5), std::nullopt);
    EXPECT_EQ(items::classEntryIndex(Value(0), 5), std::nullopt);
    EXPECT_EQ(items::classEntryIndex(Value::null(), 5), std::nullopt);
    EXPECT_EQ(items::classEntryIndex(Value(""), 5), std::nullopt);

    ItemData data;
    data.db->exec("UPDATE Price_Classes SET Class_Desc = ? WHERE Price_Class = ?", {Value("Candy"), Value(3)});
    const auto entries = items::classEntries(*data.db);
    // One entry per class, 99 in all, each shown as number, colon and description.
    ASSERT_EQ(entries.size(), 99u);
    EXPECT_EQ(entries[2].text, "3: Candy");
}

TEST(ProgrammeCodes, TheThreeFixedCodesThenTheOtherProgrammesByDescription)
{
    ItemData data;
    // The table is emptied first so only the four rows below decide the order.
    data.db->exec("DELETE FROM Diskette_Programs");
    const std::pair<const char*, const char*> programmes[] = {
        {"ZR", "Brellin"}, {"QV", "Vornak"}, {"FL", "Frito Lay"}, {"MM", "M&M Mars"}};
    for (const auto& [id, desc] : programmes)
        data.add("Diskette_Programs", {{"Program_ID", Value(id)}, {"Program_Desc", Value(desc)}});

    // QV, US and OT come first in that fixed order; QV is also a table row but shows only once,
    // and the other three programmes follow sorted by description.
    EXPECT_EQ(items::programmeCodes(*data.db), (std::vector<std::string>{"QV", "US", "OT", "ZR", "FL", "MM"}));
}

TEST(ItemRecord, AFifteenDigitUpcIsStoredAndFoundExactly)
{
    ItemData data;
    // 123456789012345 is below 2^53, so the double holds it exactly and the UPC is read back with
    // no rounding.
    data.addItem(1, {{"Upc_Number", Value(123456789012345.0)}});
    data.addItem(2, {{"Upc_Number", Value(123456789012344.0)}});

    // The lookup skips the item passed in: asking for item 2 finds item 1, while asking for item 1
    // finds nothing, since item 2's UPC ends in 4.
    EXPECT_EQ(items::otherItemWithUpc(*data.db, Value("123456789012345"), 2), 1);
    EXPECT_EQ(items::otherItemWithUpc(*data.db, Value("123456789012345"), 1), std::nullopt);
    EXPECT_EQ(items::otherItemWithUpc(*data.db, Value("999"), 0), std::nullopt);
    EXPECT_EQ(data.field(1, "Upc_Number").toText(), "123456789012345");
}

TEST(ItemRecord, ANewItemHoldsItsNumberAndTheDefaults)
{
    ItemData data;
    data.addItem(5, {{"Description", Value("New Item")}, {"Project_Identifier", Value("QV")}});

    EXPECT_EQ(data.field(5, "Price1").toDouble(), 0.0);
    EXPECT_EQ(data.field(5, "Retail3").toDouble(), 0.0);
    EXPECT_EQ(data.field(5, "Cig_Promo_Code").toInt32(), 0);
    EXPECT_TRUE(data.field(5, "MSA_Category_Code").isNull()) << "the MULTICAT fields are delivered, empty";
    EXPECT_EQ(data.db->scalar("SELECT Sales_YTD FROM Inventory_History WHERE Item_Number = 5").toDouble(), 0.0);
    // The UPC index is looked up by lower-case name and must cover only Upc_Number.
    EXPECT_EQ(data.db->indexFields("Inventory", "upc_number"), std::vector<std::string>{"Upc_Number"});
    // The item number is the key: a second row with it is refused.
    EXPECT_ANY_THROW(data.addItem(5));
}

TEST(ItemListings, EachListingSortsAsItsMenuEntrySays)
{
    using items::ItemListing;
    // clang-format off
    const std::pair<ItemListing, std::vector<std::string>> cases[] = {
        {ItemListing::BySortNumber, {"inventory.sequence", "inventory.item_number"}},
        {ItemListing::ByItemNumber, {"inventory.item_number"}},
        {ItemListing::ByDescription, {"inventory.description", "inventory.item_number"}},
        {ItemListing::ByAltItem, {"inventory.item_message", "inventory.item_number"}},
        {ItemListing::ByClassDescription, {"inventory.price_class", "inventory.description"}},
    };
    // clang-format on
    for (const auto& [listing, sorts] : cases) {
        const auto request = items::itemListingRequest(listing, "/data");
        EXPECT_EQ(request.reportName(), "pricupci.rpt");
        EXPECT_EQ(std::filesystem::path(request.reportFile), std::filesystem::path("/data") / "pricupci.rpt");
        EXPECT_TRUE(request.selection.empty());
        EXPECT_EQ(request.windowTitle, "Preview Report");
        std::vector<std::string> got;
        for (const auto& sort : request.sortFields) {
            EXPECT_FALSE(sort.descending);
            got.push_back(sort.field.sql());
        }
        EXPECT_EQ(got, sorts);
    }
}

TEST(ItemListings, TheListingHoldsTheItemsInTheRequestedOrder)
{
    ItemData data;
    // Item 2 is alone in class 1, and Apple (3) comes before Cola (1) in class 2, which gives 2,
    // 3, 1 for the class listing.
    data.addItem(3, {{"Description", Value("Apple")}, {"Sequence", Value(20)}, {"Price_Class", Value(2)}});
    data.addItem(1, {{"Description", Value("Cola")}, {"Sequence", Value(10)}, {"Price_Class", Value(2)}});
    data.addItem(2, {{"Description", Value("Berry")}, {"Sequence", Value(10)}, {"Price_Class", Value(1)}});
    platform::ReportCatalogue catalogue;
    items::registerItemReports(catalogue);
    auto order = [&](items::ItemListing listing) {
        const auto rows = platform::reportRows(items::itemListingRequest(listing, data.folder.path()), *data.db, catalogue);
        std::vector<int> items;
        for (std::size_t r = 0; r < rows.rows.size(); ++r)
            items.push_back(rows.value(r, "Item_Number").toInt32());
        return items;
    };
    EXPECT_EQ(order(items::ItemListing::BySortNumber), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(order(items::ItemListing::ByDescription), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(order(items::ItemListing::ByClassDescription), (std::vector<int>{2, 3, 1}));
}

TEST(ShipperOption, InformsOnlyForPromotionCodeZero)
{
    // Only code "0" makes the option just inform; with true the text ends in a question, so the
    // user can accept.
    EXPECT_TRUE(items::shipperOptionOnlyInforms("0"));
    EXPECT_FALSE(items::shipperOptionOnlyInforms("2"));
    EXPECT_EQ(items::shipperOptionText(false),
              "To set item as 'SHIPPER':\r\n\r\n1. Set Promotion Code = 2 and enter promotion information\r\n"
              "2. Set Size = 'SHIPPER*'");
    EXPECT_TRUE(items::shipperOptionText(true).ends_with("\r\n\r\nOK to set 'SHIPPER*' ?"));
}

}  // namespace
}  // namespace itemtests
