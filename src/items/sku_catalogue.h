#pragma once
// The SKU catalogue (skus.db in the data folder, read only) and the rules
// the catalogue adds share: the ten-digit form of a UPC that the catalogue
// is searched by, the catalogue row of a UPC, the fixed values of a new
// item, and the single add of one scanned UPC (addItem).

#include "platform/database.h"
#include "platform/messages.h"
#include "platform/table_writes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace items {

// One product of the catalogue, as read from its Inventory table.
struct SkuRow {
    platform::Value upc, description, pack, size, caseCount, cigSticks, itemNumber, itemMessage, project, msaCode;
};
SkuRow skuRowFrom(const platform::Row& row);

// The catalogue, opened read only; error 3024 naming the file when it is
// not there.
class SkuCatalogue {
public:
    explicit SkuCatalogue(const std::filesystem::path& file);
    platform::Database& db() { return db_; }
    // The row whose UPC_Number is the ten-digit form of `upc`.
    std::optional<SkuRow> findByUpc(std::int64_t upc);

private:
    platform::Database db_;
};

// Every catalogue row, by description: the grid add's list.
inline constexpr const char* kSkuListSql =
    "SELECT UPC_Number, description, pack, size, casecount, cig_sticks, item_number, item_message, "
    "project_Identifier, MSA_Category_Code FROM Inventory ORDER BY description";

// The catalogue keeps UPCs in ten digits: a number of more than ten digits
// loses its last (check) digit and then all but its last ten.
std::int64_t tenDigitForm(std::int64_t upc);

// The first item (lowest rowid) that holds the product of a UPC: its stored
// code is the same number, or one of the two is the other's ten-digit form
// (the form the catalogue adds store). Two long codes are not compared by
// their ten-digit forms alone.
struct UpcHolder {
    std::int32_t item = 0;
    std::string description;
};
std::optional<UpcHolder> itemHoldingUpc(platform::Database& main, std::int64_t upc);

// The item (its rowid) that a UPC scanned or typed to find an item finds,
// the first (lowest rowid) of:
// - an item that holds the number as scanned;
// - an item the single add made from that code: the code is recorded among
//   its further UPCs (Inventory_UPC) and the item holds the code's ten-digit
//   form (723456789014 finds the item holding 2345678901 that was added by
//   scanning it, and no other: a code recorded for another reason, as a
//   vendor's code by the purchase-order sheet, finds nothing this way);
// - for the items the catalogue added without a record of their code (the
//   grid add, and single adds made before the code was recorded), when the
//   code is a UPC-A of number system 0 with its check digit right
//   (012345678905, or 12345678905 as a number), an item that holds its
//   ten-digit form (the middle ten digits, 1234567890) and has no record of
//   a code of that form.
// The ten-digit form has lost the number system, so no other code (another
// number system, an EAN-13, a case code, a wrong check digit, an in-store
// code, a short code) is looked for by it. Nothing when no item is found.
std::optional<std::int64_t> scannedItemRowid(platform::Database& main, double scanned);

// The values every catalogue add gives a new item.
inline constexpr int kNewItemSalesCategory = 10;
inline constexpr int kNewItemPriceClass = 100;
platform::FieldValues catalogueItemBase();

// A programme code as the adds store it: trimmed, at most two characters
// (the width of Project_Identifier).
std::string programmeCode(std::string_view text);

// --- the single add -------------------------------------------------------

// The UPC scanned or typed: blanks do nothing, 0 adds an item without a
// UPC, anything but plain digits (at most 15, what Upc_Number holds
// exactly) is refused.
struct UpcEntry {
    enum class Kind { Blank, NoUpc, Upc, Refused };
    Kind kind = Kind::Blank;
    std::int64_t upc = 0;
    platform::MessageRequest refusal;
};
UpcEntry readUpcEntry(std::string_view text);

// What a scanned UPC leads to: an item that holds it already ("Item found: "
// and its description), or the item data to complete, filled from the
// catalogue when it has the UPC.
struct ScanResult {
    std::optional<platform::MessageRequest> itemFound;
    std::optional<SkuRow> sku;
    std::string description, itemsPerUnit, price;
};
ScanResult scanUpc(platform::Database& main, SkuCatalogue& catalogue, const UpcEntry& entry);

// The boxes of the item data, as typed.
struct SingleAddInput {
    std::optional<std::int64_t> upc;  // nothing for the UPC 0
    std::optional<SkuRow> sku;        // the catalogue row of the UPC
    std::string description, itemsPerUnit, price, project, msaCode;
};
enum class SingleAddBox { None, Description, ItemsPerUnit, Price };
struct SingleAddRefusal {
    platform::MessageRequest message;
    SingleAddBox focus = SingleAddBox::None;
};
// The checks of "&Add Item", in order; nothing when the data may be added.
std::optional<SingleAddRefusal> validateSingleAdd(const SingleAddInput& input);

// Adds the item under the next free number above `start`, with its history
// row, in one transaction, storing the catalogue's UPC_Number when the
// catalogue has the product, else the UPC that was scanned. When the stored
// UPC is not the one scanned, the scanned code is recorded in the same
// transaction among the item's further UPCs (Inventory_UPC), so that a scan
// of it finds the item. Refused, with nothing written, when an item took the
// UPC (in either form) meanwhile or no number up to 999999 is free.
struct SingleAddResult {
    std::optional<std::int32_t> number;
    std::optional<platform::MessageRequest> refusal;
    bool upcTaken = false;  // the refusal is "Item found: "
};
SingleAddResult addSingleItem(platform::Database& main, std::int64_t start, const SingleAddInput& input);

// "No item number is free above <start>.", titled "Item Number".
platform::MessageRequest noFreeNumberMessage(std::int64_t start);

}  // namespace items
