// The receiving log: every stock quantity entered on the adjustment screens
// since the last daily update, which empties it. The quick adjustment grid's
// work table and the wand import's list of codes not found.

#include "schema/catalog.h"

namespace schema {

namespace {

TableDef receivingLog()
{
    return TableDef{
        "Receiving_Log",
        {
            longInt("Item_Number"),
            dateTime("Date_Received"),
            text("Reference", 20).withDefault(""),
            // As entered: units, or cases when Entered_As_Units is No.
            doubleField("Units_Received").withDefault(0),
            // Stored 0/1, so the quick screen's 1 and the entries screen's
            // true both read as units.
            yesNo("Entered_As_Units").withDefault(Value::boolean(true)),
            text("Receiving_Code", 1).withDefault(""),
        },
        {
            // The receiving report lists the log by item and day.
            index("Item_Number", {"Item_Number", "Date_Received"}),
        },
        {},
    };
}

// The quick adjustment grid's rows: a copy of the chosen items with the
// quantity typed against each. Each open grid fills a temporary table of
// this name on its own connection, so no clerk's grid touches another's.
TableDef inventoryTmp()
{
    return TableDef{
        "Inventory_Tmp",
        {
            longInt("Item_Number"),
            doubleField("Upc_Number"),
            text("Description", 30),
            longInt("Pack"),
            text("Size", 8),
            longInt("CaseCount"),
            longInt("Sequence"),
            doubleField("Inventory_Onhand"),
            doubleField("Inventory_Counted"),
            text("Promotion", 48),
            // Empty and 0 both mean no quantity entered.
            doubleField("Qty").withDefault(0),
        },
        {},
        {},
    };
}

// Codes of a wand count that no item has; kept until added or deleted.
TableDef wandNotFound()
{
    return TableDef{
        "Temp",
        {
            longInt("Item_Number").withDefault(0),
            doubleField("UPC_Number").withDefault(0),
            text("Location", 50).withDefault(""),
            doubleField("Qty").withDefault(0),
        },
        {},
        {},
    };
}

}  // namespace

void stockTables(Catalog& c)
{
    c.add(DatabaseKind::Main, receivingLog());
    c.add(DatabaseKind::Main, inventoryTmp());
    c.add(DatabaseKind::Main, wandNotFound());
}

}  // namespace schema
