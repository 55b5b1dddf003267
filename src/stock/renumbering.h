#pragma once
// Sort-number renumbering: every item gets a new Sequence, 100 apart, in the
// order of the present sort numbers or of class and description.

#include "platform/database.h"
#include "platform/progress.h"

#include <cstdint>

namespace stock {

enum class SortOrder {
    Sequence,               // the present order, spaced out
    ClassThenDescription,   // Price_Class, then Description
    Description,
};

inline constexpr std::int64_t kSequenceStep = 100;

// "Phase 1 complete": logged when every item has its new number and before
// any is written.
inline constexpr const char* kPhaseOneComplete = "Phase 1 complete";

// Walks the items in `order` (items of equal keys by item number, empty keys
// first), reporting "Processing Item: <number> Seq:<present number>" as the
// status and the item's place in the walk as the step; then writes the new
// numbers 100, 200, 300, ... into Sequence, reporting "Updating Records ...
// please wait". Reading and writing run in one transaction, so no other
// workstation changes the items in between and a failure leaves every
// Sequence as it was. Returns the number of items.
std::int64_t renumberItems(platform::Database& db, SortOrder order, platform::Progress& progress);

}  // namespace stock
