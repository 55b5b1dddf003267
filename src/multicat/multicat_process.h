#pragma once
// processQV of the MULTICAT report screens: the whole run from the
// confirmation of the week to the run summary. Questions and messages go
// through the Messages service; the screen shows the summary.
//
// The run's work tables are temporary tables of its own connection to the
// main database (mfrfiles::createWorkTables), as for the programme files: a
// second workstation's run fills its own and neither waits for the other.
//
// While the run and its summary hold the week's file, another workstation
// asking for the same file is told so and writes nothing. Sales of
// customers no longer in Customer are named in a message before the file is
// written.
//
// A failure of the writer is shown as the writer reports its failures (the
// error's description, titled "ERROR: " and its number) and ends the run: no
// file is left (an earlier file of the name stays as it was) and no summary
// is shown. A failure of the extract reaches the caller as platform::Error,
// with the same result.

#include "mfrfiles/run_summary.h"
#include "multicat/file_variant.h"
#include "multicat/multicat_run.h"
#include "platform/progress.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace multicat {

struct RunContext {
    std::filesystem::path mainDbPath;
    std::filesystem::path outputFolder;  // msaOutputPath
    std::filesystem::path dataPath;      // where the on-hand listing goes
    bool altNumFlag = false;
    bool shipperFlag = true;
    int msaIncludePrices = 0;
    platform::Progress& progress;
    // Shows the run summary modally; returns when it is closed.
    std::function<void(const mfrfiles::RunSummary&)> showSummary;
};

// InUse: another workstation is producing the file; nothing was written.
enum class RunOutcome { Cancelled, NoRecords, InUse, Failed, Written };

// Runs the week that ends on run.endDate (the start is always six days
// before it) for the file `variant`, with the header values, options and
// programme texts of `run` as the screen set them. Zeroes and sets the
// totals and the file names of `run`.
RunOutcome processQV(MulticatRun& run, const FileVariant& variant, const RunContext& ctx);

// The message of a run whose lines of code U could not all be counted in
// packs (ExtractOptions::unconvertedUnits); the run goes on with them as sold.
std::string unconvertedUnitsText(const std::vector<std::string>& lines);

// The run summary of a finished run: heading, the counts, units, dollars
// (shown only for the files that carry them) and units on hand.
mfrfiles::RunSummary multicatSummary(const MulticatRun& run, const FileVariant& variant);

}  // namespace multicat
