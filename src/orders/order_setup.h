#pragma once
// What order entry reads each time its screen opens: the marker files of the
// data folder that switch its behaviour, its options in Settings, and the
// lookup sets that stay as read until the screen is opened again.

#include "platform/database.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace orders {

// Marker files: only their presence counts (the name is found ignoring case).
inline constexpr const char* kRefMarker = "ref.inf";
inline constexpr const char* kNumMarker = "num.inf";
inline constexpr const char* kAltNumMarker = "altnum.inf";

struct MarkerFlags {
    bool refFlag = false;         // ref.inf: typed invoice references
    bool numFlag = false;         // num.inf: customer choice starts by number
    bool altNumFlag = false;      // altnum.inf: alternate item and customer numbers
    bool alphaKeyLookup = true;   // no altnum.inf: a letter opens the item list
};

MarkerFlags readMarkers(const std::filesystem::path& dataPath);

struct OrderEntrySettings {
    // Settings.Pricing_Option, compared exactly; empty when Null or when the
    // Settings row is missing.
    std::string pricingOption;
    // Settings.PickList_PageBreak: the initial check mark of "Show
    // Promotions in Item Lookup".
    bool showPromo = false;
};

OrderEntrySettings readOrderEntrySettings(platform::Database& db);

// Pricing by cash or delivered price.
inline constexpr const char* kCashDeliveredPricing = "VXO";

// The read-only lookup sets, read once per opening of the screen; changes
// made elsewhere meanwhile are seen on the next opening.
struct LookupSets {
    std::vector<platform::Row> invComponents;  // by Item_Number, Component_Number
    std::vector<platform::Row> qtyDiscounts;   // by Item_Number, BreakQty descending
    std::vector<platform::Row> openPromo;
    std::vector<platform::Row> invPromo;
    std::vector<platform::Row> subClass;
    // InputScreens with each line's item Description (Null when the item is
    // not in the catalogue).
    std::vector<platform::Row> inputScreens;
    std::map<int, double> taxRates;  // TaxCode -> TaxRate

    // The rate of tax code 1; 0 when there is no such row.
    double defaultTaxRate = 0;

    // The rate of a customer's tax code: 0 for code 0 and for a code that
    // TaxRates does not hold.
    double taxRateOf(int taxCode) const;
};

LookupSets readLookupSets(platform::Database& db);

// Reads InputScreens again (after its editor closed).
std::vector<platform::Row> readInputScreens(platform::Database& db);

}  // namespace orders
