/*
 * Returns the fixed SQL text for three reference grids and the caption of the vendor
 * cross-reference grid. Each query puts the table's rowid first as _rowid_, which lets the grid
 * write edits back to the row.
 */
#include "parties/reference_tables.h"

namespace parties {

std::string invoiceTermsQuery()
{
    return "SELECT Invoice_Terms.rowid AS _rowid_, Invoice_Terms.* FROM Invoice_Terms ORDER BY Invoice_Terms.rowid";
}

std::string taxCodesQuery()
{
    return "SELECT TaxRates.rowid AS _rowid_, TaxRates.* FROM TaxRates ORDER BY TaxCode";
}

std::string vendorXrefQuery()
{
    // The inner join drops cross-reference rows whose vendor has no Vendor row. The single ? is
    // bound to the item number.
    return "SELECT Inventory_Xref.rowid AS _rowid_, Inventory_Xref.Item_Number, Inventory_Xref.Vendor, "
           "Inventory_Xref.Vendor_Item, Vendor.V_Description AS VendorName FROM Inventory_Xref INNER JOIN Vendor ON "
           "Inventory_Xref.Vendor = Vendor.Primary_Vendor WHERE Inventory_Xref.Item_Number = ? "
           "ORDER BY Inventory_Xref.rowid";
}

std::string vendorXrefCaption(const std::string& itemDescription)
{
    return "Vendor Cross Reference for: " + itemDescription;
}

}  // namespace parties
