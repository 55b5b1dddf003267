#pragma once
// The rules of the item master screen that need no window: how its number
// boxes are normalised before a store, its programme and class lists, the
// shipper option, the duplicate-UPC search and the item listings.

#include "platform/report.h"
#include "platform/value.h"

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

// The number a text begins with, as the platform's Val reads it: blanks
// anywhere are skipped, then a sign, digits, one decimal point and an
// exponent are taken as far as they go. "12ab" -> 12, "" -> 0,
// "2.50" -> 2.5, "abc" -> 0.
double leadingNumber(std::string_view text);
// The leading number written back as text: "12ab" -> "12", "" -> "0",
// "2.50" -> "2.5".
std::string normalisedNumberText(std::string_view text);

// Keys of the whole-number boxes (UPC, sort number, pack, case count):
// digits and Backspace only. The key's character code; 0 with a beep when
// refused.
int filterWholeNumberKey(int keyAscii);

// The programme codes offered for an item: "QV", "US", "OT", then the
// Program_ID of every other programme row, in Program_Desc order.
std::vector<std::string> programmeCodes(platform::Database& db);

// One entry of the item class list: entry p (from 1) stands for class p.
struct ClassEntry {
    std::string text;  // "3: Candy"
};
std::vector<ClassEntry> classEntries(platform::Database& db);
// The list position (from 0) that shows a stored class: the class's own
// position; nothing for an empty value or one without an entry.
std::optional<int> classEntryIndex(const platform::Value& itemClass, std::size_t entryCount);

// The shipper option's texts ("Set Item to MSA 'SHIPPER'").
inline constexpr const char* kShipperTitle = "Shipper Option";
inline constexpr const char* kShipperSize = "SHIPPER*";
// The steps that make an item a shipper; with `ask`, followed by the
// question whether to set the size now.
std::string shipperOptionText(bool ask);
// The option only informs while the promotion code box reads "0".
bool shipperOptionOnlyInforms(std::string_view promoCodeText);

// Another item (not `item`) that holds the UPC; nothing when none does.
std::optional<std::int32_t> otherItemWithUpc(platform::Database& db, const platform::Value& upc, std::int32_t item);

// Whether the MSA category list file is in the data folder.
inline constexpr const char* kCategoryListFile = "zr_categories.txt";
bool categoryListPresent(const std::filesystem::path& dataPath);

// The item listings of the "&Reports" menu, all from "pricupci.rpt".
enum class ItemListing { BySortNumber, ByItemNumber, ByDescription, ByAltItem, ByClassDescription };
inline constexpr const char* kItemListingReport = "pricupci.rpt";
platform::ReportRequest itemListingRequest(ItemListing listing, const std::filesystem::path& dataPath);

// Registers the definitions of the item reports ("pricupci.rpt").
void registerItemReports(platform::ReportCatalogue& catalogue);

}  // namespace items
