/*
 * Builds the queries behind the all-items, promoted-items and function-key item lists, and maps
 * their rows into the information panel and into twelve-row pages. itemListQuery is the one query
 * builder: a LEFT join keeps every item, while an INNER join keeps only items with a promotion
 * row. FKeyList keeps a position in its SeekList; getFirst sets it and each load12 reads up to
 * twelve rows from there and moves past them, so paging starts with getFirst.
 */
#include "orders/item_lists.h"

#include "orders/row_values.h"
#include "platform/display_format.h"
#include "platform/text_compare.h"
#include "shell/format_routines.h"
#include "shell/trim.h"

#include <algorithm>
#include <charconv>

namespace orders {

using platform::MessageRequest;
using platform::Row;

namespace {

// The item lists, by description: every column of the item and its
// promotion text; every item, or only those with a promotion row.
platform::ListQuery itemListQuery(bool everyItem, std::string where = {}, platform::Params params = {})
{
    platform::ListQuery list;
    list.columns = "Inventory.*, Inventory_Promotion.Promotion";
    list.from = std::string("Inventory ") + (everyItem ? "LEFT" : "INNER") +
                " JOIN Inventory_Promotion ON Inventory.Item_Number = Inventory_Promotion.Item_Number";
    // An item has at most one promotion row: every item is counted alone.
    if (everyItem)
        list.countFrom = "Inventory";
    list.where = std::move(where);
    list.params = std::move(params);
    // The rowid breaks ties between equal descriptions, so positions in the list stay stable.
    list.order = {"Inventory.Description", "Inventory.rowid"};
    return list;
}

// The function-key list: every item, or with promotions hidden the items of
// code 0, counted and placed on the index of code and description
// (Promo_Description) as the other lists are on the description's.
platform::ListQuery fkeyListQuery(bool showPromotions)
{
    if (showPromotions)
        return itemListQuery(true);
    // With promotions hidden only code 0 passes; a null Cig_Promo_Code does not match "= ?" and is
    // left out as well.
    return itemListQuery(true, "Inventory.Cig_Promo_Code = ?", {platform::Value(0)});
}

std::string shownText(const Row& item, const char* field, bool blankForMissing)
{
    const platform::Value* v = item.find(field);
    // A field the row lacks gives empty text, whatever blankForMissing says.
    if (!v)
        return {};
    return blankForMissing ? shell::NullToSpace(*v).textOr() : v->textOr();
}

}  // namespace

std::unique_ptr<platform::SeekList> allItemsList(platform::Database& db)
{
    return std::make_unique<platform::SeekList>(db, itemListQuery(true));
}

std::unique_ptr<platform::SeekList> promotedItemsList(platform::Database& db)
{
    return std::make_unique<platform::SeekList>(db, itemListQuery(false));
}

MessageRequest noPromotionsMessage() { return {"No promotions were found", "No Promotions Available"}; }

ItemInfo itemInfo(const Row& item, bool blankForMissing)
{
    ItemInfo info;
    info.number = textOf(item, "Item_Number");
    info.description = shownText(item, "Description", blankForMissing);
    info.size = shownText(item, "Size", blankForMissing);
    info.msaDescription = shownText(item, "MSA_Description", blankForMissing);
    info.retail = "Retail: " + platform::formatValue(item["Retail1"], platform::DisplayFormat::Currency);
    info.showPromotion = numberOf(item, "Cig_Promo_Code") > 0;
    info.promotion = "Promotion: " + textOf(item, "Promotion");
    return info;
}

FKeyList::FKeyList(platform::Database& db, bool showPromotions)
    : showPromotions_(showPromotions), list_(db, fkeyListQuery(showPromotions), kFKeyRows)
{
}

std::optional<MessageRequest> FKeyList::getFirst(std::string_view strSelect)
{
    // The position is reset first, so an empty text or a failed search leaves the list at its
    // first item.
    pos_ = 0;
    if (strSelect.empty())
        return std::nullopt;
    if (const auto at = list_.firstAtOrAfter(platform::Value(strSelect))) {
        pos_ = *at;
        return std::nullopt;
    }
    return MessageRequest{"No match was found.", "No Match"};
}

std::vector<FKeyRow> FKeyList::load12()
{
    std::vector<FKeyRow> page;
    // Stops at twelve rows or at the first position with no row; pos_ ends just past the last row
    // read, ready for the next page.
    while (page.size() < static_cast<std::size_t>(kFKeyRows)) {
        const Row* r = list_.at(pos_);
        if (!r)
            break;
        ++pos_;
        page.push_back({textOf(*r, "Description"), textOf(*r, "Size"), textOf(*r, "Item_Number"),
                        textOf(*r, "Promotion")});
    }
    return page;
}

std::variant<int, MessageRequest> readRowChoice(std::string_view typed)
{
    const std::string_view t = shell::trimBlanks(typed);
    // Only one or two ASCII digits pass, so "+3", "1.0" and "012" are refused before parsing; "0"
    // and "13" parse but fall outside 1 to 12.
    const bool digits = !t.empty() && t.size() <= 2 && std::all_of(t.begin(), t.end(), platform::isAsciiDigit);
    if (digits) {
        int n = 0;
        // The digit test above guarantees from_chars reads every character of the text.
        std::from_chars(t.data(), t.data() + t.size(), n);
        if (n >= 1 && n <= kFKeyRows)
            return n;
    }
    return MessageRequest{"Invalid entry", "Invalid entry"};
}

MessageRequest invalidChoiceMessage() { return {"Invalid choice.", "Invalid Selection"}; }

}  // namespace orders
