/*
 * Builds the queries, search criteria and messages behind the item lookup and picker screens.
 * descriptionList and promotionLine supply the description picker and the promotion line shown for
 * its chosen item. For the number lookup, searchPrompt labels the entry box, itemSearch turns the
 * entry into a criterion or a refusal, and itemNotFound titles the message for a search that
 * matches nothing. readCategoryList, categoryCode and categoryListMissing read the category list
 * file and report when it is absent.
 */
#include "items/item_lookups.h"

#include "items/item_master.h"
#include "items/sku_catalogue.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/files.h"
#include "shell/free_numbers.h"

namespace items {

using platform::CompareOp;
using platform::Criteria;
using platform::Value;

platform::ListQuery descriptionList()
{
    platform::ListQuery list;
    // The promotion code travels with each row; promotionLine finds a line only for codes above 1.
    list.columns = "Item_Number, Description, Cig_Promo_Code";
    list.from = "Inventory";
    // Items that share a description fall back to item-number order, so equal descriptions always
    // list in the same order.
    list.order = {"Description", "Item_Number"};
    return list;
}

std::optional<std::string> promotionLine(platform::Database& db, std::int32_t item)
{
    // Inner join: the item needs a row in Inventory_Promotion as well as a code above 1, and only
    // the first matching row is used.
    const auto row = db.queryFirst(
        "SELECT p.Promotion FROM Inventory i JOIN Inventory_Promotion p ON p.Item_Number = i.Item_Number "
        "WHERE i.Item_Number = ? AND i.Cig_Promo_Code > 1",
        {Value(item)});
    if (!row)
        return std::nullopt;
    return "Promo: " + (*row)["Promotion"].textOr();
}

SearchPrompt searchPrompt(ItemSearch search)
{
    switch (search) {
    case ItemSearch::Number: return {"Please Enter an", "Item Number"};
    case ItemSearch::Upc: return {"Please Enter a", "UPC Number"};
    case ItemSearch::AltItem: return {"Please Enter an", "ALT Item #"};
    }
    // Reached only for a value outside the three enumerators; both labels are then empty.
    return {"", ""};
}

ItemSearchPlan itemSearch(platform::Database& db, ItemSearch search, std::string_view entry)
{
    ItemSearchPlan plan;
    // ALT item numbers are text: the entry is bound as typed, with no numeric check, so any
    // characters are allowed.
    if (search == ItemSearch::AltItem) {
        plan.criteria = Criteria("Item_Message", CompareOp::Eq, Value(std::string(entry)));
        return plan;
    }
    if (!platform::numbers::isNumeric(entry)) {
        plan.refusal = platform::MessageRequest{"Invalid Item - Non-numeric Entry", "Invalid Data"};
        return plan;
    }
    if (search == ItemSearch::Number) {
        // Only a plain number of 1 to 6 digits can be an item's: "1.5" finds
        // nothing rather than being rounded into another item's number.
        const shell::NumberEntry n = shell::readNumberEntry(entry);
        if (n.kind == shell::NumberEntry::Kind::Valid)
            plan.criteria = Criteria("Item_Number", CompareOp::Eq, Value(n.number));
        // A numeric entry that fails the item-number rule leaves both members unset: no refusal,
        // just no match.
        return plan;
    }
    // A UPC is compared as a number, as the item screen stores it, and finds
    // the item a scan of it finds.
    if (const auto rowid = scannedItemRowid(db, *platform::numbers::parse(entry)))
        plan.criteria = Criteria::sql("rowid = ?", {Value(*rowid)});
    // No item scans to this UPC, so the plan stays empty and the caller finds nothing.
    return plan;
}

platform::MessageRequest itemNotFound(ItemSearch search)
{
    // Any search other than Number and Upc is titled as an ALT item search.
    const char* title = search == ItemSearch::Number ? "Invalid Item #"
                        : search == ItemSearch::Upc  ? "Invalid UPC #"
                                                     : "Invalid ALT Item #";
    return {"Item not found!", title};
}

std::string altDescriptionSql()
{
    return "SELECT rowid AS _rowid_, Description, AltDesc FROM Inventory WHERE Item_Number = ?";
}

std::vector<std::string> readCategoryList(const std::filesystem::path& dataPath)
{
    const auto file = platform::findFile(dataPath, kCategoryListFile);
    // The caller can catch this and show categoryListMissing with the same folder.
    if (!file)
        throw platform::fileNotFound(dataPath, kCategoryListFile);
    std::vector<std::string> entries;
    for (const std::string& line : platform::readLines(*file)) {
        // A blank line holds no entry.
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        // Values as written back, a damaged quote tolerated.
        for (std::string& entry : platform::readCommaValues(line).values)
            entries.push_back(std::move(entry));
    }
    return entries;
}

// Entries shorter than six characters come back whole: "AB" gives "AB", and "123456 Candy" gives
// "123456".
std::string categoryCode(std::string_view entry) { return std::string(entry.substr(0, 6)); }

platform::MessageRequest categoryListMissing(const std::filesystem::path& dataPath)
{
    return {"Lookup File Not Found: " + platform::pathToUtf8(dataPath / kCategoryListFile), "File Not Found"};
}

}  // namespace items
