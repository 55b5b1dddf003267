#pragma once
// The on-hand listing that a MULTICAT run leaves in the data folder for the
// user: INV, the week's ending date as yyyymmdd, a dot and the file's
// extension, with "_2" before the dot when that name is taken and "_3" when
// "_2" is taken too (a later listing of the same week replaces "_3").

#include "platform/value.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace multicat {

// The listing's full path in `dataPath`. A name that exists in another
// letter case counts as taken, and "_3" is replaced under its own spelling.
std::filesystem::path listingPath(const std::filesystem::path& dataPath, platform::Date endDate,
                                  std::string_view extension);

// The four lines that head the listing: date, time, title and week ending;
// a blank; the column titles; a blank.
std::vector<std::string> listingHeader(const platform::DateTime& now, platform::Date endDate);

// One item's line, 97 characters: the BID UPC (14) and SKU (14) fields, the
// first 30 characters of the description field, the first 20 of the
// promotion description field and the on-hand amount (11), two blanks
// between each.
std::string listingLine(std::string_view upc, std::string_view sku, std::string_view description,
                        std::string_view promotion, std::string_view onHand);

}  // namespace multicat
