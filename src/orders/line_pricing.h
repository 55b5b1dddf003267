#pragma once
// Pricing one order line: the item's price for the customer and the order
// under the site's pricing scheme. Pure: it reads what it is handed and
// changes nothing; where an item special applies it says so, and the caller
// takes the special's units (takeSpecialUnits) and prices again without the
// special when another workstation took them first.

#include "platform/database.h"
#include "platform/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orders {

// Pricing by customer levels where list price and customer price of a
// cigarette line change places.
inline constexpr const char* kDiscountedCigarettePricing = "WZT";

struct PricingContext {
    std::string pricingOption;   // Settings.Pricing_Option, compared exactly
    platform::Date invoiceDate;
    bool cashOrder = false;      // Order_Header.CashFlag (cash-or-delivered pricing only)
    bool caseDiscount = false;   // Customer.C_CaseDiscount
    int customerClass = 0;       // Customer.C_Class
    const std::vector<platform::Row>* custPricing = nullptr;   // the customer's Cust_Pricing rows
    const std::vector<platform::Row>* qtyDiscounts = nullptr;  // by Item_Number, BreakQty descending
    const std::vector<platform::Row>* subClass = nullptr;      // Inventory_Subclass
};

// The special a price uses; the caller takes `quantity` units off it.
struct SpecialUse {
    std::int64_t specialId = 0;  // rowid of the Inventory_Specials row
    double quantity = 0;
    bool unlimited = false;
};

struct LinePrice {
    double price = 0;            // Order_Detail.Price, unrounded
    double price2 = 0;           // Order_Detail.Price_Reference
    platform::Currency retail;   // Order_Detail.Retail
    std::optional<SpecialUse> special;
    // A percentage retail for an item without a Pack: the retail is 0.
    bool retailWithoutPack = false;
};

// The item's Inventory_Specials rows with their rowid as SpecialId, in
// table order.
std::vector<platform::Row> readSpecials(platform::Database& db, std::int32_t item);

// Prices `item` (an Inventory row) for `quantity` (signed; a credit is
// negative). `specials` are the item's special rows (readSpecials); the
// first whose dates cover the invoice date is the one considered.
LinePrice priceLine(const PricingContext& ctx, const platform::Row& item, double quantity,
                    const std::vector<platform::Row>& specials);

// Takes the units of a special in one conditional update, so that two
// workstations cannot both take the last units of a limited special: false
// (nothing changed) when a limited special no longer holds `quantity` units.
// An unlimited special's count changes by the quantity whatever it is.
bool takeSpecialUnits(platform::Database& db, const SpecialUse& use);

// Prices the item and takes the special it uses; when the special's units
// are gone meanwhile, the item is priced without it.
LinePrice priceAndTake(platform::Database& db, const PricingContext& ctx, const platform::Row& item,
                       double quantity);

}  // namespace orders
