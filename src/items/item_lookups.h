#pragma once
// What the item lookups and pickers search and list: the description list
// with its promotion line, the searches of the number lookup (item number,
// UPC, ALT item), the alternate description's source and the MSA category
// list file. Every entry is a bound value of a criterion, never part of a
// statement, so an ALT item number with an apostrophe is searched like any
// other.

#include "platform/criteria.h"
#include "platform/messages.h"
#include "platform/seek_list.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Database;
}

namespace items {

// InvLookup's list: item number, description and promotion code of every
// item, by description.
platform::ListQuery descriptionList();

// The promotion line under the list: "Promo: " and the item's promotion
// when its code is above 1 and its promotion row exists; nothing otherwise.
std::optional<std::string> promotionLine(platform::Database& db, std::int32_t item);

// The three searches of InvLookupn.
enum class ItemSearch { Number, Upc, AltItem };

// The two prompt labels above the entry box of a search.
struct SearchPrompt {
    const char* first;   // "Please Enter an"
    const char* second;  // "Item Number"
};
SearchPrompt searchPrompt(ItemSearch search);

// How an entry is searched: the criterion to find, or the message to show
// at once; neither: nothing can match (an item number that is not 1 to 6
// plain digits, a UPC that no item holds). A UPC finds the item a scan of it
// finds (scannedItemRowid), its criterion that item's row.
struct ItemSearchPlan {
    std::optional<platform::Criteria> criteria;
    std::optional<platform::MessageRequest> refusal;
};
ItemSearchPlan itemSearch(platform::Database& db, ItemSearch search, std::string_view entry);
// "Item not found!", titled by the search.
platform::MessageRequest itemNotFound(ItemSearch search);

// The item's description and alternate description, updatable through the
// item row. One parameter: the item.
std::string altDescriptionSql();

// The MSA category list "zr_categories.txt" of the data folder, entry by
// entry in file order: an entry ends at a comma (outside quotes) or at the
// end of a line, its surrounding quotes are removed and its leading blanks
// skipped. Error 53 when the file is not there.
std::vector<std::string> readCategoryList(const std::filesystem::path& dataPath);
// The code of an entry: its first six characters.
std::string categoryCode(std::string_view entry);
// "Lookup File Not Found: " and the file's full path, titled "File Not Found".
platform::MessageRequest categoryListMissing(const std::filesystem::path& dataPath);

}  // namespace items
