// The customer master and its companion tables: price levels per item class,
// sales totals per sales category, receivables entries and authorized items;
// the stored query the customer pickers list; and what a sale to a customer
// is charged with: sales tax codes, invoice terms and salespeople.
//
// Other tables carry the customer number without a reference constraint:
// deleting a customer leaves the sales record and open orders as they are.

#include "schema/catalog.h"
#include "schema/customer_tables.h"

namespace schema {

namespace {

TableDef customer()
{
    return TableDef{
        kCustomer,
        {
            longInt("C_Number").isRequired().between(1, 999999),
            text("C_Name", 30),
            text("C_Address", 25),
            text("C_CoName", 25),
            text("C_City", 25),
            text("C_State", 2),
            text("C_Zip", 10),
            text("C_Phone", 12),
            text("C_Fax", 12),
            text("C_SalesTaxNumber", 20),
            text("C_CigtLicenseNumber", 20),
            memo("C_Memo"),
            // The heading customer of the chain; 0 for none.
            longInt("C_StatementAccount").withDefault(0),
            // "011", "FS " or "V  ": readers compare it trimmed.
            text("C_ClassOfTrade", 5),
            // Added at start-up to older databases; without a default, as
            // the imports tell "never set" from "set to nothing".
            text("C_AltNumber", 30),
            // The ALT customer number under Data Import Type 8.
            text("C_Terms", 12),
            yesNo("C_AuthorizedOnly").withDefault(Value::boolean(true)),
            text("C_ChainStore", 8),
            integer("C_Salesman").withDefault(0),
            integer("C_SalesTaxCode").withDefault(0),
            integer("C_Truck").withDefault(0),
            integer("C_Stop").withDefault(0),
            yesNo("C_CaseDiscount").withDefault(Value::boolean(false)),
            integer("C_Class").withDefault(0),
            text("C_Status", 10),
            integer("taxcodecounty").withDefault(0),
        },
        {
            // Order entry seeks customers through this index by its name.
            uniqueIndex("C_Number", {"C_Number"}),
            index("C_Name", {"C_Name"}),
            index("C_Phone", {"C_Phone"}),
            index("C_AltNumber", {"C_AltNumber"}),
        },
        {},
    };
}

TableDef custPricing()
{
    return TableDef{
        kCustPricing,
        {
            longInt("C_Number").isRequired(),
            integer("Price_Class").isRequired(),
            integer("Price_Level").withDefault(1),
            doubleField("Price_Adjustment").withDefault(0),
            yesNo("Price_Adj_Pct").withDefault(Value::boolean(false)),
            integer("Retail_Level").withDefault(1),
        },
        {primaryKey({"C_Number", "Price_Class"})},
        {},
    };
}

TableDef custSalesHistory()
{
    return TableDef{
        kCustSalesHistory,
        {
            longInt("C_Number").isRequired(),
            integer("Sales_Category").isRequired(),
            currency("Sales_MTD").withDefault(platform::Currency{}),
            currency("Cost_MTD").withDefault(platform::Currency{}),
            currency("Sales_YTD").withDefault(platform::Currency{}),
            currency("Cost_YTD").withDefault(platform::Currency{}),
        },
        {primaryKey({"C_Number", "Sales_Category"})},
        {},
    };
}

TableDef custReceivables()
{
    return TableDef{
        kCustReceivables,
        {
            longInt("C_Number"),
            longInt("Invoice_Number"),
            text("AR_Type", 2),
            dateTime("AR_Date"),
            currency("Amount").withDefault(platform::Currency{}),
            currency("Applied").withDefault(platform::Currency{}),
        },
        {index("C_Number", {"C_Number", "Invoice_Number"})},
        {},
    };
}

TableDef custAuthorized()
{
    return TableDef{
        kCustAuthorized,
        {
            longInt("C_Number").isRequired(),
            longInt("Item_Number").isRequired(),
            currency("Item_Price"),
            currency("Item_Retail"),
            doubleField("Item_UPC"),
        },
        {
            // The authorized-items screen seeks through it; one row per
            // customer and item.
            uniqueIndex("Item_Number", {"Item_Number", "C_Number"}),
            index("C_Number", {"C_Number"}),
        },
        {},
    };
}

TableDef taxRates()
{
    TableDef t{
        kTaxRates,
        {
            integer("TaxCode").isRequired(),
            text("TaxDescription", 30),
            // A fraction: 0.06 for 6 %.
            doubleField("TaxRate").withDefault(0),
            currency("TaxMTD").withDefault(platform::Currency{}),
            currency("TaxYTD").withDefault(platform::Currency{}),
        },
        {primaryKey({"TaxCode"})},
        {},
    };
    // The tax codes screen edits descriptions and rates but adds no code.
    for (int code = 1; code <= kDeliveredTaxCodes; ++code)
        t.initialRows.push_back({{"TaxCode", code}, {"TaxDescription", ""}, {"TaxRate", 0.0}});
    return t;
}

TableDef invoiceTerms()
{
    return TableDef{
        kInvoiceTerms,
        {
            text("Terms", 20),
            integer("DaysUntilDue").withDefault(0),
        },
        {},
        {},
    };
}

TableDef salesman()
{
    TableDef t{
        kSalesman,
        {
            integer("S_Number").isRequired(),
            text("S_Desc", 30),
        },
        {primaryKey({"S_Number"})},
        {},
    };
    // Nothing adds salespeople: the screen edits the names of these rows.
    for (int s = 1; s <= kSalespeople; ++s)
        t.initialRows.push_back({{"S_Number", s}, {"S_Desc", ""}});
    return t;
}

TableDef salesmanSalesHistory()
{
    const auto zero = platform::Currency{};
    TableDef t{
        kSalesmanSalesHistory,
        {
            integer("S_Number").isRequired(),
            integer("Sales_Category").isRequired(),
            currency("Sales_WTD").withDefault(zero),
            currency("Cost_WTD").withDefault(zero),
            currency("Sales_MTD").withDefault(zero),
            currency("Cost_MTD").withDefault(zero),
            currency("Sales_YTD").withDefault(zero),
            currency("Cost_YTD").withDefault(zero),
            // A fraction: 0.025 for 2.5 %.
            doubleField("Commision_Rate").withDefault(0),
        },
        {primaryKey({"S_Number", "Sales_Category"})},
        {},
    };
    for (int s = 1; s <= kSalespeople; ++s)
        for (int cat = 1; cat <= kSalesCategories; ++cat)
            t.initialRows.push_back({{"S_Number", s}, {"Sales_Category", cat}});
    return t;
}

TableDef reportCatalogue()
{
    TableDef t{
        kReport,
        {
            text("Report_Title", 50),
            text("file_name", 255),
            memo("Description"),
        },
        {index("Report_Title", {"Report_Title"})},
        {},
    };
    t.initialRows.push_back({{"Report_Title", kCustomerLabelsTitle},
                             {"file_name", "c_label.rpt"},
                             {"Description", "Mailing labels of the customers, three across on a sheet of thirty: "
                                             "name, address lines, city, state and ZIP code."}});
    return t;
}

}  // namespace

void customerTables(Catalog& c)
{
    c.add(DatabaseKind::Main, customer());
    c.add(DatabaseKind::Main, custPricing());
    c.add(DatabaseKind::Main, custSalesHistory());
    c.add(DatabaseKind::Main, custReceivables());
    c.add(DatabaseKind::Main, custAuthorized());
    // The customer pickers list it: name and number (Expr1), by name.
    c.addView(DatabaseKind::Main,
              ViewDef{kCustomerAlpha, "SELECT C_Name, C_Number AS Expr1 FROM Customer ORDER BY C_Name"});
    c.add(DatabaseKind::Main, taxRates());
    c.add(DatabaseKind::Main, invoiceTerms());
    c.add(DatabaseKind::Main, salesman());
    c.add(DatabaseKind::Main, salesmanSalesHistory());
    c.add(DatabaseKind::Main, reportCatalogue());
}

}  // namespace schema
