/*
 * Tests the item box: finding an item by its number, its UPC, its alternate number or the start of
 * its description, or refusing with a titled message; then splitting a line code off the typed
 * quantity and reading that quantity rounded to two places. The Items fixture supplies three
 * items, and the two helpers reduce a search to its item number and refusal title for comparison.
 * The third argument of searchItemEntry is true when alternate numbers are not in use.
 */
#include "orders/item_entry.h"

#include "order_fixture.h"

#include "common/scanned_upcs.h"

#include <cmath>
#include <limits>
#include <variant>

using namespace ordertests;
using namespace orders;

namespace {

class Items : public OrderData {
public:
    Items()
    {
        // Item 12345 carries both a UPC and the alternate number "ALT-1"; item 77's alternate
        // "50%" holds a pattern character.
        item(12345, "COLA 12OZ", 12345678905.0, "ALT-1");
        item(123, "COLA LIME", 0, "");
        item(77, "CANDY BAR", 0, "50%");
    }
    void item(int number, const char* description, double upc, const char* alt)
    {
        platform::insertRow(*db, "Inventory", {{"Item_Number", number}, {"Description", description},
                                               {"Upc_Number", upc}, {"Item_Message", alt}});
    }
};

// No refusal gives an empty title and no item gives 0, so a case needs only a number and a title.
std::string titleOf(const ItemSearch& s) { return s.refusal ? s.refusal->title : ""; }
int itemOf(const ItemSearch& s) { return s.item ? (*s.item)["Item_Number"].toInt32() : 0; }

TEST(ItemEntry, FindsByItemNumberUpcAlternateNumberOrDescription)
{
    Items data;
    struct Case {
        const char* typed;
        bool alternates;
        int item;
        const char* refusal;
        std::size_t listed = 0;
    };
    // clang-format off
    const Case cases[] = {
        {"12345", false, 12345, ""},
        {"12345678905", false, 12345, ""},       // 7 or more characters: a UPC
        {" 123", false, 123, ""},                // four characters: an item number
        {"1234567", false, 0, "Invalid Item Number"},
        {"999", false, 0, "Invalid Item Number"},
        {"1e300", false, 0, "Invalid Item Number"},
        {"abc", false, 0, "ENTER ITEM: Non-Numeric Entry"},
        {"", false, 0, "ENTER ITEM: Non-Numeric Entry"},
        {"", true, 0, "ENTER ITEM: Non-Numeric Entry"},
        {"ALT-1", true, 12345, ""},
        {" 50% ", true, 77, ""},                 // the alternate number as typed, trimmed
        {"12345", true, 12345, ""},              // no such alternate number: the item number
        {"O'NEIL", true, 0, "Invalid Character"},
        {"cola", true, 0, "", 2},                // descriptions beginning with it
        {"ZZZ", true, 0, "No Items Found"},
        {"5_", true, 0, "No Items Found"},       // taken literally, not as a pattern
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Whether typed text is read as a UPC depends on its length: "1234567" has seven
        // characters, matches no UPC and is refused, while " 123" is read as item 123. "cola"
        // lists both COLA descriptions, with case ignored.
        const ItemSearch s = searchItemEntry(*data.db, c.typed, !c.alternates);
        EXPECT_EQ(itemOf(s), c.item);
        EXPECT_EQ(titleOf(s), c.refusal);
        EXPECT_EQ(s.descriptionList.size(), c.listed);
    }
    // With alternates off, text that is not a number is refused with the full item-number message,
    // not searched by description.
    const auto byNumberOnly = searchItemEntry(*data.db, "COLA", true);
    ASSERT_TRUE(byNumberOnly.refusal);
    EXPECT_EQ(byNumberOnly.refusal->text, "The data entered for Item Number is not valid.  Please correct and retry.");
    const auto byDescription = itemsByDescription(*data.db, "COLA");
    // The description search returns the two COLA items, with "COLA 12OZ" sorted ahead of "COLA
    // LIME".
    ASSERT_EQ(byDescription.size(), 2u);
    EXPECT_EQ(byDescription[0]["Description"].toText(), "COLA 12OZ");
}

// The item box finds a product the catalogue added under its ten-digit form
// by its full UPC, whether or not alternate numbers are in use.
TEST(ItemEntry, AScannedUpcFindsTheItemHoldingItsCodeAsScannedFirstThenItsTenDigitForm)
{
    OrderData data;
    testsupport::addScannedUpcItems(*data.db);
    for (const bool alternates : {false, true})
        for (const auto& c : testsupport::kScannedUpcCases) {
            SCOPED_TRACE(std::string(c.scanned) + (alternates ? " with alternates" : ""));
            // Each shared scan case must find its item, or be refused as "Invalid Item Number",
            // both with and without alternate numbers.
            const ItemSearch s = searchItemEntry(*data.db, c.scanned, !alternates);
            EXPECT_EQ(itemOf(s), c.item.value_or(0));
            EXPECT_EQ(titleOf(s), c.item ? "" : "Invalid Item Number");
        }
}

TEST(ItemEntry, LineCodesAndQuantities)
{
    struct Case {
        const char* typed;
        const char* code;
        const char* rest;
        double quantity;  // NaN: refused
    };
    const double refused = std::numeric_limits<double>::quiet_NaN();
    // clang-format off
    const Case cases[] = {
        {"5m", "M", "5", 5},      {"5", "", "5", 5},       {"5X", "", "5X", refused},
        {" 3t ", "T", "3", 3},    {"2D", "D", "2", 2},     {"2u", "U", "2", 2},
        {"1P", "P", "1", 1},      {"T", "T", "", refused}, {"2.345", "", "2.345", 2.35},
        {"-3", "", "-3", -3},     {"-2.345", "", "-2.345", -2.35},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Only a trailing M, T, D, U or P, in either case and with blanks trimmed, splits off as a
        // code. "5X" keeps its X and its quantity is refused, and "T" alone leaves empty text,
        // which is also refused.
        const LineCode code = delCodeTest(c.typed);
        EXPECT_EQ(code.code, c.code);
        EXPECT_EQ(code.quantityText, c.rest);
        // The result is either the quantity as a double or a MessageRequest titled "Invalid
        // Quantity"; 2.345 becomes 2.35 and -2.345 becomes -2.35.
        const auto quantity = readQuantity(code.quantityText);
        if (std::isnan(c.quantity)) {
            ASSERT_TRUE(std::holds_alternative<platform::MessageRequest>(quantity));
            EXPECT_EQ(std::get<platform::MessageRequest>(quantity).title, "Invalid Quantity");
        } else {
            ASSERT_TRUE(std::holds_alternative<double>(quantity));
            EXPECT_DOUBLE_EQ(std::get<double>(quantity), c.quantity);
        }
    }
    // Quantities print without trailing zeros, so a whole 2 prints as "2".
    EXPECT_EQ(quantityText(2.35), "2.35");
    EXPECT_EQ(quantityText(2), "2");
    EXPECT_EQ(quantityText(-3), "-3");
}

}  // namespace
