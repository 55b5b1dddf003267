#include "orders/item_lists.h"

#include "orders/row_values.h"
#include "platform/display_format.h"
#include "shell/format_routines.h"
#include "shell/trim.h"

#include <algorithm>
#include <cctype>

namespace orders {

using platform::MessageRequest;
using platform::Row;

namespace {

std::string itemListQuery(const char* join)
{
    return std::string("SELECT Inventory.*, Inventory_Promotion.Promotion FROM Inventory ") + join +
           " JOIN Inventory_Promotion ON Inventory.Item_Number = Inventory_Promotion.Item_Number "
           "ORDER BY Inventory.Description";
}

// Texts compared as the database's text columns sort them: ASCII letters
// without regard to case, then byte by byte.
int compareNoCase(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string shownText(const Row& item, const char* field, bool blankForMissing)
{
    const platform::Value* v = item.find(field);
    if (!v)
        return {};
    return blankForMissing ? shell::NullToSpace(*v).textOr() : v->textOr();
}

}  // namespace

std::vector<Row> allItemsList(platform::Database& db) { return db.query(itemListQuery("LEFT")); }

std::vector<Row> promotedItemsList(platform::Database& db) { return db.query(itemListQuery("INNER")); }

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

std::optional<std::size_t> firstAtOrAfter(const std::vector<std::string>& descriptions, std::string_view typed)
{
    for (std::size_t i = 0; i < descriptions.size(); ++i)
        if (compareNoCase(descriptions[i], typed) >= 0)
            return i;
    return std::nullopt;
}

FKeyList::FKeyList(platform::Database& db, bool showPromotions) : showPromotions_(showPromotions)
{
    std::string sql =
        "SELECT Inventory.Item_Number, Inventory.Description, Inventory.Size, Inventory.Cig_Promo_Code, "
        "Inventory_Promotion.Promotion FROM Inventory LEFT JOIN Inventory_Promotion ON "
        "Inventory.Item_Number = Inventory_Promotion.Item_Number";
    if (!showPromotions)
        sql += " WHERE Cig_Promo_Code = 0";
    sql += " ORDER BY Inventory.Description";
    for (const Row& r : db.query(sql))
        rows_.push_back({textOf(r, "Description"), textOf(r, "Size"), textOf(r, "Item_Number"),
                         textOf(r, "Promotion")});
}

std::optional<MessageRequest> FKeyList::getFirst(std::string_view strSelect)
{
    pos_ = 0;
    if (strSelect.empty())
        return std::nullopt;
    std::vector<std::string> descriptions;
    descriptions.reserve(rows_.size());
    for (const FKeyRow& r : rows_)
        descriptions.push_back(r.description);
    if (const auto at = firstAtOrAfter(descriptions, strSelect)) {
        pos_ = *at;
        return std::nullopt;
    }
    return MessageRequest{"No match was found.", "No Match"};
}

std::vector<FKeyRow> FKeyList::load12()
{
    std::vector<FKeyRow> page;
    while (page.size() < static_cast<std::size_t>(kFKeyRows) && pos_ < rows_.size())
        page.push_back(rows_[pos_++]);
    return page;
}

std::variant<int, MessageRequest> readRowChoice(std::string_view typed)
{
    const std::string_view t = shell::trimBlanks(typed);
    const bool digits = !t.empty() && t.size() <= 2 &&
                        std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (digits) {
        const int n = std::stoi(std::string(t));
        if (n >= 1 && n <= kFKeyRows)
            return n;
    }
    return MessageRequest{"Invalid entry", "Invalid entry"};
}

MessageRequest invalidChoiceMessage() { return {"Invalid choice.", "Invalid Selection"}; }

}  // namespace orders
