#pragma once
// The weekly extract of the MULTICAT files: the manufacturer files' weekly
// extract (mfrfiles/weekly_extract.h) with the MULTICAT files' rules. A
// promoted item (code 2) is reported as itself, a promotion made of
// components (code 3) through its components, and a shipper (a code-3 item
// whose size, case ignored, is the text "SHIPPER*") as itself. Every
// reported row carries the SKU number that joins the sales rows to the item
// rows.
//
// The work tables are the run's own (mfrfiles::createWorkTables makes them,
// empty, before the extract).

#include "mfrfiles/weekly_extract.h"
#include "multicat/file_variant.h"
#include "platform/database.h"
#include "platform/progress.h"
#include "platform/value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace multicat {

struct ExtractOptions {
    const FileVariant* variant = nullptr;  // selection and the file's extract rules
    platform::Date startDate{};
    platform::Date endDate{};
    bool altNumFlag = false;   // alternate item numbers in use (set by order entry)
    bool shipperFlag = true;   // the promotion and shipper steps run
    // Filled with the lines of code U that stayed as sold because their item
    // has no pack (0 or empty), one text each; nullptr: not wanted.
    std::vector<std::string>* unconvertedUnits = nullptr;
};

// The extract request of a MULTICAT file: its items and the rules of its
// variant.
mfrfiles::ExtractRequest extractRequest(const ExtractOptions& options);

// The week's sales lines of the selected items, both ends of the week
// included: the selection that fills QVItemTracking.
mfrfiles::SalesQuery weekSalesQuery(const ExtractOptions& options);

// The week's sales lines of the selected items into QVItemTracking, the
// component totals into QVPromoTotal and the reported sales rows with their
// SKU numbers into QVExtractTable. Returns the number of QVExtractTable rows
// (0: nothing to report; the run stops there).
//
// A line of code U whose item has no pack cannot be counted in packs (the
// other-tobacco file): it is reported as sold and named in unconvertedUnits.
std::int64_t extractSales(platform::Database& db, const ExtractOptions& options, platform::Progress& progress);

// The item rows of QVUirTable: the selected items in stock (first pass, by
// item number and then component number), then every SKU sold in the week
// that the first pass did not give (second pass, by SKU number), each SKU
// once; then the class descriptions. Returns the number of rows (ttlUIR).
std::int64_t buildItemRows(platform::Database& db, const ExtractOptions& options, platform::Progress& progress);

}  // namespace multicat
