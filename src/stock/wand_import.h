#pragma once
// The wand import: a stock count read from the hand-held collector's count
// file sets the on-hand quantity of every item it names; codes that no item
// has are kept in the work table Temp, from which they can be added to the
// item master.
//
// The count file (ICount.dat in the data folder) is a run of values split by
// commas and line ends, a value optionally between double quotes: a first
// record of three values (the third the starting location), then entries of
// a code and a quantity, "New Location" and a location before a code
// changing the location, and "End of Data" ending the count. A code of fewer
// than 10 characters is an item number, a longer one a UPC number.

#include "platform/database.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace stock {

inline constexpr const char* kWandCountFile = "ICount.dat";

struct WandEntry {
    std::int64_t itemNumber = 0;  // 0 when the code is a UPC
    double upc = 0;               // 0 when the code is an item number
    std::string location;
    double quantity = 0;
};

// The whole file read and checked: a value that is no number where a code or
// a quantity stands, an open quote, or an end before "End of Data" stops it
// with an error naming the line (13, or 62 for the early end), and nothing
// is returned.
std::vector<WandEntry> parseWandCount(std::string_view text);

struct WandResult {
    int set = 0;       // entries whose item's on-hand quantity was set
    int notFound = 0;  // entries added to Temp
};

// Sets the on-hand quantity of each entry's item (for a UPC the item a scan
// finds, items::scannedItemRowid), the last count of an item winning, and adds the entries of unknown
// codes to Temp: all in one transaction.
WandResult applyWandCount(platform::Database& db, const std::vector<WandEntry>& entries);

// The count file in `dataPath` (its name's case ignored) read whole, checked,
// then applied. Error 53 when there is none.
WandResult importWandCount(platform::Database& db, const std::filesystem::path& dataPath);

// Adds the Temp rows (by rowid, in the order given) to the item master:
// item number, UPC and on-hand quantity from the row, a history row with
// zeros, the Temp row deleted; all in one transaction, so a refused row
// (item number 0 or one already there) leaves every row where it was.
void addWandItems(platform::Database& db, const std::vector<std::int64_t>& tempRows);

}  // namespace stock
