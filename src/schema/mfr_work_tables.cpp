// The work tables of the manufacturer files: emptied and refilled by every
// run of the weekly extract (and the MULTICAT extract), read by the writers.
// Scratch data: their rows mean something only until the next run.

#include "schema/catalog.h"

#include <string>
#include <vector>

namespace schema {

namespace {

// The fields of a sales line, first in the two tables that hold the week's
// lines, followed by the fields of each.
TableDef salesLineTable(std::string name, std::vector<FieldDef> more, std::vector<IndexDef> indexes = {})
{
    std::vector<FieldDef> fields{
        longInt("C_Number"),
        longInt("Promo_Number"),
        longInt("Item_Number"),
        doubleField("Quantity_Shipped"),
        dateTime("Invoice_Date"),
        doubleField("Price"),
    };
    for (auto& f : more)
        fields.push_back(std::move(f));
    return TableDef{std::move(name), std::move(fields), std::move(indexes), {}};
}

TableDef qvItemTracking()
{
    // The lines are matched to their items' components by item number.
    return salesLineTable("QVItemTracking",
                          {
                              text("Project_Identifier", 2),
                              longInt("Cig_Promo_Code"),
                              longInt("Pack").withDefault(1),
                              text("Delivery_Code", 1),
                          },
                          {index("Item_Number", {"Item_Number"})});
}

TableDef qvPromoTotal()
{
    return TableDef{
        "QVPromoTotal",
        {
            longInt("Item_Number"),
            doubleField("QuantityTotal"),
        },
        {index("Item_Number", {"Item_Number"})},
        {},
    };
}

TableDef qvExtractTable()
{
    return salesLineTable("QVExtractTable", {
                                                longInt("Cig_Promo_Code"),
                                                text("Promotion", 48),
                                                text("SKU_Number", 12),
                                            });
}

TableDef qvRoiTable()
{
    // The customer's fields keep the sizes they have in Customer.
    return TableDef{
        "QVRoiTable",
        {
            longInt("C_Number"),
            text("C_ClassOfTrade", 5),
            text("C_Name", 30),
            text("C_Address1", 25),
            text("C_Address2", 25),
            text("C_City", 25),
            text("C_State", 2),
            text("C_Zip", 10),
            longInt("C_StatementAccount"),
            text("Ch_Name", 30),
            text("Ch_Address1", 25),
            text("Ch_Address2", 25),
            text("Ch_City", 25),
            text("Ch_State", 2),
            text("Ch_Zip", 10),
        },
        {index("C_Number", {"C_Number"})},
        {},
    };
}

TableDef qvUirTable()
{
    return TableDef{
        "QVUirTable",
        {
            doubleField("UPC_Number"),
            text("Item_Desc", 30),
            text("Sticks", 4),
            text("Pack", 4),
            text("Size", 8),
            doubleField("UnitOunces"),
            longInt("Price_Class"),
            text("Price_ClassDesc", 6),
            doubleField("Inventory"),
            text("SKU_Number", 12),
            text("Promo_Code", 1),
            text("Promo_Description", 48),
            text("Project_ID", 2),
            text("MSA_Category_Code", 6),
        },
        {index("SKU_Number", {"SKU_Number"})},
        {},
    };
}

}  // namespace

void mfrWorkTables(Catalog& c)
{
    c.add(DatabaseKind::Main, qvItemTracking());
    c.add(DatabaseKind::Main, qvPromoTotal());
    c.add(DatabaseKind::Main, qvExtractTable());
    c.add(DatabaseKind::Main, qvRoiTable());
    c.add(DatabaseKind::Main, qvUirTable());
}

}  // namespace schema
