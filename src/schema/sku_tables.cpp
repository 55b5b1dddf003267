// The SKU catalogue (skus.db): one table of the products delivered to the
// distributor, from which the quick item adds create items. The file is
// prepared outside the program, which only reads it; the definition builds
// demo and test catalogues and tells the record layer the fields' types.

#include "schema/catalog.h"

namespace schema {

namespace {

TableDef skuInventory()
{
    TableDef t;
    t.name = "Inventory";
    t.fields = {
        doubleField("UPC_Number"),
        text("description", 30),
        longInt("pack"),
        text("size", 8),
        longInt("casecount"),
        longInt("cig_sticks"),
        longInt("item_number"),
        text("item_message", 28),
        text("project_Identifier", 2),
        text("MSA_Category_Code", 6),
    };
    t.indexes = {index("UPC_Number", {"UPC_Number"}), index("description", {"description"})};
    return t;
}

}  // namespace

void skuTables(Catalog& c)
{
    c.add(DatabaseKind::Skus, skuInventory());
}

}  // namespace schema
