/*
 * Defines the staged-import report catalogue and the requests that run it. A fixed table maps each
 * of the review's eight list entries to a report file. For filtered lists it also names a staging
 * table, a comparison and a field tested against 0. editListRequest turns a list position into a
 * request that carries that file path, the showDismissed formula and that selection.
 * registerStagedReports adds the matching report definitions, whose adapt hook reads the formula
 * back and narrows the query to hide dismissed rows.
 */
#include "import/fullupdate/edit_lists.h"

#include "platform/files.h"

#include <array>

namespace fullupdate {

using platform::CompareOp;
using platform::DisplayFormat;
using platform::ReportColumn;
using platform::ReportDefinition;

namespace {

// One row of the review's list: the shown text, the report file, and the optional selection that
// picks found or not-found rows.
struct EditList {
    const char* entry;
    const char* file;
    const char* table;  // of the selection; nullptr: every row
    // op and field are read only when table is set.
    CompareOp op = CompareOp::Eq;
    const char* field = nullptr;
};

// Order here is list order: entry i sits at list position i+1. Inventory Found and Inventory Not
// Found share one report file and differ only in their selection.
const std::array<EditList, 8> kEditLists{{
    {"All Items (Detail)", "qb_editlist_idetail.rpt", nullptr},
    {"Items Found", "qb_editlist.rpt", "QB_Import", CompareOp::Ne, "Item_Number"},
    {"Items Not Found", "qb_editList_nf.rpt", "QB_Import", CompareOp::Eq, "Item_Number"},
    {"Items Not Found (by Item)", "qb_editList_nf2.rpt", "QB_Import", CompareOp::Eq, "Item_Number"},
    {"All Customers (Detail)", "qb_editlist_cdetail.rpt", nullptr},
    {"Customers Not Found", "qb_editList_CNF.rpt", "QB_Import", CompareOp::Eq, "C_Number"},
    {"Inventory Found", "qb_inveditList.rpt", "QB_Inventory", CompareOp::Ne, "Item_Number"},
    {"Inventory Not Found", "qb_inveditList.rpt", "QB_Inventory", CompareOp::Eq, "Item_Number"},
}};

// Rows whose item was dismissed are shown only when showDismissed is 1.
void hideDismissed(const platform::ReportRequest& request, platform::ReportQuery& query, const std::string& table)
{
    // A missing formula reads as "0", so dismissed rows stay hidden unless the request asks for
    // them.
    if (request.formula("showDismissed").textOr("0") == "1")
        return;
    // Keeps found rows (Item_Number not 0) and not-found rows that are not dismissed. For example,
    // a row with Item_Number 0 and itemDismissed 1 is dropped.
    const std::string condition = "(" + table + ".Item_Number <> 0 OR " + table + ".itemDismissed = 0)";
    // An existing filter is bracketed before the AND, so any OR inside it cannot absorb the new
    // condition.
    query.where = query.where.empty() ? condition : "(" + query.where + ") AND " + condition;
}

// Every sales edit list shares this select, column set, quantity total and landscape page; only
// the file, title, sort order and grouping vary.
ReportDefinition salesList(const char* file, const char* title, platform::ReportSort order,
                           std::vector<platform::ReportGroup> groups = {})
{
    ReportDefinition d;
    d.file = file;
    d.title = title;
    d.source = platform::ReportDataSource::Staging;
    d.query.select = "QB_Import.Item_Name, QB_Import.Item_Description, QB_Import.C_Name, QB_Import.Invoice_Ref, "
                     "QB_Import.Invoice_Date, QB_Import.Quantity, QB_Import.Price, QB_Import.Item_Number, "
                     "QB_Import.C_Number";
    d.query.from = "QB_Import";
    d.query.orderBy = {std::move(order)};
    d.columns = {
        ReportColumn{"Item", "Item_Name", 16},
        ReportColumn{"Description", "Item_Description", 26},
        ReportColumn{"Customer", "C_Name", 26},
        ReportColumn{"Invoice", "Invoice_Ref", 8},
        ReportColumn{"Date", "Invoice_Date", 10, DisplayFormat::Date},
        ReportColumn{"Qty", "Quantity", 8, DisplayFormat::Number2},
        ReportColumn{"Price", "Price", 10, DisplayFormat::Currency},
        ReportColumn{"Item #", "Item_Number", 8},
        ReportColumn{"Cust #", "C_Number", 8},
    };
    d.groups = std::move(groups);
    d.totals = {platform::ReportTotal{"Quantity", platform::TotalKind::Sum}};
    d.landscape = true;
    // The hook is applied to each request, so one definition serves both showDismissed settings.
    d.adapt = [](const platform::ReportRequest& r, platform::ReportQuery& q) { hideDismissed(r, q, "QB_Import"); };
    return d;
}

ReportDefinition inventoryList()
{
    ReportDefinition d;
    d.file = "qb_inveditList.rpt";
    d.title = "Inventory Edit List";
    d.source = platform::ReportDataSource::Staging;
    d.query.select = "QB_Inventory.Item_Name, QB_Inventory.Item_Description, QB_Inventory.Import_Date, "
                     "QB_Inventory.Quantity_Onhand, QB_Inventory.Item_Number";
    d.query.from = "QB_Inventory";
    d.query.orderBy = {{{"QB_Inventory", "Item_Name"}, false}};
    d.columns = {
        ReportColumn{"Item", "Item_Name", 16},
        ReportColumn{"Description", "Item_Description", 30},
        ReportColumn{"Imported", "Import_Date", 10, DisplayFormat::Date},
        ReportColumn{"On Hand", "Quantity_Onhand", 10, DisplayFormat::Number2},
        ReportColumn{"Item #", "Item_Number", 8},
    };
    d.totals = {platform::ReportTotal{"Quantity_Onhand", platform::TotalKind::Sum}};
    d.adapt = [](const platform::ReportRequest& r, platform::ReportQuery& q) { hideDismissed(r, q, "QB_Inventory"); };
    return d;
}

ReportDefinition noWarningsList()
{
    ReportDefinition d;
    d.file = kNoWarningsReport;
    d.title = "Dismissed / Do Not Warn Items";
    // No adapt hook is set, so showDismissed has no effect on this report.
    d.query.select = "Inventory_DoNotWarn.Item";
    d.query.from = "Inventory_DoNotWarn";
    d.query.orderBy = {{{"Inventory_DoNotWarn", "Item"}, false}};
    d.columns = {ReportColumn{"Item (Do Not Warn)", "Item", 50}};
    d.totals = {platform::ReportTotal{"Item", platform::TotalKind::Count}};
    d.totalCaption = "Items";
    return d;
}

}  // namespace

std::vector<std::string> editListEntries()
{
    // Position 0 is a prompt with no report, which moves each table entry one place down.
    std::vector<std::string> entries{"Select a Report"};
    for (const auto& e : kEditLists)
        entries.emplace_back(e.entry);
    return entries;
}

platform::ReportRequest editListRequest(int position, bool includeDismissed, const std::filesystem::path& dataPath)
{
    // Position 1 maps to index 0; any position outside 1 to 8 makes at throw std::out_of_range.
    const EditList& list = kEditLists.at(static_cast<std::size_t>(position - 1));
    platform::ReportRequest r;
    // The formula is set on every request, so the report's hook never falls back on its default.
    r.setFormula(includeDismissed ? "showDismissed=1" : "showDismissed=0");
    // The report file is resolved against the data folder.
    r.reportFile = platform::pathToUtf8(dataPath / list.file);
    if (list.table)
        r.selection.push_back({{list.table, list.field}, list.op, 0});
    return r;
}

platform::ReportRequest noWarningsRequest(const std::filesystem::path& dataPath)
{
    platform::ReportRequest r;
    r.reportFile = platform::pathToUtf8(dataPath / kNoWarningsReport);
    return r;
}

void registerStagedReports(platform::ReportCatalogue& catalogue)
{
    const platform::ReportField itemName{"QB_Import", "Item_Name"};
    const platform::ReportField customer{"QB_Import", "C_Name"};
    // The file names here are the ones kEditLists uses, spelled the same way, including their
    // mixed letter case.
    catalogue.add(salesList("qb_editlist_idetail.rpt", "Edit List - All Items", {itemName, false}));
    catalogue.add(salesList("qb_editlist.rpt", "Edit List - Items Found", {itemName, false}));
    catalogue.add(salesList("qb_editList_nf.rpt", "Edit List - Items Not Found", {itemName, false}));
    // This list sorts by customer and groups by item name, heading each group "Item: ".
    catalogue.add(salesList("qb_editList_nf2.rpt", "Edit List - Items Not Found (by Item)", {customer, false},
                            {{itemName, "Item_Name", "Item: "}}));
    catalogue.add(salesList("qb_editlist_cdetail.rpt", "Edit List - All Customers", {itemName, false},
                            {{customer, "C_Name", "Customer: "}}));
    catalogue.add(salesList("qb_editList_CNF.rpt", "Edit List - Customers Not Found", {itemName, false},
                            {{customer, "C_Name", "Customer: "}}));
    catalogue.add(inventoryList());
    catalogue.add(noWarningsList());
}

}  // namespace fullupdate
