/*
 * Builds the two duplicate checks from one table of definitions: defOf picks the ALT item or UPC
 * entry, definitionOf turns it into the catalogue report, and duplicateCount runs the same
 * grouping query to count the duplicated values. The report and the count share the groups text,
 * so the listing and the final count always come from one SQL condition.
 */
#include "shell/duplicate_checks.h"

#include "platform/database.h"

namespace shell {

using platform::ReportField;

namespace {

// One check's texts; groups is a FROM source followed by its WHERE, split apart by definitionOf
// and used whole by duplicateCount.
struct CheckDef {
    const char* report;
    const char* title;
    const char* groups;  // one row per duplicated value: the value and its count
    const char* valueField;
    const char* countField;
    const char* valueCaption;
};

const CheckDef& defOf(DuplicateCheck check)
{
    // COUNT leaves out the items without a value.
    static const CheckDef alt{kDuplicateAltItemReport, "Check For Duplicate ALT ITEM",
                              "(SELECT Item_Message, COUNT(Item_Message) AS CountOfItem_Message FROM Inventory "
                              "GROUP BY Item_Message) d WHERE d.CountOfItem_Message > 1",
                              "Item_Message", "CountOfItem_Message", "DUPLICATE ALT ITEM NUMBER"};
    static const CheckDef upc{kDuplicateUpcReport, "Check For Duplicate UPC",
                              "(SELECT Upc_Number, COUNT(Upc_Number) AS CUPC FROM Inventory GROUP BY Upc_Number) d "
                              "WHERE d.Upc_Number <> 0 AND d.CUPC > 1",
                              "Upc_Number", "CUPC", "DUPLICATE UPC NUMBER"};
    // Any value other than AltItem selects the UPC check.
    return check == DuplicateCheck::AltItem ? alt : upc;
}

platform::ReportDefinition definitionOf(DuplicateCheck check)
{
    const CheckDef& c = defOf(check);
    platform::ReportDefinition d;
    d.file = c.report;
    d.title = c.title;
    const std::string groups = c.groups;
    // The first " WHERE " does the split, so the inner SELECT must contain none; 7 is that
    // marker's length, which leaves only the condition.
    const std::size_t where = groups.find(" WHERE ");
    d.query.select = std::string("d.") + c.valueField + ", d." + c.countField;
    d.query.from = groups.substr(0, where);
    d.query.where = groups.substr(where + 7);
    d.query.orderBy = {{ReportField{"d", c.valueField}}};
    d.columns = {
        {c.valueCaption, c.valueField, 30, platform::DisplayFormat::Text},
        {"Total Dups", c.countField, 12, platform::DisplayFormat::Whole},
    };
    // Counting the value field over the listed rows gives the number of duplicated values, the
    // same figure duplicateCount returns.
    d.totals = {{c.valueField, platform::TotalKind::Count}};
    d.totalCaption = "Total Duplicates";
    return d;
}

}  // namespace

void registerDuplicateReports(platform::ReportCatalogue& catalogue)
{
    catalogue.add(definitionOf(DuplicateCheck::AltItem));
    catalogue.add(definitionOf(DuplicateCheck::Upc));
}

platform::ReportRequest duplicateReportRequest(DuplicateCheck check)
{
    platform::ReportRequest request;
    request.reportFile = defOf(check).report;
    return request;
}

int duplicateCount(platform::Database& db, DuplicateCheck check)
{
    // The derived table keeps one row per value held more than once, so two such values give 2,
    // whatever their item counts.
    return static_cast<int>(db.scalar(std::string("SELECT COUNT(*) FROM ") + defOf(check).groups).toInt64());
}

std::string duplicateCheckTitle(DuplicateCheck check) { return defOf(check).title; }

std::string duplicateCheckDone(int count) { return "Processing Complete. Total Duplicates: " + std::to_string(count); }

}  // namespace shell
