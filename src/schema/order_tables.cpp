// The open orders keyed in order entry and their lines, the payment log that
// the daily update clears, and the fixed order forms of order entry.
//
// An order's number is a counter that the database assigns and never hands
// out again, not even after the order with the highest number was posted or
// deleted: the number is also the invoice number of the posted sales.

#include "schema/catalog.h"
#include "schema/order_tables.h"

#include <string>

namespace schema {

namespace {

FieldDef zeroLong(std::string name) { return longInt(std::move(name)).withDefault(0); }
FieldDef zeroDouble(std::string name) { return doubleField(std::move(name)).withDefault(0.0); }
FieldDef zeroMoney(std::string name) { return currency(std::move(name)).withDefault(platform::Currency{}); }
FieldDef no(std::string name) { return yesNo(std::move(name)).withDefault(Value::boolean(false)); }

TableDef orderHeader()
{
    return TableDef{
        kOrderHeader,
        {
            counter("Order_Number"),
            longInt("C_Number").isRequired(),
            zeroLong("S_Number"),
            zeroLong("C_Truck"),
            zeroLong("C_Stop"),
            // The invoice date: a day, never a time.
            dateTime("Order_Date"),
            zeroLong("TaxCode"),
            // A fraction: 0.08 for 8 %.
            zeroDouble("TaxRate"),
            no("CashFlag"),
            // The typed invoice reference (a whole number as text), else the
            // order number; Invoice_Number holds the same number.
            text("Reference", 10),
            zeroLong("Invoice_Number"),
            // The supplier's purchase order the lines came from.
            text("PO_Message", 50),
        },
        {
            index("C_Number", {"C_Number"}),
            index("Order_Date", {"Order_Date"}),
        },
        {},
    };
}

TableDef orderDetail()
{
    return TableDef{
        kOrderDetail,
        {
            longInt("Order_Number").isRequired(),
            // 1, 2, 3 ... per order, never renumbered.
            longInt("Line_Number"),
            zeroLong("Promo_Code"),
            text("Section", 10),
            text("Location", 10),
            zeroLong("Pack"),
            zeroLong("Cig_Pack"),
            zeroLong("Cig_Sticks"),
            zeroMoney("DepositAmount"),
            zeroLong("Item_Number"),
            text("Promotion", 50),
            text("Description", 30),
            text("Size", 8),
            // Negative on a credit line.
            zeroDouble("Quantity_Ordered"),
            zeroDouble("Quantity_Shipped"),
            // Unit prices keep the precision of their arithmetic.
            zeroDouble("Price"),
            zeroDouble("Price_Reference"),
            zeroMoney("Retail"),
            zeroMoney("Cost"),
            zeroLong("Sales_Category"),
            integer("Price_Class").withDefault(0),
            text("Price_Subclass", 10),
            zeroDouble("Cig_Total"),
            text("Item_Message", 28),
            // The open stock promotion the line counts towards; 0 for none.
            zeroLong("Promo_Number"),
            // "M", "D", "U" or "P"; empty for none.
            text("Delivery_Code", 1),
            no("Taxable"),
            zeroMoney("Sales_Tax"),
            no("Credit_ReturnToStock"),
        },
        {
            primaryKey({"Order_Number", "Line_Number"}),
            index("Item_Number", {"Item_Number"}),
        },
        {},
    };
}

TableDef arLog()
{
    return TableDef{
        kArLog,
        {
            longInt("C_Number"),
            longInt("Invoice_Number"),
            text("AR_Type", 2),
            dateTime("AR_Date"),
            zeroMoney("Amount"),
        },
        {index("AR_Date", {"AR_Date"})},
        {},
    };
}

TableDef inputScreens()
{
    TableDef t{
        kInputScreens,
        {
            integer("Screen_Number").isRequired(),
            integer("Line_Number").isRequired(),
            zeroLong("Item_Number"),
        },
        {primaryKey({"Screen_Number", "Line_Number"})},
        {},
    };
    // Every line of every screen is there from the start; the editor only
    // changes which item stands on it.
    for (int screen = 1; screen <= kInputScreenCount; ++screen)
        for (int line = 0; line < kInputScreenLines; ++line)
            t.initialRows.push_back({{"Screen_Number", screen}, {"Line_Number", line}, {"Item_Number", 0}});
    return t;
}

TableDef inputScreenDesc()
{
    TableDef t{
        kInputScreenDesc,
        {
            integer("Screen_Number").isRequired(),
            text("Description", 50),
        },
        {primaryKey({"Screen_Number"})},
        {},
    };
    for (int screen = 1; screen <= kInputScreenCount; ++screen)
        t.initialRows.push_back({{"Screen_Number", screen}, {"Description", ""}});
    return t;
}

// The invoices written from orders. Amounts keep the exact sums of their
// products, so they are doubles, not four-place currency.
TableDef invoices()
{
    TableDef t{
        kInvoices,
        {
            counter("Invoice_Number"),
            dateTime("Invoice_Date"),
            zeroLong("Invoice_Order_Number"),
            zeroLong("C_Number"),
            zeroLong("S_Number"),
            zeroLong("SalesTax_Code"),
        },
        {index("Invoice_Number", {"Invoice_Number"}), index("Invoice_Order_Number", {"Invoice_Order_Number"})},
        {},
    };
    auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    for (const char* group : {"Sales", "Cost", "Retail"})
        for (int category = 1; category <= kInvoiceCategories; ++category)
            t.fields.push_back(zeroDouble(group + two(category)));
    for (int group = 0; group < kCartonGroups; ++group)
        t.fields.push_back(zeroDouble("Cartons" + two(group)));
    for (const char* name : {"Cartons_PreviousDelivery", "Cig_Sticks", "Invoice_SalesTax", "Invoice_Deposit",
                             "Invoice_CigDiscount", "Invoice_Total"})
        t.fields.push_back(zeroDouble(name));
    t.fields.push_back(zeroLong("Invoice_ChangedTo"));
    t.fields.push_back(no("Invoice_Deleted"));
    return t;
}

}  // namespace

void orderTables(Catalog& c)
{
    for (TableDef t : {orderHeader(), orderDetail(), arLog(), inputScreens(), inputScreenDesc(), invoices()})
        c.add(DatabaseKind::Main, std::move(t));
}

}  // namespace schema
