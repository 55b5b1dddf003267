#pragma once
// The ranges of the item selection screen (InvSelect): item number, vendor,
// sales category and price class, each from and to, with their defaults.

#include <array>
#include <string>

namespace items {

struct SelectionRange {
    const char* fromBox;  // txtFromItem ...
    const char* toBox;    // txtToItem ...
    const char* caption;  // of the "from" box
    const char* field;    // the item field the lookup shows in the "from" box
    const char* from;     // default "from"
    const char* to;       // default "to"
    int fromLength;       // longest entry
    int toLength;
};

// Item number, vendor, sales category, price class.
const std::array<SelectionRange, 4>& selectionRanges();

// What the "to" item box shows until "All Inventory Items" is clicked.
inline constexpr const char* kInitialToItem = "9999999";

}  // namespace items
