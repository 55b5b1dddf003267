#pragma once
// What the full-update screen keeps while it is open and its steps read and
// write: the import folder, the numbering base of new customers and items,
// the stock totals and the sales file's date range.

#include "platform/value.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace fullupdate {

struct OlvaneState {
    std::filesystem::path ImportPath;
    std::int32_t lastCustomer = 0;
    std::int32_t lastItem = 0;
    bool OK_SALES = false;
    double totOnHand = 0;
    std::int32_t totICount = 0;
    // Kept from run to run while the screen is open: a file without a valid
    // date leaves the range of the run before.
    std::optional<platform::DateTime> lowDate, highDate;
};

}  // namespace fullupdate
