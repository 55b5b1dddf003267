/*
 * Builds the three stock report definitions and adds them to the report catalogue under the file
 * names the Reports menu asks for. Each definition is a query (select, from, order), display
 * columns with widths and formats, and optional totals. They are built fresh on each call and
 * share no state.
 */
#include "stock/stock_reports.h"

#include "platform/report.h"

namespace stock {

namespace {

using platform::DisplayFormat;
using platform::ReportColumn;
using platform::ReportSort;

platform::ReportDefinition receivingReport()
{
    platform::ReportDefinition d;
    d.file = kReceivingReport;
    d.title = "Receiving Report";
    // Entered_As turns the log's flag into a word: any non-zero value reads "Units" and 0 reads
    // "Cases".
    d.query.select =
        "Receiving_Log.Date_Received, Receiving_Log.Reference, Receiving_Log.Item_Number, Inventory.Description, "
        "Inventory.Size, Receiving_Log.Units_Received, "
        "CASE WHEN Receiving_Log.Entered_As_Units <> 0 THEN 'Units' ELSE 'Cases' END AS Entered_As";
    // A left join keeps log rows whose item is gone from Inventory; their description and size
    // come out empty.
    d.query.from = "Receiving_Log LEFT JOIN Inventory ON Inventory.Item_Number = Receiving_Log.Item_Number";
    // Sorted by item, then by date, so each item's receipts read in date order.
    d.query.orderBy = {ReportSort{{"Receiving_Log", "Item_Number"}}, ReportSort{{"Receiving_Log", "Date_Received"}}};
    d.columns = {
        ReportColumn{"Date", "Date_Received", 10, DisplayFormat::Date},
        ReportColumn{"Reference", "Reference", 20},
        ReportColumn{"Item #", "Item_Number", 8},
        ReportColumn{"Description", "Description", 30},
        ReportColumn{"Size", "Size", 8},
        ReportColumn{"Quantity", "Units_Received", 10, DisplayFormat::Number2},
        ReportColumn{"Entered As", "Entered_As", 8},
    };
    // Counting Item_Number gives the number of log entries, shown under the caption "Entries".
    d.totals = {platform::ReportTotal{"Item_Number", platform::TotalKind::Count}};
    d.totalCaption = "Entries";
    return d;
}

platform::ReportDefinition inventoryWorksheet()
{
    platform::ReportDefinition d;
    d.file = kInventoryWorksheet;
    d.title = "Inventory Worksheet";
    d.query.select =
        "Inventory.Sequence, Inventory.Item_Number, Inventory.Description, Inventory.Size, Inventory.Upc_Number, "
        "Inventory.CaseCount, Inventory.Inventory_Onhand, '____________' AS Count_Line";
    d.query.from = "Inventory";
    d.query.orderBy = {ReportSort{{"Inventory", "Sequence"}}, ReportSort{{"Inventory", "Item_Number"}}};
    d.columns = {
        ReportColumn{"Sort #", "Sequence", 8},
        ReportColumn{"Item #", "Item_Number", 8},
        ReportColumn{"Description", "Description", 30},
        ReportColumn{"Size", "Size", 8},
        ReportColumn{"UPC Number", "Upc_Number", 13},
        ReportColumn{"Case Cnt", "CaseCount", 8, DisplayFormat::Whole},
        ReportColumn{"On Hand", "Inventory_Onhand", 10, DisplayFormat::Number2},
        ReportColumn{"Counted", "Count_Line", 12},
    };
    return d;
}

platform::ReportDefinition onHandReport()
{
    platform::ReportDefinition d;
    d.file = kOnHandReport;
    d.title = "Inventory On Hand";
    d.query.select =
        "Inventory.Sequence, Inventory.Item_Number, Inventory.Item_Message, Inventory.Description, Inventory.Size, "
        "Inventory.Price1, Inventory.Inventory_Onhand";
    d.query.from = "Inventory";
    // Sequence is only the base order; the on-hand menu entries set sort field 0 to order this
    // report by sort number, item, description or ALT number instead.
    d.query.orderBy = {ReportSort{{"Inventory", "Sequence"}}};
    d.columns = {
        ReportColumn{"Sort #", "Sequence", 8},
        ReportColumn{"Item #", "Item_Number", 8},
        ReportColumn{"ALT Item #", "Item_Message", 16},
        ReportColumn{"Description", "Description", 30},
        ReportColumn{"Size", "Size", 8},
        ReportColumn{"Price", "Price1", 10, DisplayFormat::Currency},
        ReportColumn{"On Hand", "Inventory_Onhand", 10, DisplayFormat::Number2},
    };
    // Sums Inventory_Onhand over every item listed.
    d.totals = {platform::ReportTotal{"Inventory_Onhand", platform::TotalKind::Sum}};
    return d;
}

}  // namespace

// The file names set here are the same constants the Reports menu joins to the data folder.
void registerStockReports(platform::ReportCatalogue& catalogue)
{
    catalogue.add(receivingReport());
    catalogue.add(inventoryWorksheet());
    catalogue.add(onHandReport());
}

}  // namespace stock
