// The staging database of the staged import: the sales report's detail
// lines and the on-hand report's item lines, each matched against the
// masters, kept until they are posted or the next validation replaces them.

#include "schema/catalog.h"

namespace schema {

void stagingTables(Catalog& c)
{
    // Numbers start at 0 (no match) and yes/no at No, so that a row staged
    // with some fields only reads as "not found, not dismissed".
    const auto zeroLong = [](std::string name) { return longInt(std::move(name)).withDefault(0); };
    const auto zeroDouble = [](std::string name) { return doubleField(std::move(name)).withDefault(0.0); };
    const auto no = [](std::string name) { return yesNo(std::move(name)).withDefault(Value::boolean(false)); };
    c.add(DatabaseKind::Staging,
          TableDef{"QB_Import",
                   {text("Item_Name", 30), zeroLong("Item_Number"), text("C_Name", 30), text("Invoice_Ref", 6),
                    text("Item_Description", 30), text("Description_Ref", 50), zeroLong("C_Number"),
                    zeroDouble("Quantity"), currency("Price").withDefault(platform::Currency{}),
                    dateTime("Invoice_Date"), no("itemDismissed")},
                   {},
                   {}});
    c.add(DatabaseKind::Staging,
          TableDef{"QB_Inventory",
                   {text("Item_Name", 30), zeroLong("Item_Number"), text("Item_Description", 30),
                    text("Description_Ref", 50), dateTime("Import_Date"), zeroDouble("Quantity_Onhand"),
                    no("itemDismissed")},
                   {},
                   {}});
    // Which staged table's rows were posted: the posting marks its table in
    // the transaction that posts them, a validation that empties the table
    // clears the mark, so the same rows are never posted twice.
    c.add(DatabaseKind::Staging, TableDef{"QB_Posted", {text("Staged_Table", 30)}, {}, {}});
}

}  // namespace schema
