// The quick grids' rules without a screen: the checks of a changed cell,
// the MULTICAT list's ranges and filters, the bulk update as one unit, and
// the true summary of a delete of several items.

#include "item_fixture.h"

#include "items/quick_grids.h"

#include <gtest/gtest.h>

namespace itemtests {
namespace {

using Action = items::CellVerdict::Action;

TEST(QuickGrids, TheItemGridChecksEachCellByItsColumn)
{
    ItemData data;
    // Item 1 holds UPC 555, so typing 555 meets an existing UPC.
    data.addItem(1, {{"Upc_Number", Value(555.0)}});
    const std::string fullDescription(40, 'x');  // outlives the table that points into it
    const struct {
        const char *field, *typed;
        Action action;
        const char* title;  // of the message; "" none
    } cases[] = {
        {"Upc_Number", "555", Action::Keep, "Duplicate UPC"},  // a warning: the value stays
        {"Upc_Number", "556", Action::Keep, ""},
        {"Upc_Number", "0", Action::Keep, ""},
        {"Pack", "1234", Action::Keep, ""},
        {"Pack", "12345", Action::Revert, "Invalid Pack"},
        {"Price_Class", "1", Action::Keep, ""},
        {"Price_Class", "999", Action::Keep, ""},
        {"Price_Class", "0", Action::Revert, "Invalid Entry"},
        {"Price_Class", "1000", Action::Revert, "Invalid Entry"},
        {"Price_Class", "abc", Action::Revert, "Invalid Entry"},
        {"Description", fullDescription.c_str(), Action::Keep, ""},
    };
    for (const auto& c : cases) {
        const items::CellVerdict v = items::checkItemGridCell(*data.db, c.field, c.typed);
        EXPECT_EQ(v.action, c.action) << c.field << ' ' << c.typed;
        EXPECT_EQ(v.message ? v.message->title : "", c.title) << c.field << ' ' << c.typed;
    }
    // Out-of-range and non-numeric price classes share a title but differ in text.
    EXPECT_EQ(items::checkItemGridCell(*data.db, "Price_Class", "0").message->text, "Acceptable values: 1 to 999.");
    EXPECT_EQ(items::checkItemGridCell(*data.db, "Price_Class", "x").message->text, "Non-numeric Entry.");
}

TEST(QuickGrids, TheMulticatGridCutsLongDescriptions)
{
    // The MULTICAT grid cuts Description at 30 characters and MSA_Description at 50.
    const std::string thirty(30, 'd'), fifty(50, 'm');
    EXPECT_EQ(items::checkMulticatGridCell("Description", thirty).action, Action::Keep);
    // Thirty letters plus a two-byte é make 31 characters. The cell is replaced by the first 30,
    // and a message is given.
    const auto cut = items::checkMulticatGridCell("Description", thirty + "\xC3\xA9");
    EXPECT_EQ(cut.action, Action::Replace);
    EXPECT_EQ(cut.replacement, thirty);
    EXPECT_EQ(cut.message->text, "Description Exceeds 30 Characters.");
    EXPECT_EQ(items::checkMulticatGridCell("MSA_Description", fifty).action, Action::Keep);
    EXPECT_EQ(items::checkMulticatGridCell("MSA_Description", fifty + "z").replacement, fifty);
    // Counted in characters, not bytes.
    EXPECT_EQ(items::checkMulticatGridCell("Description", std::string(28, 'a') + "\xC3\xA9\xC3\xA9")
                  .action,
              Action::Keep);
}

TEST(QuickGrids, TheMulticatListKeepsTheRangesAndPrefixFilters)
{
    ItemData data;
    // Items 5 to 8 fall outside the ranges: price class 0, price class 1000, category 13 and a
    // null category. None of them may be listed.
    const struct {
        int item;
        const char *description, *project;
        Value cls, cat;
    } rows[] = {
        {1, "Abbey", "QV", Value(1), Value(1)},       {2, "abacus", "US", Value(999), Value(12)},
        {3, "O'Brien", "QV", Value(5), Value(5)},     {4, "Ab100%", "OT", Value(5), Value(5)},
        {5, "Abbot", "QV", Value(0), Value(5)},       {6, "Abbot", "QV", Value(1000), Value(5)},
        {7, "Abbot", "QV", Value(5), Value(13)},      {8, "Abbot", "QV", Value(5), Value::null()},
    };
    for (const auto& r : rows)
        data.addItem(r.item, {{"Description", Value(r.description)}, {"Project_Identifier", Value(r.project)},
                              {"Price_Class", r.cls}, {"Sales_Category", r.cat}});
    // Opens Inventory with the filter's criteria and the sort's order, and returns the item
    // numbers in the order read.
    const auto list = [&](items::MulticatFilter f, items::MulticatSort sort = items::MulticatSort::Alpha) {
        platform::RecordSet rs = platform::RecordSet::table(
            *data.db, "Inventory",
            platform::TableOptions().where(items::multicatCriteria(f)).orderedBy(items::multicatOrder(sort)));
        std::vector<int> items;
        for (; !rs.eof(); rs.moveNext())
            items.push_back(rs["Item_Number"].toInt32());
        return items;
    };
    const auto described = [](const char* d) {
        items::MulticatFilter f;
        f.description = d;
        return f;
    };
    // The alphabetical order ignores case: "Ab100%" comes before "abacus" because 1 sorts before
    // a, then Abbey and O'Brien.
    EXPECT_EQ(list({}), (std::vector<int>{4, 2, 1, 3})) << "classes 1-999 and categories 1-12 only";
    // A blank or "*" description filters nothing.
    EXPECT_EQ(list(described("  ")), list({}));
    EXPECT_EQ(list(described("*")), list({}));
    EXPECT_EQ(list(described("ab")), (std::vector<int>{4, 2, 1}));
    // A quote in the filter is matched as a plain character.
    EXPECT_EQ(list(described("O'")), (std::vector<int>{3}));
    // "Ab1%" misses "Ab100%" because the % must match itself, and the next character there is 0.
    EXPECT_EQ(list(described("Ab1%")), (std::vector<int>{})) << "% is a letter like any other";
    EXPECT_EQ(list(described("Ab100%")), (std::vector<int>{4}));
    // ? matches one character, so "a?a" matches "abacus" but not "Abbey".
    EXPECT_EQ(list(described("a?a")), (std::vector<int>{2}));
    // A leading * lets the e fall anywhere, so Abbey and O'Brien match.
    EXPECT_EQ(list(described("*e")), (std::vector<int>{1, 3}));
    items::MulticatFilter project;
    // The project filter ignores case, and the number sort gives 1 then 3.
    project.project = "qv";
    EXPECT_EQ(list(project, items::MulticatSort::Number), (std::vector<int>{1, 3}));
    // The project sort groups OT, then QV, then US.
    EXPECT_EQ(list({}, items::MulticatSort::Project), (std::vector<int>{4, 1, 3, 2}));
}

TEST(QuickGrids, TheBulkUpdateIsCheckedAndWrittenAsOneUnit)
{
    items::BulkUpdate u;
    // With no items selected, that problem is reported before the missing fields.
    EXPECT_EQ(items::checkBulkUpdate(0, u)->title, "No items selected");
    EXPECT_EQ(items::checkBulkUpdate(2, u)->title, "No fields selected");
    u.setProject = true;
    u.project = "None";
    EXPECT_EQ(items::checkBulkUpdate(2, u)->text, "Please select a Project ID");
    u.project = "QV";
    u.setItemsPerUnit = true;
    // The comma expression sets itemsPerUnit before each call. Text, a negative number and
    // exponent notation are all refused.
    for (const char* bad : {"abc", "-1", "1e5"})
        EXPECT_TRUE(items::checkBulkUpdate(2, (u.itemsPerUnit = bad, u))) << bad;
    u.itemsPerUnit = "2.5";
    EXPECT_FALSE(items::checkBulkUpdate(2, u));

    ItemData data;
    for (int n : {1, 2, 3})
        data.addItem(n, {{"MSA_Category_Code", Value("OLD")}});
    u.setMsaCode = true;
    u.msaCode = "";
    // Item 99 does not exist, so only items 1 and 2 are updated and the call returns 2.
    EXPECT_EQ(items::applyBulkUpdate(*data.db, {1, 2, 99}, u), 2);
    EXPECT_EQ(data.field(1, "Project_Identifier").toText(), "QV");
    // 2.5 rounds to 2 here, where 3.5 rounded to 4 on the screen.
    EXPECT_EQ(data.field(2, "Cig_Sticks").toInt32(), 2) << "2.5 to the even neighbour";
    EXPECT_EQ(data.field(2, "MSA_Category_Code").toText(), "") << "an empty box writes an empty code";
    EXPECT_EQ(data.field(3, "MSA_Category_Code").toText(), "OLD");
    u.itemsPerUnit = "3.5";
    // Updates of item 3 are refused. Item 1 is written first with 3.5, which would become 4.
    data.db->execScript("CREATE TRIGGER RefuseThree BEFORE UPDATE ON Inventory WHEN OLD.Item_Number = 3 BEGIN "
                        "SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_THROW(items::applyBulkUpdate(*data.db, {1, 3}, u), platform::Error);
    // Item 1 still holds 2, so its update was rolled back with the failed item 3.
    EXPECT_EQ(data.field(1, "Cig_Sticks").toInt32(), 2) << "item 1 rolled back with item 3";
}

TEST(QuickGrids, TheDeleteSummaryTellsWhatWentAndWhatStayed)
{
    using items::SelectedDelete;
    // All deleted gives a short text. A mix lists the deleted and the kept items, joined by CRLF.
    // None deleted says so and lists the kept ones. An empty result still carries the "Delete
    // Items" title.
    EXPECT_EQ(items::selectedDeleteSummary(SelectedDelete{{1, 2}, {}, {}}).text,
              "Items and related records were deleted");
    EXPECT_EQ(items::selectedDeleteSummary(SelectedDelete{{1, 3}, {2}, {}}).text,
              "Items deleted with their related records: #1, #3\r\nItems not deleted: #2");
    EXPECT_EQ(items::selectedDeleteSummary(SelectedDelete{{}, {2}, {}}).text,
              "No items were deleted.\r\nItems not deleted: #2");
    EXPECT_EQ(items::selectedDeleteSummary(SelectedDelete{}).title, "Delete Items");
}

}  // namespace
}  // namespace itemtests
