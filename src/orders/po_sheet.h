#pragma once
// A supplier's purchase order delivered as a workbook (.xls) in the data
// folder: its item rows, the check of each row against the item master (by
// UPC, vendor item number and vendor cross reference), the items added for
// rows found nowhere, and the item each row stands for.

#include "platform/database.h"
#include "platform/messages.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orders {

// One row of the sheet, columns F1 to F12 as texts (trimmed).
struct PoRow {
    std::string vendorItem;   // F1
    std::string description;  // F2
    std::string pack;         // F4
    std::string price;        // F6, cents
    std::string cost;         // F7, cents
    std::string ordered;      // F10
    std::string quantity;     // F11
    std::string upc;          // F12, may be empty
};

// "ORDER TOTAL" in F2 or "FINAL TOTAL" in F1, case and blanks ignored.
bool isTotalRow(const PoRow& row);

// The item rows of the workbook's sheet named after the file (its name
// without the extension), total rows left out. Error 3274 with a plain
// message for a file that is not .xls or not a readable workbook, 3078 when
// it has no such sheet, 53 when it is missing.
std::vector<PoRow> readPoSheet(const std::filesystem::path& workbook);

// "Total detail records: " n, titled "All Done".
platform::MessageRequest poCountMessage(std::size_t itemRows);

// The lines of the rows whose UPC or vendor item is not found, each
// "marker | F1 | F2 | F12" and a line break; the marker's characters stand
// for UPC, vendor item and cross reference: "*" not found, " " found, "B"
// for an empty UPC.
struct PoVerify {
    std::string text;
    int count = 0;
};
PoVerify verifyPoRows(platform::Database& db, const std::vector<PoRow>& rows);
// "Total items not found: " n, titled "All Done".
platform::MessageRequest poVerifyMessage(int count);

// Adds an item for every row whose UPC, vendor item and cross reference are
// all not found (an empty UPC counts as not found), under the first free
// number from `startItem` on, each item with its UPC and history rows in
// one transaction; `added` is told each one. A starting item that is not a
// number gives "Non-numeric entry: Start Item" titled "Invalid Data" and
// adds nothing.
struct PoAddResult {
    std::optional<platform::MessageRequest> refusal;
    int added = 0;
};
PoAddResult addPoItems(platform::Database& db, const std::vector<PoRow>& rows, const std::string& startItem,
                       const std::function<void(const platform::MessageRequest&)>& added);
// "Total items added: " n, titled "New Items Added".
platform::MessageRequest poAddedMessage(int count);

// The item a row stands for: by UPC, else by vendor item number, else by
// cross reference; nothing when none finds it.
std::optional<std::int32_t> poItemNumber(platform::Database& db, const PoRow& row);

class OrderEntry;

// Hands the rows to the order on the screen, in sheet order: each row whose
// item is found and whose F11 quantity is not 0 becomes a line of that
// quantity, which then carries the row's pack (F4), ordered quantity (F10)
// and unit cost (F7 / 100); the order header keeps the purchase-order
// message. One transaction: a failure leaves the order as it was. The
// number of lines added; nothing when the order is gone.
std::optional<int> createPoLines(OrderEntry& entry, const std::vector<PoRow>& rows,
                                 const std::filesystem::path& workbook);

// "TULMER Order # " and the workbook's file name without its extension.
std::string poOrderMessage(const std::filesystem::path& workbook);

}  // namespace orders
