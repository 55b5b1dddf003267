#pragma once
// The reference rows kept by three small grid screens: invoice terms, sales
// tax codes and the vendor cross-reference of an item (the item number each
// vendor uses for it).

#include <string>

namespace parties {

// Every Invoice_Terms row, updatable, in the order they were entered.
std::string invoiceTermsQuery();
// Every TaxRates row by code, updatable.
std::string taxCodesQuery();

// The item's cross-reference rows whose vendor is in the vendor master,
// updatable through Inventory_Xref's rowid: Item_Number, Vendor,
// Vendor_Item, and the vendor's name as VendorName. One parameter: the item
// number.
std::string vendorXrefQuery();

// "Vendor Cross Reference for: " and the item's description.
std::string vendorXrefCaption(const std::string& itemDescription);

}  // namespace parties
