#pragma once
// writeQV: the MULTICAT file of a run and its on-hand listing, from the work
// tables that the weekly extract filled. One writer serves every kind of
// MULTICAT file; the kind's differences come from its FileVariant.
//
// Records: HID; one BID per item row, in the order the extract added them;
// per customer (by customer number) its SID followed by its PUR records,
// first the groups of lines of zero or more units and then those of
// negative units, each run by SKU number; TOT.
//
// Both files are written under temporary names and stay pending until the
// caller commits them, together: a run that fails anywhere leaves no file
// (and an earlier file of the name as it was).

#include "mfrfiles/record_layout.h"
#include "multicat/file_variant.h"
#include "multicat/multicat_run.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/progress.h"

#include <filesystem>
#include <memory>

namespace multicat {

struct WriterContext {
    platform::Database& db;
    MulticatRun& run;
    const FileVariant& variant;
    std::filesystem::path outputFolder;  // msaOutputPath: the MULTICAT file
    std::filesystem::path dataPath;      // the on-hand listing
    int msaIncludePrices = 0;            // the site's price option (DollarRule::PriceOption)
    platform::Progress& progress;
};

// The files of a run, written and not yet in place.
struct PendingFiles {
    std::unique_ptr<mfrfiles::RecordFileWriter> file;
    std::unique_ptr<platform::TextFileWriter> listing;

    // Both in place, or neither (platform::commitTogether).
    void commit();
};

// Sets strShortFileName, strFileName and listingFileName, ttlROI, ttlPCH and
// ttlOnHand, and adds to ttlQuantity and ttlDollars (which the caller zeroes
// first; ttlUIR is the extract's). Errors: 71 when a folder is missing or
// cannot be written; 3021 when there is no Distributor row;
// one error naming every row a record cannot hold (mfrfiles::RowProblems).
PendingFiles writeQV(WriterContext& ctx);

}  // namespace multicat
