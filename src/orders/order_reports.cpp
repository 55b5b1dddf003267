/*
 * Defines the two order reports, registers them with the report catalogue, and builds the request
 * a Reports menu command sends. Each definition pairs a file name and title with a query split
 * into select, from and sort parts, display columns with widths and formats, and totals. Both
 * reports use the same extension expression for a line's value.
 */
#include "orders/order_reports.h"

#include "platform/report.h"

namespace orders {

namespace {

using platform::DisplayFormat;
using platform::ReportColumn;
using platform::ReportSort;
using platform::ReportTotal;
using platform::TotalKind;

// A line's extension, as the order screen shows it (Sales_Tax is stored in
// ten-thousandths of a dollar).
constexpr const char* kExtension = "(d.Quantity_Shipped * d.Price + COALESCE(d.Sales_Tax, 0) / 10000.0)";

platform::ReportDefinition outstandingOrders()
{
    platform::ReportDefinition d;
    d.file = kOutstandingOrdersReport;
    d.title = "Outstanding Orders";
    // Lines, Pieces and Order_Total are per-header subqueries, so an order with no lines still
    // lists, with 0 lines, 0 pieces and a 0 total through COUNT and COALESCE. For example, a line
    // shipping 3 at 2.50 with Sales_Tax 1500 adds 7.50 + 0.15 = 7.65.
    d.query.select = std::string(
                         "h.Order_Number AS Order_Number, h.Order_Date AS Order_Date, h.C_Number AS C_Number, "
                         "c.C_Name AS C_Name, h.Reference AS Reference, "
                         "(SELECT COUNT(*) FROM Order_Detail d WHERE d.Order_Number = h.Order_Number) AS Lines, "
                         "(SELECT COALESCE(SUM(d.Quantity_Shipped), 0) FROM Order_Detail d"
                         " WHERE d.Order_Number = h.Order_Number) AS Pieces, "
                         "(SELECT COALESCE(SUM(") +
                     kExtension + "), 0) FROM Order_Detail d WHERE d.Order_Number = h.Order_Number) AS Order_Total";
    // The LEFT JOIN keeps an order whose customer row is gone, with an empty customer name.
    d.query.from = "Order_Header h LEFT JOIN Customer c ON c.C_Number = h.C_Number";
    // Rows sort oldest date first, and order number breaks ties within a date.
    d.query.orderBy = {ReportSort{{"h", "Order_Date"}}, ReportSort{{"h", "Order_Number"}}};
    d.columns = {
        ReportColumn{"Order #", "Order_Number", 8},
        ReportColumn{"Date", "Order_Date", 10, DisplayFormat::Date},
        ReportColumn{"Cust #", "C_Number", 8},
        ReportColumn{"Customer", "C_Name", 30},
        ReportColumn{"Reference", "Reference", 10},
        ReportColumn{"Lines", "Lines", 6, DisplayFormat::Whole},
        ReportColumn{"Pieces", "Pieces", 10, DisplayFormat::Number2},
        ReportColumn{"Total", "Order_Total", 12, DisplayFormat::Currency},
    };
    // Order_Number is counted rather than added up; Pieces and Order_Total use the default kind of
    // ReportTotal.
    d.totals = {ReportTotal{"Order_Number", TotalKind::Count}, ReportTotal{"Pieces"}, ReportTotal{"Order_Total"}};
    d.totalCaption = "Orders";
    return d;
}

platform::ReportDefinition orderDetail()
{
    platform::ReportDefinition d;
    d.file = kOrderDetailReport;
    d.title = "Order Detail Listing";
    d.query.select = std::string(
                         "h.Order_Number AS Order_Number, "
                         "CAST(h.Order_Number AS TEXT) || '  ' || COALESCE(c.C_Name, '') AS Order_Caption, "
                         "d.Line_Number AS Line_Number, d.Item_Number AS Item_Number, d.Description AS Description, "
                         "d.Size AS Size, d.Quantity_Ordered AS Quantity_Ordered, "
                         "d.Quantity_Shipped AS Quantity_Shipped, d.Price AS Price, ") +
                     kExtension + " AS Extension";
    // The inner join on Order_Detail drops orders with no lines, unlike the outstanding orders
    // report.
    d.query.from = "Order_Header h JOIN Order_Detail d ON d.Order_Number = h.Order_Number"
                   " LEFT JOIN Customer c ON c.C_Number = h.C_Number";
    // Rows sort by line number only; the split by order comes from the group below.
    d.query.orderBy = {ReportSort{{"d", "Line_Number"}}};
    // Each group is keyed on h.Order_Number, and its heading shows Order_Caption after the text
    // "Order: ".
    d.groups = {platform::ReportGroup{{"h", "Order_Number"}, "Order_Caption", "Order: "}};
    d.columns = {
        ReportColumn{"Line", "Line_Number", 5},
        ReportColumn{"Item #", "Item_Number", 8},
        ReportColumn{"Description", "Description", 30},
        ReportColumn{"Size", "Size", 8},
        ReportColumn{"Ordered", "Quantity_Ordered", 9, DisplayFormat::Number2},
        ReportColumn{"Shipped", "Quantity_Shipped", 9, DisplayFormat::Number2},
        ReportColumn{"Price", "Price", 10, DisplayFormat::Currency},
        ReportColumn{"Extension", "Extension", 12, DisplayFormat::Currency},
    };
    // No count and no totalCaption are set here, unlike the outstanding orders report.
    d.totals = {ReportTotal{"Quantity_Shipped"}, ReportTotal{"Extension"}};
    return d;
}

}  // namespace

void registerOrderReports(platform::ReportCatalogue& catalogue)
{
    catalogue.add(outstandingOrders());
    catalogue.add(orderDetail());
}

platform::ReportRequest orderReportRequest(const std::filesystem::path& dataPath, const char* reportFile)
{
    platform::ReportRequest request;
    // The report file is joined to the data folder path, and every other request field keeps its
    // default.
    request.reportFile = (dataPath / reportFile).string();
    return request;
}

}  // namespace orders
