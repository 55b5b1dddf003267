// The sales record: one row per sales line, appended by the daily update and
// the imports, read by the manufacturer files and the item movement report,
// deleted by the purge and the item delete.

#include "schema/catalog.h"

namespace schema {

namespace {

TableDef itemTracking()
{
    return TableDef{
        "Item_Tracking",
        {
            longInt("C_Number"),
            longInt("Promo_Number").withDefault(0),
            longInt("Item_Number"),
            doubleField("Quantity_Shipped"),
            doubleField("Quantity_Ordered").withDefault(0),
            dateTime("Invoice_Date"),
            longInt("Invoice_Number").withDefault(0),
            doubleField("Price").withDefault(0),
            text("Delivery_Code", 1).withDefault(""),
            yesNo("Credit_ReturnToStock").withDefault(Value::boolean(false)),
        },
        {
            // The week's, month's or purge's range of days.
            index("Invoice_Date", {"Invoice_Date"}),
            // An item's or a customer's lines, in date order.
            index("Item_Number", {"Item_Number", "Invoice_Date"}),
            index("C_Number", {"C_Number", "Invoice_Date"}),
        },
        {},
    };
}

}  // namespace

void trackingTables(Catalog& c)
{
    c.add(DatabaseKind::Main, itemTracking());
}

}  // namespace schema
