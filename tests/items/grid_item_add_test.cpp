// The grid item add: the three numbering modes, the prompt's checks, the
// fields a catalogue row gives the new item, and one transaction per row.

#include "sku_fixture.h"

#include "items/grid_item_add.h"

#include <gtest/gtest.h>

namespace itemtests {
namespace {

using items::Numbering;
using items::SkuRow;

// Builds a catalogue row whose pack, size, case count, sticks and item message are fixed, while
// the number, description, MSA code, project and UPC vary per test;
// TheCataloguesCodesWinOverTheScreens checks that the fixed fields reach the stored item unless
// the prompt overrides them.
SkuRow sku(Value itemNumber, const char* description = "Mints", Value msa = Value::null(),
           Value project = Value::null(), double upc = 1234567890.0)
{
    SkuRow r;
    r.upc = Value(upc);
    r.description = Value(description);
    r.pack = Value(6);
    r.size = Value("1.5OZ");
    r.caseCount = Value(12);
    r.cigSticks = Value(20);
    r.itemNumber = std::move(itemNumber);
    r.itemMessage = Value("ALT-9");
    r.project = std::move(project);
    r.msaCode = std::move(msa);
    return r;
}

// Builds the prompt's answer as checkPrompt would return it; only the number varies, and the other
// fields differ from sku's so a test can tell which source the stored item took them from.
items::PromptAnswer answer(std::int32_t number)
{
    items::PromptAnswer a;
    a.number = number;
    a.description = "Prompted";
    a.size = "2OZ";
    a.itemsPerUnit = 5;
    a.msaCode = "PRM001";
    return a;
}

// Auto searches upward from start + 1. From 10 it skips the taken 11 and 12 and gives 13. From 13
// it skips the taken 14 and gives 15. From 999999 no number is left, so the row is refused.
TEST(GridItemAdd, EachNumberingModeNumbersTheRowOrRefusesIt)
{
    struct Case {
        const char* name;
        Numbering mode;
        std::int64_t start;
        Value catalogueNumber;
        std::optional<std::int32_t> prompted;
        std::optional<std::int32_t> expected;  // nothing: refused, nothing added
        const char* refusalTitle;
    };
    // Items 11, 12 and 14 are there already.
    // clang-format off
    const Case cases[] = {
        {"prompt: a free number", Numbering::Prompt, 0, Value::null(), 500, 500, ""},
        {"prompt: taken meanwhile", Numbering::Prompt, 0, Value::null(), 12, std::nullopt, "Duplicate Entry"},
        {"grid: the catalogue's number", Numbering::Grid, 0, Value(77), {}, 77, ""},
        {"grid: a taken number", Numbering::Grid, 0, Value(14), {}, std::nullopt, "Duplicate Entry"},
        {"grid: no number", Numbering::Grid, 0, Value::null(), {}, std::nullopt, "Invalid Item Number"},
        {"grid: above 999999", Numbering::Grid, 0, Value(1000000), {}, std::nullopt, "Invalid Item Number"},
        {"grid: zero", Numbering::Grid, 0, Value(0), {}, std::nullopt, "Invalid Item Number"},
        {"auto: the first gap", Numbering::Auto, 10, Value(77), {}, 13, ""},
        {"auto: above the items", Numbering::Auto, 13, Value::null(), {}, 15, ""},
        {"auto: none left", Numbering::Auto, 999999, Value::null(), {}, std::nullopt, "Item Number"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SkuData data;
        for (int n : {11, 12, 14})
            data.addItem(n);
        // The answer is built for every case but passed only when the case has a prompted number,
        // so the grid and auto modes run with a null prompt.
        const items::PromptAnswer prompted = answer(c.prompted.value_or(0));
        // The pair is the screen's project code and MSA code, in that order, as the next test's
        // expectations show.
        const auto r = items::addGridItem(*data.db, c.mode, sku(c.catalogueNumber), {"OT", ""}, c.start,
                                          c.prompted ? &prompted : nullptr);
        EXPECT_EQ(r.number, c.expected) << c.name;
        // Three items exist before each case, so a successful add leaves four rows and a refusal
        // must leave exactly the three.
        EXPECT_EQ(data.db->scalar("SELECT COUNT(*) FROM Inventory").toInt32(), c.expected ? 4 : 3) << c.name;
        if (!c.expected) {
            ASSERT_TRUE(r.refusal) << c.name;
            EXPECT_EQ(r.refusal->title, c.refusalTitle) << c.name;
        } else {
            // Each added item gets exactly one history row, written with it.
            EXPECT_EQ(data.count("Inventory_History", *c.expected), 1) << c.name;
        }
    }
}

// start stays 100 for all three calls, so 101, 103 and 104 can only come from each search seeing
// the rows the earlier calls wrote: the second call skips 101 and 102, the third 101 to 103. The
// UPCs 1000, 1001 and 1002 keep the rows apart.
TEST(GridItemAdd, AutoNumbersEachRowAfterThePreviousWasWritten)
{
    SkuData data;
    data.addItem(102);
    std::vector<std::optional<std::int32_t>> numbers;
    for (int i = 0; i < 3; ++i)
        numbers.push_back(
            items::addGridItem(*data.db, Numbering::Auto, sku(Value::null(), "Mints", {}, {}, 1000.0 + i), {}, 100)
                .number);
    EXPECT_EQ(numbers, (std::vector<std::optional<std::int32_t>>{101, 103, 104}));
}

// For the MSA code the order is catalogue, then prompt, then screen; for the project, catalogue
// then screen. Item 21 keeps its trimmed CAT01 and PI, item 22's blank catalogue codes fall to
// PRM001 and the screen's US, and item 23, added without a prompt, takes the trimmed screen codes
// and the row's own description, size and sticks.
TEST(GridItemAdd, TheCataloguesCodesWinOverTheScreens)
{
    SkuData data;
    const items::PromptAnswer first = answer(21), second = answer(22);
    items::addGridItem(*data.db, Numbering::Prompt, sku(Value::null(), "Mints", Value(" CAT01 "), Value("PI")),
                       {"US", "SCR001"}, 0, &first);
    items::addGridItem(*data.db, Numbering::Prompt, sku(Value::null(), "Mints", Value("  "), Value(""), 22.0),
                       {"USX", "SCR001"}, 0, &second);
    items::addGridItem(*data.db, Numbering::Grid, sku(Value(23), "Mints", {}, {}, 23.0), {" OT ", " SCR001 "}, 0);

    const struct {
        int item;
        const char *description, *size, *msa, *project;
        int units;
    } expected[] = {
        {21, "Prompted", "2OZ", "CAT01", "PI", 5},
        {22, "Prompted", "2OZ", "PRM001", "US", 5},  // a project box of three characters gives two
        {23, "Mints", "1.5OZ", "SCR001", "OT", 20},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(data.field(e.item, "Description").toText(), e.description) << e.item;
        EXPECT_EQ(data.field(e.item, "Size").toText(), e.size) << e.item;
        EXPECT_EQ(data.field(e.item, "MSA_Category_Code").toText(), e.msa) << e.item;
        EXPECT_EQ(data.field(e.item, "Project_Identifier").toText(), e.project) << e.item;
        EXPECT_EQ(data.field(e.item, "Cig_Sticks").toInt32(), e.units) << e.item;
        EXPECT_EQ(data.field(e.item, "Item_Message").toText(), "ALT-9") << e.item;
        // Item 21 keeps sku's default UPC; items 22 and 23 were given their own numbers as UPC.
        EXPECT_EQ(data.field(e.item, "Upc_Number").toDouble(), e.item == 21 ? 1234567890.0 : e.item) << e.item;
        EXPECT_EQ(data.field(e.item, "Pack").toInt32(), 6) << e.item;
        EXPECT_EQ(data.field(e.item, "Price1").toDouble(), 0.0) << e.item;
    }
}

// The boxes are checked in the order description, size, items per unit, MSA code, item number;
// each case fills one more box correctly, and a box holding only spaces counts as empty.
TEST(GridItemAdd, ThePromptChecksItsBoxesInOrder)
{
    SkuData data;
    data.addItem(12);
    using Box = items::PromptBox;
    const struct {
        items::PromptTexts texts;
        std::optional<Box> focus;  // nothing: accepted
        const char* message;
    } cases[] = {
        {{" ", "", "", "", ""}, Box::Description, "Please enter a description"},
        {{"Gum", " ", "", "", ""}, Box::Size, "Please enter a size"},
        {{"Gum", "1OZ", "", "", ""}, Box::ItemsPerUnit, "Please enter 'Items per Unit'"},
        {{"Gum", "1OZ", "ab", "", ""}, Box::ItemsPerUnit, "Please enter a numeric 'Items per Unit'"},
        {{"Gum", "1OZ", "2", " ", ""}, Box::MsaCode, "Please enter an MSA Category Code"},
        {{"Gum", "1OZ", "2", "C1", ""}, Box::ItemNumber, "Please enter an item number"},
        {{"Gum", "1OZ", "2", "C1", "x1"}, Box::ItemNumber, "Please enter a numeric item number"},
        {{"Gum", "1OZ", "2", "C1", "-4"}, Box::ItemNumber, "An item number must be a whole number from 1 to 999999."},
        {{"Gum", "1OZ", "2", "C1", "0"}, Box::ItemNumber, "An item number must be a whole number from 1 to 999999."},
        {{"Gum", "1OZ", "2", "C1", "12"}, Box::ItemNumber, "This item number has been assigned"},
        {{"Gum", "1OZ", "2", "C1", "13"}, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const auto checked = items::checkPrompt(*data.db, c.texts);
        // A refusal names the box to focus and the message; an accepted answer is correct only
        // when the case expects no focus.
        if (const auto* refusal = std::get_if<items::PromptRefusal>(&checked)) {
            EXPECT_EQ(refusal->focus, c.focus) << c.message;
            EXPECT_EQ(refusal->message.text, c.message);
        } else {
            EXPECT_FALSE(c.focus) << c.message;
        }
    }
    // Spaces around the description and the MSA code are dropped in the accepted answer.
    const auto zero = items::checkPrompt(*data.db, {" Gum ", "1OZ", "0", " C1 ", "13"});
    const auto& a = std::get<items::PromptAnswer>(zero);
    EXPECT_EQ(a.itemsPerUnit, 1) << "0 items per unit stores 1";
    EXPECT_EQ(a.description, "Gum");
    EXPECT_EQ(a.msaCode, "C1");
}

// The trigger makes the history insert fail after the item insert of row 50; since the two share
// one transaction, item 50 is rolled back too, while item 1, added by the earlier call, stays.
TEST(GridItemAdd, ARowThatFailsHalfWayLeavesNothingAndTheRowsBeforeStay)
{
    SkuData data;
    EXPECT_EQ(items::addGridItem(*data.db, Numbering::Auto, sku(Value::null()), {}, 0).number, 1);
    data.db->execScript("CREATE TRIGGER RefuseHistory BEFORE INSERT ON Inventory_History BEGIN "
                        "SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_THROW(items::addGridItem(*data.db, Numbering::Grid, sku(Value(50), "Gum", {}, {}, 50.0), {}, 0),
                 platform::Error);
    EXPECT_EQ(data.count("Inventory", 50), 0);
    EXPECT_EQ(data.count("Inventory", 1), 1);
}

}  // namespace
}  // namespace itemtests
