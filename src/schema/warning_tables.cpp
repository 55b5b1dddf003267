// The items whose import warnings the user has dismissed: the staged import
// skips their warnings. Older databases lack the table; start-up adds it.

#include "schema/catalog.h"

namespace schema {

void warningTables(Catalog& c)
{
    // No key and no index: lookups compare Item with a given text.
    c.add(DatabaseKind::Main, TableDef{"Inventory_DoNotWarn", {text("Item", 50)}, {}, {}});
}

}  // namespace schema
