// The vendor master. Items name their vendor by its number
// (Inventory.Primary_Vendor) without a reference constraint, so deleting a
// vendor leaves its items as they are. A vendor has no companion rows.

#include "schema/catalog.h"
#include "schema/customer_tables.h"

namespace schema {

namespace {

TableDef vendor()
{
    return TableDef{
        kVendor,
        {
            longInt("Primary_Vendor").isRequired().between(1, 999999),
            text("V_Description", 30),
            text("V_Addr1", 25),
            text("V_Addr2", 25),
            text("V_City", 25),
            text("V_State", 2),
            text("V_Zip", 10),
            text("V_Phone", 12),
            text("V_Fax", 12),
            text("V_Terms", 20),
            text("V_AccountNumber", 20),
            text("V_EFT", 1),
            text("V_Broker", 25),
            text("V_Broker_Rep", 25),
            text("V_Broker_Phone", 12),
            text("V_Broker_Fax", 12),
            doubleField("V_MinOrder_Cases"),
            doubleField("V_MinOrder_Dollars"),
            doubleField("V_MinOrder_Weight"),
            memo("V_Comment"),
        },
        {
            uniqueIndex("Primary_Vendor", {"Primary_Vendor"}),
            index("V_Description", {"V_Description"}),
        },
        {},
    };
}

}  // namespace

void vendorTables(Catalog& c)
{
    c.add(DatabaseKind::Main, vendor());
}

}  // namespace schema
