// The staging table of the engine's sales imports: the lines of one run,
// checked against the masters before they are copied into Item_Tracking.
// Each run works in a temporary table of this name on its own connection,
// so two workstations importing at once never see each other's lines.

#include "schema/catalog.h"

namespace schema {

void importTables(Catalog& c)
{
    // Exactly the fields of the sales record, so that a staged row is a
    // sales line column for column.
    const TableDef& tracking = c.table(DatabaseKind::Main, "Item_Tracking");
    c.add(DatabaseKind::Main, TableDef{"Import_Temp", tracking.fields, {}, {}});
}

}  // namespace schema
