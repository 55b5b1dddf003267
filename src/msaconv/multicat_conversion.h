#pragma once
// The three steps that read a MULTICAT file back into the main database:
// SID records to customers, BID records to items with their stock, PUR
// records to Item_Tracking. Each step reads the file through the MULTICAT
// layouts and is one transaction: a step that fails part-way leaves the
// database as it found it, its delete option included.
//
// Progress: status() gets the step text ("Process Customers ..."), log() the
// key of the record in hand. Messages go through platform::messages(); those
// about single records are shown in their order after the step commits.

#include "platform/database.h"
#include "platform/progress.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace msaconv {

// The file `name` of the import folder, when it is a plain file inside that
// folder (no folder part, no "..", not a link out of it); otherwise nothing.
std::optional<std::filesystem::path> fileInFolder(const std::filesystem::path& folder, const std::string& name);

struct CustomerResult {
    int added = 0;
};
// Add Customers. With deleteFirst the user is first asked whether every
// customer and its sales history may go; No leaves everything as it was and
// gives nothing. Ends with "Customer Processing Complete. ..."
std::optional<CustomerResult> addCustomers(platform::Database& db, const std::filesystem::path& file,
                                           bool deleteFirst, platform::Progress& progress);

// The file of the data folder that names the BID records the last Add Items
// refused, one a line.
inline constexpr const char* kRefusedBidFile = "warnings_bid.txt";

struct ItemResult {
    int added = 0;
    double onHand = 0;             // the stock of the records taken
    std::int32_t firstNumber = 0;  // the number the first new item got (or would have got)
    int refused = 0;               // BID records without a SKU number: no item can be found by them again
    std::filesystem::path refusedFile;  // the file naming them; empty when none was refused or it failed
};
// Add Items / On Hand. New items are numbered above every Item_Number in use
// in the items, the sales record and the open orders (counted before the
// delete option empties the items), so old sales never point at a new item.
// With deleteFirst the user is asked first, as for the customers. A BID
// record without a SKU number is refused: its stock is left out of the
// total, and it is named in the log and, by its line of the file, in
// kRefusedBidFile of `dataFolder` (written only when a record was refused).
// One box ("No SKU Number") after the commit says how many were and gives
// that file's full name.
std::optional<ItemResult> addItems(platform::Database& db, const std::filesystem::path& file, bool deleteFirst,
                                   const std::filesystem::path& dataFolder, platform::Progress& progress);

struct SalesResult {
    // What the file holds.
    int fileBid = 0, fileSid = 0, filePur = 0;
    double purShipped = 0;
    double totShipped = 0;  // the TOT record's units
    // What was posted.
    int posted = 0;
    double totalShipped = 0;
    double totalCredits = 0;
    bool deleteAsked = false;  // the answer to "Delete Input File ?"
};
// Process Sales: posts the PUR lines whose customer and item are found, then
// shows the totals with the question "Delete Input File ?" (the answer is
// returned; the caller deletes).
SalesResult processSales(platform::Database& db, const std::filesystem::path& file, platform::Progress& progress);

// The totals message of Process Sales.
std::string salesTotalsText(const SalesResult& r);

}  // namespace msaconv
