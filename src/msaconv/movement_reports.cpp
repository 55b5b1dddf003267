/*
 * Builds the report definitions of the fourteen item movement files from one table. Each entry
 * gives a file, a title, one of seven shapes and whether its query brings component columns, and
 * definition turns the shape into groups and columns. movementReportFiles lists the file names in
 * table order and builds the list once. registerMovementReports adds each definition to the
 * catalogue. Every definition prints landscape, takes its subtitle from the selectionText formula
 * and totals Quantity_Shipped.
 */
#include "msaconv/movement_reports.h"

#include "platform/report.h"

namespace msaconv {

namespace {

using platform::DisplayFormat;
using platform::ReportColumn;
using platform::ReportDefinition;
using platform::ReportGroup;
using platform::ReportTotal;
using platform::TotalKind;

enum class Shape { CustomerSummary, CustomerDetail, CustomerTotals, ItemSummary, ItemDetail, ItemTotals, Vendor };

struct Report {
    const char* file;
    const char* title;
    Shape shape;
    bool components;  // the query carries the component columns
};

// Both vendor files are marked with components because movementRun always gives the vendor version
// the component variant of the customer query.
const Report kReports[] = {
    {"TracSumC.rpt", "Item Movement - Customer Summary", Shape::CustomerSummary, false},
    {"TracSumC1.rpt", "Item Movement - Customer Summary with Components", Shape::CustomerSummary, true},
    {"TracDetC.rpt", "Item Movement - Customer Detail", Shape::CustomerDetail, false},
    {"TracDetC1.rpt", "Item Movement - Customer Detail with Components", Shape::CustomerDetail, true},
    {"TracTotC.rpt", "Item Movement - Customer Totals", Shape::CustomerTotals, false},
    {"TracTotC1.rpt", "Item Movement - Customer Totals with Components", Shape::CustomerTotals, true},
    {"TracSumC20.rpt", "Item Movement - Customer Summary (NYS)", Shape::CustomerSummary, false},
    {"TracDetC_CR.rpt", "Item Movement - Customer Credits", Shape::CustomerDetail, false},
    {"TracSumI.rpt", "Item Movement - Item Summary", Shape::ItemSummary, false},
    {"TracDetI.rpt", "Item Movement - Item Detail", Shape::ItemDetail, false},
    {"TracSumITot.rpt", "Item Movement - Item Totals", Shape::ItemTotals, false},
    {"TracSumITot1.rpt", "Item Movement - Item Totals", Shape::ItemTotals, false},
    {"TracSumV_PCT.rpt", "Item Movement - Vendor Totals", Shape::Vendor, true},
    {"TracDetV1.rpt", "Item Movement - Vendor Summary", Shape::Vendor, true},
};

ReportColumn col(const char* caption, const char* field, double width,
                 DisplayFormat format = DisplayFormat::Text)
{
    return ReportColumn{caption, field, width, format};
}

ReportGroup group(const char* table, const char* field, const char* caption)
{
    // The field serves both as the column the group sorts on and as the name the group reads its
    // value by.
    return ReportGroup{{table, field}, field, caption};
}

ReportDefinition definition(const Report& r)
{
    ReportDefinition d;
    d.file = r.file;
    d.title = r.title;
    d.subtitleFormula = "selectionText";
    d.landscape = true;
    // The shipped quantity, with two decimals, shared by every shape as its last column before any
    // component columns.
    const auto quantity = col("Shipped", "Quantity_Shipped", 10, DisplayFormat::Number2);
    switch (r.shape) {
    case Shape::CustomerSummary:
    case Shape::CustomerTotals:
        // Summary and totals use the same group and columns and differ only in their file and
        // title.
        d.groups = {group("Item_Tracking", "C_Number", "Customer: ")};
        d.columns = {col("Sort #", "Sequence", 8), col("Item #", "Item_Number", 8),
                     col("Description", "Description", 30), col("Size", "Size", 8), quantity};
        break;
    case Shape::CustomerDetail:
        d.groups = {group("Item_Tracking", "C_Number", "Customer: ")};
        d.columns = {col("Date", "Invoice_Date", 10, DisplayFormat::Date), col("Invoice", "Invoice_Number", 9),
                     col("Item #", "Item_Number", 8), col("Description", "Description", 30),
                     col("Price", "Price", 10, DisplayFormat::Currency), quantity};
        break;
    case Shape::ItemSummary:
    case Shape::ItemTotals:
        d.groups = {group("Item_Tracking", "Item_Number", "Item: ")};
        d.columns = {col("Cust #", "C_Number", 8), col("Customer", "C_Name", 30), quantity};
        break;
    case Shape::ItemDetail:
        d.groups = {group("Item_Tracking", "Item_Number", "Item: ")};
        d.columns = {col("Date", "Invoice_Date", 10, DisplayFormat::Date), col("Invoice", "Invoice_Number", 9),
                     col("Cust #", "C_Number", 8), col("Customer", "C_Name", 30),
                     col("Price", "Price", 10, DisplayFormat::Currency), quantity};
        break;
    case Shape::Vendor:
        d.groups = {group("Inventory", "Primary_Vendor", "Vendor: ")};
        d.columns = {col("Item #", "Item_Number", 8), col("Description", "Description", 30),
                     col("Vendor", "V_Description", 20), quantity};
        break;
    }
    // The customer and vendor files read the customer query, which brings a
    // sale once per component of its item when "Show Component Totals" is
    // ticked, whichever of these files it then runs: each sales line counts
    // once, by its row number.
    if (r.shape != Shape::ItemSummary && r.shape != Shape::ItemDetail && r.shape != Shape::ItemTotals)
        d.recordKey = "Tracking_Line";
    if (r.components) {
        // One line per component; the sale's own columns and its quantity
        // print on the first.
        ReportColumn component = col("Component", "Component_Number", 9);
        ReportColumn quantityPer = col("Comp Qty", "Quantity", 8, DisplayFormat::Number2);
        // Both component columns are marked joined, so they print on each component line.
        component.joined = quantityPer.joined = true;
        d.columns.push_back(component);
        d.columns.push_back(quantityPer);
    }
    // The single total sums the shipped quantity over the report.
    d.totals = {ReportTotal{"Quantity_Shipped", TotalKind::Sum}};
    d.totalCaption = "Total Shipped";
    return d;
}

}  // namespace

const std::vector<std::string>& movementReportFiles()
{
    // The immediately invoked lambda runs once, on the first call, and fills the list in the order
    // of kReports.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out;
        for (const Report& r : kReports)
            out.emplace_back(r.file);
        return out;
    }();
    return files;
}

void registerMovementReports(platform::ReportCatalogue& catalogue)
{
    // A fresh definition is built for each table entry on every call.
    for (const Report& r : kReports)
        catalogue.add(definition(r));
}

}  // namespace msaconv
