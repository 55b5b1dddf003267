// The receiving log: every stock quantity entered on the adjustment screens
// since the last daily update, which empties it.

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

}  // namespace

void stockTables(Catalog& c)
{
    c.add(DatabaseKind::Main, receivingLog());
}

}  // namespace schema
