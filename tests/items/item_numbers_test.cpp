/*
 * Tests item number handling: free number proposals above a start, the start setting, reading a
 * typed new number, and creating items. Free number cases each build a fresh database, and
 * creation tests check that an item and its history row go in together or not at all. The 999999
 * cases mark the highest number proposed.
 */
#include "item_fixture.h"

#include "items/item_numbers.h"

#include <gtest/gtest.h>

namespace itemtests {
namespace {

using items::NewItemNumber;

// Both ends are included, so range(101, 110) holds ten numbers.
std::vector<std::int32_t> range(std::int32_t from, std::int32_t to)
{
    std::vector<std::int32_t> v;
    for (auto n = from; n <= to; ++n)
        v.push_back(n);
    return v;
}

// A number equal to the start is never proposed, only those above it, and at most ten, taken in
// rising order from the gaps.
TEST(ItemNumbers, TheProposalsAreTheFirstTenFreeNumbersAboveTheStart)
{
    struct Case {
        const char* name;
        std::int64_t start;
        std::vector<int> items;
        std::vector<std::int32_t> expected;
    };
    // clang-format off
    const Case cases[] = {
        {"gaps", 100, {101, 102, 105, 120}, {103, 104, 106, 107, 108, 109, 110, 111, 112, 113}},
        {"no gap", 100, range(101, 110), range(111, 120)},
        {"nothing above the start", 500, {3, 40}, range(501, 510)},
        {"four left", 999995, {}, range(999996, 999999)},
        {"none left", 999999, {}, {}},
        {"items below and above", 50, {10, 20, 60}, {51, 52, 53, 54, 55, 56, 57, 58, 59, 61}},
        {"empty table, start below 0", -5, {}, range(1, 10)},
    };
    // clang-format on
    for (const Case& c : cases) {
        ItemData data;
        for (int n : c.items)
            data.addItem(n);
        EXPECT_EQ(items::freeItemNumbers(*data.db, c.start), c.expected) << c.name;
        const auto next = items::nextFreeItemNumber(*data.db, c.start);
        if (c.expected.empty()) {
            EXPECT_FALSE(next) << c.name;
        } else {
            EXPECT_EQ(next, c.expected.front()) << c.name;
        }
    }
}

TEST(ItemNumbers, TheStartComesFromTheInventoryRangeSetting)
{
    ItemData data;
    // The start is read from CustAdd_RangeEnd; when it is NULL the setting's text is "0".
    data.db->exec("UPDATE Settings SET CustAdd_RangeEnd = 500");
    EXPECT_EQ(items::itemStartSetting(*data.db).start, 500);
    data.db->exec("UPDATE Settings SET CustAdd_RangeEnd = NULL");
    EXPECT_EQ(items::itemStartSetting(*data.db).text, "0");
}

// Typed keys are digits only; a pasted entry is refused unless it is 1 to 6
// plain digits, and never reaches a search.
TEST(ItemNumbers, ANewNumberIsOneToSixPlainDigits)
{
    using Kind = NewItemNumber::Kind;
    // Cases give the text, its expected kind, the number read, and for a refusal the box title.
    struct Case {
        const char* text;
        Kind kind;
        std::int32_t number;
        const char* title;
    };
    // clang-format off
    const Case cases[] = {
        {"", Kind::Empty, 0, ""},
        {"7", Kind::Valid, 7, ""},
        {"000042", Kind::Valid, 42, ""},
        {"999999", Kind::Valid, 999999, ""},
        {"0000042", Kind::Refused, 0, "Item Number Exceeds Max Length"},
        {"1234567", Kind::Refused, 0, "Item Number Exceeds Max Length"},
        {"1 or 1", Kind::Refused, 0, "Invalid Item Number"},
        {"1'; --", Kind::Refused, 0, "Invalid Item Number"},
        {"1.5", Kind::Refused, 0, "Invalid Item Number"},
        {"-5", Kind::Refused, 0, "Invalid Item Number"},
        {"0", Kind::Refused, 0, "Invalid Item Number"},
        {" 12", Kind::Refused, 0, "Invalid Item Number"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const NewItemNumber n = items::readNewItemNumber(c.text);
        EXPECT_EQ(n.kind, c.kind) << '"' << c.text << '"';
        EXPECT_EQ(n.number, c.number) << c.text;
        if (c.kind == Kind::Refused) {
            EXPECT_EQ(n.refusal.title, c.title) << c.text;
        }
    }
    EXPECT_EQ(items::readNewItemNumber("1234567").refusal.text, "An item number must be 6 digits or less.");
}

TEST(ItemNumbers, ANewItemIsCreatedWithItsHistoryRowOrNotAtAll)
{
    ItemData data;
    // The new item gets the description "New Item", programme QV, and table defaults for every
    // other field.
    items::createNewItem(*data.db, 42);
    EXPECT_EQ(data.field(42, "Description").toText(), "New Item");
    EXPECT_EQ(data.field(42, "Project_Identifier").toText(), "QV");
    EXPECT_EQ(data.field(42, "Price_Class").toInt32(), 0) << "the table's defaults";
    EXPECT_EQ(data.count("Inventory_History", 42), 1);
    EXPECT_TRUE(items::itemNumberInUse(*data.db, 42));

    // A second create with 42 throws and leaves a single Inventory row.
    EXPECT_THROW(items::createNewItem(*data.db, 42), platform::Error) << "a number in use";
    EXPECT_EQ(data.count("Inventory", 42), 1);

    // The history row fails after the item row went in: neither stays.
    data.db->execScript("CREATE TRIGGER RefuseHistory BEFORE INSERT ON Inventory_History BEGIN "
                        "SELECT RAISE(ABORT, 'refused'); END;");
    // The trigger refuses the history row after the item row went in; no Inventory row for 43 may
    // remain.
    EXPECT_THROW(items::createNewItem(*data.db, 43), platform::Error);
    EXPECT_EQ(data.count("Inventory", 43), 0);
    EXPECT_FALSE(items::itemNumberInUse(*data.db, 43));
}

TEST(ItemNumbers, TheCatalogueAddsTakeTheNextFreeNumberAboveTheStart)
{
    ItemData data;
    for (int n : {11, 12, 14})
        data.addItem(n);
    const platform::FieldValues fields = {{"Sales_Category", Value(10)}, {"Price_Class", Value(100)}};
    // Above 10 the gaps are 13 and then 15, so two calls in a row take them in turn, each with its
    // history row and the given fields.
    EXPECT_EQ(items::createItemAtNextFree(*data.db, 10, fields), 13);
    EXPECT_EQ(items::createItemAtNextFree(*data.db, 10, fields), 15);
    EXPECT_EQ(data.field(15, "Price_Class").toInt32(), 100);
    EXPECT_EQ(data.count("Inventory_History", 15), 1);
    // Above 999999 no number is left, so nothing is created and no number is returned.
    EXPECT_FALSE(items::createItemAtNextFree(*data.db, 999999, fields)) << "no number left";
}

}  // namespace
}  // namespace itemtests
