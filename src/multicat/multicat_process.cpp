/*
 * Runs one week of a MULTICAT file from start to summary. It zeroes the totals and claims the
 * week's output file, which is held until this function returns, so through the summary. It then
 * asks for confirmation, opens the main database, builds the work tables, extracts sales, builds
 * the customer and item rows, writes both files through writeQV and commits them together. Only
 * the writer's platform::Error is caught here; errors from the earlier steps leave this function.
 */
#include "multicat/multicat_process.h"

#include "mfrfiles/missing_customers.h"
#include "mfrfiles/output_claim.h"
#include "mfrfiles/weekly_extract.h"
#include "mfrfiles/weekly_run.h"
#include "mfrfiles/weekly_writer.h"
#include "multicat/multicat_writer.h"
#include "multicat/weekly_extract.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <memory>
#include <string>
#include <vector>

namespace multicat {

using platform::Error;

using mfrfiles::runStep;

// Lines are separated by carriage returns only. With no lines, the text is the opening sentence,
// two returns, one more return and the closing sentence.
std::string unconvertedUnitsText(const std::vector<std::string>& lines)
{
    std::string text = "These lines sold by the unit (code U) could not be counted in packs because their item "
                       "has no pack.  They are reported as sold:\r\r";
    for (const std::string& line : lines)
        text += line + "\r";
    return text + "\rEnter the items' packs and run the report again to count them in packs.";
}

// Slot 4 always gets a value; without dollars it holds a single blank and is hidden rather than
// left empty.
mfrfiles::RunSummary multicatSummary(const MulticatRun& run, const FileVariant& variant)
{
    mfrfiles::RunSummary s;
    s.heading = mfrfiles::summaryHeading(run.strProgramM, run.startDate, run.endDate);
    s.lines[0] = "Total BID Records: " + std::to_string(run.ttlUIR);
    s.lines[1] = "Total SID Records: " + std::to_string(run.ttlROI);
    s.lines[2] = "Total PUR Records: " + std::to_string(run.ttlPCH);
    s.lines[3] = "Total Units (Sales): " + mfrfiles::format0_00(run.ttlQuantity);
    if (variant.summaryDollars) {
        s.lines[4] = "Total Dollars: " + mfrfiles::formatDollars(run.ttlDollars);
    } else {
        s.lines[4] = " ";
        s.hidden[4] = true;
    }
    s.lines[5] = "Total Inventory: " + mfrfiles::format0_00(run.ttlOnHand);
    return s;
}

RunOutcome processQV(MulticatRun& run, const FileVariant& variant, const RunContext& ctx)
{
    platform::Progress& progress = ctx.progress;
    run.zeroTotals();
    // The week is inclusive: the end date minus six days gives seven days.
    run.startDate = platform::dates::addDays(run.endDate, -6);

    // Held until the summary closes: the file the summary copies is this run's.
    const mfrfiles::OutputClaim claim(ctx.outputFolder /
                                      platform::pathFromUtf8(mfrfiles::weeklyFileName(run.endDate, variant.extension)));
    // The check comes before any question, so a second workstation is stopped without being asked
    // to confirm.
    if (claim.taken())
        return RunOutcome::InUse;

    if (platform::messages().show(mfrfiles::confirmWeekText(run.strProgramM, run.startDate, run.endDate),
                                  "Date Range To Process", platform::Buttons::OKCancel) != platform::Answer::OK)
        return RunOutcome::Cancelled;

    std::vector<std::string> unconverted;
    // The options point at `unconverted`, which extractSales fills, so the vector must outlive the
    // extraction.
    const ExtractOptions options{&variant, run.startDate, run.endDate, ctx.altNumFlag, ctx.shipperFlag, &unconverted};

    progress.status("Clearing Previous Data ....");
    auto db = runStep("Opening the main database",
                   [&] { return std::make_unique<platform::Database>(ctx.mainDbPath); });
    runStep("Creating the work tables", [&] { mfrfiles::createWorkTables(*db); });

    const std::int64_t rows = runStep("Extracting the week's sales", [&] { return extractSales(*db, options, progress); });
    // This message comes before the no-records check, so it can appear even when the run then
    // stops with NoRecords.
    if (!unconverted.empty())
        platform::messages().show(unconvertedUnitsText(unconverted), "Lines Not Counted In Packs",
                                  platform::Buttons::OK, platform::Icon::Exclamation);
    if (rows == 0) {
        platform::messages().show(mfrfiles::noRecordsText(run.strProgramM, run.startDate, run.endDate),
                                  "No Records Found");
        return RunOutcome::NoRecords;
    }
    runStep("Creating the customer records", [&] { mfrfiles::buildCustomerRows(*db, progress); });
    const auto missing =
        runStep("Reading the week's customers", [&] { return mfrfiles::weekMissingCustomers(*db); });
    if (!missing.empty())
        mfrfiles::showMissingCustomers(missing);
    run.ttlUIR = runStep("Creating the inventory records", [&] { return buildItemRows(*db, options, progress); });

    try {
        WriterContext writing{*db, run, variant, ctx.outputFolder, ctx.dataPath, ctx.msaIncludePrices, progress};
        // commit runs only when writeQV returns; if it throws, neither file is committed.
        writeQV(writing).commit();
    } catch (const Error& e) {
        platform::messages().show(e.description(), "ERROR: " + std::to_string(e.number()));
        return RunOutcome::Failed;
    }

    // showSummary may be empty, and then nothing is shown.
    if (ctx.showSummary)
        ctx.showSummary(multicatSummary(run, variant));
    return RunOutcome::Written;
}

}  // namespace multicat
