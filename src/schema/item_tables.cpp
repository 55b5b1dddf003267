// The item catalogue's tables: the item master, its history row, the item
// classes and sales categories, and the per-item tables kept with an item
// (promotion, components, specials, quantity breaks, vendor cross
// references), the open-stock promotions and the price subclasses.

#include "schema/catalog.h"

#include <string>

namespace schema {

namespace {

// Whole-number and quantity fields of the item tables start at 0, so that a
// row appended with its key alone reads as "nothing yet" everywhere.
FieldDef zeroLong(std::string name) { return longInt(std::move(name)).withDefault(0); }
FieldDef zeroInt(std::string name) { return integer(std::move(name)).withDefault(0); }
FieldDef zeroDouble(std::string name) { return doubleField(std::move(name)).withDefault(0.0); }
FieldDef zeroMoney(std::string name) { return currency(std::move(name)).withDefault(platform::Currency{}); }
FieldDef no(std::string name) { return yesNo(std::move(name)).withDefault(Value::boolean(false)); }

TableDef inventory()
{
    TableDef t;
    t.name = "Inventory";
    t.fields = {
        // Identity and descriptions.
        longInt("Item_Number").isRequired().between(1, 999999),
        text("Description", 30),
        // Up to 15 digits: more than a 32-bit whole number holds; a double
        // keeps every 15-digit number exactly.
        zeroDouble("Upc_Number"),
        text("Cig_Upc_Ref", 20),
        text("Item_Message", 28),
        text("AltDesc", 28),
        text("MSA_Description", 50),
        zeroLong("Primary_Vendor"),
        zeroLong("Vendor_ItemNumber"),
        text("Vendor_ItemNumberAlpha", 20),
        zeroLong("Sequence"),
        text("Project_Identifier", 2),
        text("MSA_Category_Code", 6),
        // Packaging and cigarette data.
        zeroLong("Pack"),
        text("Size", 8),
        zeroLong("CaseCount"),
        zeroDouble("UnitOunces"),
        zeroLong("Cig_Sticks"),
        zeroLong("Cig_Pack"),
        text("Cig_PremDisc_Code", 1),
        zeroDouble("Cig_Total"),
        // Prices, classes and sales data.
        zeroMoney("Price1"),
        zeroMoney("Price2"),
        zeroMoney("Price3"),
        zeroMoney("Price4"),
        zeroMoney("Unit_Price"),
        zeroMoney("Retail1"),
        // Retail levels 2 and 3 of the customers' pricing rows.
        zeroMoney("Retail2"),
        zeroMoney("Retail3"),
        zeroMoney("BaseCost"),
        zeroDouble("NetCost"),
        zeroDouble("CaseDiscount_Pct"),
        zeroInt("Price_Class"),
        text("Price_Subclass", 10),
        zeroLong("Sales_Category"),
        no("Taxable"),
        zeroMoney("DepositAmount"),
        text("Section", 10),
        text("Location", 10),
        dateTime("Date_LastChange"),
        zeroLong("Cig_Promo_Code"),
        // Stock.
        zeroDouble("Inventory_Onhand"),
        zeroDouble("Inventory_Counted"),
        zeroDouble("Inventory_Quarterly"),
    };
    t.indexes = {
        uniqueIndex("I_Number", {"Item_Number"}),
        index("upc_number", {"Upc_Number"}),
        index("Description", {"Description"}),
        index("Sequence", {"Sequence"}),
        index("Item_Message", {"Item_Message"}),
        index("Project_Identifier", {"Project_Identifier"}),
        // The function-key list without promotions (the items of code 0 by
        // description): its count and a row's place are ranges of this
        // index, as the other lists' are of the description's.
        index("Promo_Description", {"Cig_Promo_Code", "Description"}),
    };
    return t;
}

TableDef inventoryHistory()
{
    TableDef t;
    t.name = "Inventory_History";
    t.fields = {longInt("Item_Number").isRequired()};
    for (int week = 1; week <= 12; ++week)
        t.fields.push_back(zeroDouble(week < 10 ? "Week0" + std::to_string(week) : "Week" + std::to_string(week)));
    for (const char* f : {"Units_YTD", "Units_Last_Year"})
        t.fields.push_back(zeroDouble(f));
    for (const char* f : {"Sales_MTD", "Cost_MTD", "Sales_YTD", "Cost_YTD"})
        t.fields.push_back(zeroMoney(f));
    for (const char* f : {"Month_Begin", "Month_Sales", "Month_Returns", "Month_Receipts", "Month_Adjustments"})
        t.fields.push_back(zeroDouble(f));
    t.indexes = {uniqueIndex("I_Number", {"Item_Number"})};
    return t;
}

// The item screen maps list position p to class p, and no screen adds or
// removes classes: the database is delivered with classes 1 to 99 (one per
// row of a customer's pricing table) and categories 1 to 12, their
// descriptions left for the distributor to fill in.
TableDef priceClasses()
{
    TableDef t;
    t.name = "Price_Classes";
    t.fields = {integer("Price_Class").isRequired(), text("Class_Desc", 50)};
    t.indexes = {primaryKey({"Price_Class"})};
    for (int c = 1; c <= 99; ++c)
        t.initialRows.push_back({{"Price_Class", c}, {"Class_Desc", ""}});
    return t;
}

TableDef salesCategories()
{
    TableDef t;
    t.name = "Sales_Categories";
    t.fields = {integer("Sales_Category").isRequired(), text("Category_Desc", 50)};
    t.indexes = {primaryKey({"Sales_Category"})};
    for (int c = 1; c <= 12; ++c)
        t.initialRows.push_back({{"Sales_Category", c}, {"Category_Desc", ""}});
    return t;
}

TableDef inventoryPromotion()
{
    TableDef t;
    t.name = "Inventory_Promotion";
    t.fields = {
        longInt("Item_Number").isRequired(),
        text("Promotion", 48),
        text("MSA_Promotion_Code", 10),
        no("MSA_Component"),
    };
    t.indexes = {uniqueIndex("I_Number", {"Item_Number"})};
    return t;
}

TableDef inventoryComponents()
{
    TableDef t;
    t.name = "Inventory_Components";
    t.fields = {
        longInt("Item_Number").isRequired(),
        longInt("Component_Number").isRequired(),
        zeroDouble("Quantity"),
        no("Use_In_Pricing"),
    };
    t.indexes = {
        uniqueIndex("Item_Component", {"Item_Number", "Component_Number"}),
        index("Component_Number", {"Component_Number"}),
    };
    return t;
}

TableDef inventoryOpenPromo()
{
    TableDef t;
    t.name = "Inventory_OpenPromo";
    t.fields = {
        longInt("Item_Number").isRequired(),
        text("OpenPromotion", 28),
        zeroLong("Promo_Category"),
    };
    // A promotion number is listed once; a number changed in the grid to
    // one already listed is refused by the table.
    t.indexes = {uniqueIndex("I_Number", {"Item_Number"})};
    return t;
}

TableDef inventorySpecials()
{
    TableDef t;
    t.name = "Inventory_Specials";
    t.fields = {
        longInt("Item_Number").isRequired(),
        dateTime("Start_Date"),
        dateTime("End_Date"),
        zeroMoney("Price"),
        zeroDouble("Units_Limit"),
        no("Unlimited"),
        no("Subtract_From_List"),
        text("special_message", 50),
    };
    t.indexes = {index("I_Number", {"Item_Number"})};
    return t;
}

TableDef inventoryQtyDiscounts()
{
    TableDef t;
    t.name = "Inventory_QtyDiscounts";
    t.fields = {
        longInt("Item_Number").isRequired(),
        zeroDouble("BreakQty"),
        zeroDouble("BreakDiscount"),
    };
    t.indexes = {index("I_Number", {"Item_Number"})};
    return t;
}

// Vendor cross references of items; only the item deletes touch it.
TableDef inventoryXref()
{
    TableDef t;
    t.name = "Inventory_Xref";
    t.fields = {
        longInt("Item_Number").isRequired(),
        zeroLong("Vendor"),
        text("Vendor_Item", 20),
    };
    t.indexes = {index("I_Number", {"Item_Number"})};
    return t;
}

// Further UPC numbers of items, one row per UPC.
TableDef inventoryUpc()
{
    TableDef t;
    t.name = "Inventory_UPC";
    t.fields = {
        longInt("Item_Number").isRequired(),
        zeroDouble("UPC_Number"),
    };
    t.indexes = {index("I_Number", {"Item_Number"}), index("UPC_Number", {"UPC_Number"})};
    return t;
}

TableDef inventorySubclass()
{
    TableDef t;
    t.name = "Inventory_Subclass";
    t.fields = {
        text("Price_Subclass", 10).isRequired(),
        text("Subclass_Description", 50),
        dateTime("Cutoff_Date"),
        no("UnlimitedFlag"),
    };
    for (int c = 1; c <= 9; ++c)
        t.fields.push_back(zeroMoney("Discount0" + std::to_string(c)));
    t.indexes = {primaryKey({"Price_Subclass"})};
    return t;
}

// The classes of the invoices' cigarette totals: a code table kept by its
// own editor, read by nothing else.
TableDef cigTotals()
{
    TableDef t;
    t.name = "CigTotals";
    t.fields = {zeroLong("Cig_Number"), text("Cig_Description", 50)};
    return t;
}

}  // namespace

void itemTables(Catalog& c)
{
    for (TableDef t : {inventory(), inventoryHistory(), priceClasses(), salesCategories(), inventoryPromotion(),
                       inventoryComponents(), inventoryOpenPromo(), inventorySpecials(), inventoryQtyDiscounts(),
                       inventoryXref(), inventoryUpc(), inventorySubclass(), cigTotals()})
        c.add(DatabaseKind::Main, std::move(t));
}

}  // namespace schema
