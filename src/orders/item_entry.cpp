/*
 * Resolves the text typed in the item box to an Inventory row, a list of items by description or a
 * refusal message, and splits a trailing line-code letter off the quantity text before the
 * quantity is rounded. searchItemEntry is the entry point: unless alphaKeyLookup is set it tries
 * the alternate number first, then findItem for numeric text, then a description prefix search.
 * findItem chooses between item number and scanned UPC by the length of the text as typed.
 */
#include "orders/item_entry.h"

#include "items/sku_catalogue.h"
#include "platform/criteria.h"
#include "platform/text_compare.h"
#include "shell/format_routines.h"
#include "shell/trim.h"

#include <cmath>

namespace orders {

using platform::MessageRequest;
using platform::Row;

MessageRequest itemNotNumericMessage()
{
    return {"The data entered for Item Number is not valid.  Please correct and retry.",
            "ENTER ITEM: Non-Numeric Entry", platform::Buttons::OK, platform::Icon::Information};
}

MessageRequest itemNotFoundMessage()
{
    return {"This item number was not found.", "Invalid Item Number", platform::Buttons::OK,
            platform::Icon::Information};
}

MessageRequest quoteInLookupMessage()
{
    return {"Single quotes (') not allowed in lookup text.", "Invalid Character"};
}

MessageRequest noItemsFoundMessage()
{
    return {"No items were found matching your criteria.", "No Items Found"};
}

MessageRequest quantityNotValidMessage()
{
    return {"The data entered is not valid.  Please correct and retry.", "Invalid Quantity", platform::Buttons::OK,
            platform::Icon::Information};
}

std::variant<Row, MessageRequest> findItem(platform::Database& db, std::string_view typed)
{
    // Both tests must pass: the text must look numeric and must parse; either failure gives the
    // non-numeric message.
    if (!platform::numbers::isNumeric(typed))
        return itemNotNumericMessage();
    const auto number = platform::numbers::parse(typed);
    if (!number)
        return itemNotNumericMessage();
    std::optional<Row> item;
    // The length counts the text as typed, blanks included. A number beyond
    // the item numbers' range ("1e300") names no item.
    if (typed.size() <= 6 && std::abs(*number) > 2147483647.0)
        return itemNotFoundMessage();
    // Five or six characters, blanks included, mean an item number: "12345" looks up item 12345,
    // and a fraction is rounded half to even, so "12.5" finds 12 and "13.5" finds 14. Longer text
    // such as a 12-digit UPC goes to scannedItemRowid.
    if (typed.size() <= 6)
        item = db.queryFirst("SELECT * FROM Inventory WHERE Item_Number = ? ORDER BY rowid",
                             {platform::numbers::roundHalfEven(*number)});
    else if (const auto rowid = items::scannedItemRowid(db, *number))
        item = db.queryFirst("SELECT * FROM Inventory WHERE rowid = ?", {*rowid});
    if (!item)
        return itemNotFoundMessage();
    return *item;
}

std::optional<Row> findAltItem(platform::Database& db, std::string_view text)
{
    return db.queryFirst("SELECT * FROM Inventory WHERE Item_Message = ? ORDER BY rowid", {std::string(text)});
}

std::vector<Row> itemsByDescription(platform::Database& db, std::string_view start)
{
    return db.query(std::string("SELECT Inventory.Item_Number, Description, Size, Pack, Retail1, Cig_Promo_Code, "
                                "Promotion, Inventory_OnHand FROM Inventory LEFT JOIN Inventory_Promotion ON "
                                "Inventory.Item_Number = Inventory_Promotion.Item_Number WHERE Description LIKE ?") +
                        platform::kLikeEscape + " ORDER BY Description",
                    {platform::likePrefixPattern(start)});
}

ItemSearch searchItemEntry(platform::Database& db, std::string_view typed, bool alphaKeyLookup)
{
    ItemSearch out;
    auto byNumber = [&] {
        auto found = findItem(db, typed);
        if (auto* row = std::get_if<Row>(&found))
            out.item = std::move(*row);
        else
            out.refusal = std::get<MessageRequest>(found);
        return out;
    };
    const std::string_view text = shell::trimBlanks(typed);
    // Here the untrimmed text goes to findItem, so its blanks count toward the six-character rule.
    if (alphaKeyLookup || text.empty())
        return byNumber();
    // The apostrophe refusal applies only to the alternate-number and description lookups.
    if (text.find('\'') != std::string_view::npos) {
        out.refusal = quoteInLookupMessage();
        return out;
    }
    // Bound as a value, the alternate number is compared as typed.
    if (auto alt = findAltItem(db, text)) {
        out.item = std::move(*alt);
        return out;
    }
    // An alternate number that matches wins over an item number made of the same digits, since it
    // is tried first.
    if (platform::numbers::isNumeric(text))
        return byNumber();
    // No item is set on this path: the list is returned to pick from, or the refusal when it is
    // empty.
    out.descriptionList = itemsByDescription(db, text);
    if (out.descriptionList.empty())
        out.refusal = noItemsFoundMessage();
    return out;
}

LineCode delCodeTest(std::string_view quantityText)
{
    const std::string_view t = shell::trimBlanks(quantityText);
    if (!t.empty()) {
        // Only the last character is checked: "12d " trims to "12d" and gives code "D" with
        // quantity "12"; "12MD" gives "D" with "12M".
        const char last = platform::upperAscii(t.back());
        if (last == 'M' || last == 'D' || last == 'P' || last == 'T' || last == 'U')
            return {std::string(1, last), std::string(t.substr(0, t.size() - 1))};
    }
    // Without a code the original text is returned untrimmed.
    return {"", std::string(quantityText)};
}

std::variant<double, MessageRequest> readQuantity(std::string_view text)
{
    if (!platform::numbers::isNumeric(text))
        return quantityNotValidMessage();
    // The numeric text goes through platform::Value and Round2 to two places.
    return shell::Round2(platform::Value(std::string(text)));
}

std::string quantityText(double quantity) { return platform::numbers::toText(quantity); }

}  // namespace orders
