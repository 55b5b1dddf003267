/*
 * Supplies the fixed table of the selection screen's four ranges, in item, vendor, category, class
 * order, each with its boxes, lookup field, defaults and lengths.
 */
#include "items/item_selection.h"

namespace items {

const std::array<SelectionRange, 4>& selectionRanges()
{
    static const std::array<SelectionRange, 4> ranges = {{
        {"txtFromItem", "txtToItem", "From Item #", "Item_Number", "1", "999999", 7, 6},
        {"txtFromVendor", "txtToVendor", "From Vendor #", "Primary_Vendor", "1", "99999", 5, 5},
        {"txtFromCat", "txtToCat", "From Category", "Sales_Category", "1", "12", 2, 2},
        {"txtFromClass", "txtToClass", "From Class", "Price_Class", "1", "99", 2, 2},
    }};
    return ranges;
}

}  // namespace items
