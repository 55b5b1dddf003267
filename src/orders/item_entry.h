#pragma once
// Item entry of the order screen: finding the item typed (item number, UPC,
// alternate number, or the start of a description), taking the line code off
// the quantity, and reading the quantity; with the messages of each refusal.

#include "platform/database.h"
#include "platform/messages.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orders {

platform::MessageRequest itemNotNumericMessage();
platform::MessageRequest itemNotFoundMessage();
platform::MessageRequest quoteInLookupMessage();
platform::MessageRequest noItemsFoundMessage();
platform::MessageRequest quantityNotValidMessage();

// By item number when the text as typed has at most 6 characters, else by
// UPC as a scan finds it (items::scannedItemRowid); the item's Inventory row
// or the refusal.
std::variant<platform::Row, platform::MessageRequest> findItem(platform::Database& db, std::string_view typed);

// The items whose alternate number (Item_Message) is the text; the first is taken.
std::optional<platform::Row> findAltItem(platform::Database& db, std::string_view text);

// The items whose description begins with the text, by description, for
// the item list: Item_Number, Description, Size, Pack, Retail1,
// Cig_Promo_Code, Promotion, Inventory_OnHand. The text is taken literally.
std::vector<platform::Row> itemsByDescription(platform::Database& db, std::string_view start);

// What OK does with the item box while no item is selected.
struct ItemSearch {
    std::optional<platform::Row> item;             // found: select it
    std::optional<platform::MessageRequest> refusal;
    std::vector<platform::Row> descriptionList;    // to pick from (the item list)
};
// `alphaKeyLookup`: alternate item numbers are not in use.
ItemSearch searchItemEntry(platform::Database& db, std::string_view typed, bool alphaKeyLookup);

// The line code letter (M, D, P, T or U, either case) at the end of the
// quantity: the code and the quantity text without it; no code and the
// text unchanged otherwise.
struct LineCode {
    std::string code;
    std::string quantityText;
};
LineCode delCodeTest(std::string_view quantityText);

// The quantity rounded to two decimals (halves away from zero), or the
// refusal "Invalid Quantity".
std::variant<double, platform::MessageRequest> readQuantity(std::string_view text);
// The quantity as the box shows it: 2, 1.5, -3.
std::string quantityText(double quantity);

}  // namespace orders
