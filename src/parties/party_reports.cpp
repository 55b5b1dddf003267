/*
 * Defines the customer listing and the customer labels and adds both to the report catalogue. Each
 * definition names its file and a query over the Customer table sorted by name, and carries either
 * printed columns or a label sheet.
 */
#include "parties/party_reports.h"

#include "platform/report.h"
#include "schema/customer_tables.h"

namespace parties {

namespace {

platform::ReportDefinition customerListing()
{
    using platform::ReportColumn;
    platform::ReportDefinition d;
    d.file = kCustomerListing;
    d.title = "Customer Listing";
    d.query.select =
        "Customer.C_Number, Customer.C_Name, Customer.C_Address, Customer.C_CoName, Customer.C_City, "
        "Customer.C_State, Customer.C_Zip, Customer.C_Phone";
    d.query.from = schema::kCustomer;
    d.query.orderBy = {platform::ReportSort{{"Customer", "C_Name"}, false}};
    d.columns = {
        ReportColumn{"Number", "C_Number", 8},
        ReportColumn{"Name", "C_Name", 30},
        ReportColumn{"Address", "C_Address", 25},
        ReportColumn{"Address Line 2", "C_CoName", 25},
        ReportColumn{"City", "C_City", 20},
        ReportColumn{"State", "C_State", 5},
        ReportColumn{"Zip", "C_Zip", 10},
        ReportColumn{"Phone", "C_Phone", 12},
    };
    // Counts C_Number over the printed rows, shown under the caption "Customers".
    d.totals = {platform::ReportTotal{"C_Number", platform::TotalKind::Count}};
    d.totalCaption = "Customers";
    // The listing is printed across the page to fit its eight columns.
    d.landscape = true;
    return d;
}

// A mailing label per customer: name, the two address lines, and city,
// state and ZIP code; by name.
platform::ReportDefinition customerLabels()
{
    using platform::LabelLine;
    platform::ReportDefinition d;
    d.file = kCustomerLabels;
    d.title = "Customer Labels";
    d.query.select =
        "Customer.C_Number, Customer.C_Name, Customer.C_Address, Customer.C_CoName, Customer.C_City, "
        "Customer.C_State, Customer.C_Zip";
    d.query.from = schema::kCustomer;
    // Sorting by C_Number after C_Name keeps the labels of customers with the same name in a fixed
    // order.
    d.query.orderBy = {platform::ReportSort{{"Customer", "C_Name"}, false},
                       platform::ReportSort{{"Customer", "C_Number"}, false}};
    platform::LabelSheet sheet;
    // Each label has four lines; the city line joins C_City, C_State and C_Zip, with ", " and two
    // blanks paired to the last two fields.
    sheet.lines = {LabelLine{{{"C_Name", ""}}}, LabelLine{{{"C_Address", ""}}}, LabelLine{{{"C_CoName", ""}}},
                   LabelLine{{{"C_City", ""}, {"C_State", ", "}, {"C_Zip", "  "}}}};
    d.labels = sheet;
    return d;
}

}  // namespace

void registerPartyReports(platform::ReportCatalogue& catalogue)
{
    catalogue.add(customerListing());
    catalogue.add(customerLabels());
}

}  // namespace parties
