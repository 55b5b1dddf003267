// The work table of the M&M Mars and Frito Lay runs (each run fills a
// temporary table of this definition on its own connection; the main
// database's table is left alone), and the table of updated invoices that
// their fill joins.

#include "schema/catalog.h"

namespace schema {

namespace {

TableDef flItemTracking()
{
    // No key: two equal sales lines, or one line taken twice through
    // Invoices_Updated, are two equal rows.
    return TableDef{
        "FLItemTracking",
        {
            longInt("Item_Number"),
            text("Project_Identifier", 2),
            longInt("C_Number"),
            dateTime("Invoice_Date"),
            doubleField("Quantity_Shipped"),
            text("Delivery_Code", 1),
            longInt("Vendor_ItemNumber"),
            longInt("Reference"),
            text("C_ClassOfTrade", 5),
            text("C_Name", 30),
            text("C_Address", 25),
            text("C_City", 25),
            text("C_State", 2),
            text("C_Zip", 10),
            doubleField("Price"),
        },
        {},
        {},
    };
}

TableDef invoicesUpdated()
{
    // An invoice number may stand in it more than once.
    return TableDef{
        "Invoices_Updated",
        {longInt("Invoice_Number")},
        {index("Invoice_Number", {"Invoice_Number"})},
        {},
    };
}

}  // namespace

void flWorkTables(Catalog& c)
{
    c.add(DatabaseKind::Main, flItemTracking());
    c.add(DatabaseKind::Main, invoicesUpdated());
}

}  // namespace schema
