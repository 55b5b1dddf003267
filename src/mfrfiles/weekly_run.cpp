/*
 * Runs one week of the QV, ZR or U.S. Tobacco programme and holds the helpers its writers share:
 * the file name, the Distributor row and the two message texts. processQV claims the week's file,
 * asks for confirmation, opens its own connection and creates the work tables, then fills them in
 * a fixed order: sales lines, then customers, then units. The programme's writer then leaves its
 * files pending in `writing.files`, and only after it returns are they committed together. Each
 * step goes through runStep, so a failure names the step it came from.
 */
#include "mfrfiles/weekly_run.h"

#include "mfrfiles/missing_customers.h"
#include "mfrfiles/output_claim.h"
#include "mfrfiles/programmes.h"
#include "mfrfiles/weekly_extract.h"
#include "mfrfiles/weekly_writer.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <memory>

namespace mfrfiles {

namespace {

std::string weekText(platform::Date start, platform::Date end)
{
    // Both message texts end with this line; "\r" is the line break the messages use.
    return longDate(start) + " thru " + longDate(end) + "\r";
}

}  // namespace

std::string weeklyFileName(platform::Date endDate, std::string_view extension)
{
    return platform::dates::yyyymmdd(endDate) + "." + std::string(extension);
}

platform::Row distributorRecord(platform::Database& db, std::string_view records)
{
    // queryFirst reads only the first Distributor row, and any further rows are ignored.
    auto row = db.queryFirst("SELECT QV_ID, D_Name, D_Addr1, D_Addr2, D_City, D_State, D_Zip, D_Lcontact, "
                             "D_Fcontact, D_Phone, D_Fax FROM Distributor");
    // `records` names the records that needed the row, such as "MID and DCR", so the message says
    // which part of the file could not be built.
    if (!row)
        throw platform::Error(platform::err::NoCurrentRecord,
                              "The Distributor record is missing: the distributor's ID, name and address for the " +
                                  std::string(records) + " records cannot be read.");
    return *row;
}

std::string confirmWeekText(std::string_view program, platform::Date start, platform::Date end)
{
    return "Processing  " + std::string(program) + "  data for the week: \r\r" + weekText(start, end);
}

std::string noRecordsText(std::string_view program, platform::Date start, platform::Date end)
{
    return "No  " + std::string(program) + " data was found for the date range:\r\r" + weekText(start, end);
}

RunOutcome processQV(ProgrammeRun& run, std::string_view code, const WeeklyRunContext& ctx)
{
    platform::Progress& progress = ctx.progress;
    run.zeroTotals();
    // The start is always six days before the end, which gives seven days with both ends included.
    run.startDate = platform::dates::addDays(run.endDate, -6);

    // Held until the summary closes: the file the summary copies is this run's.
    const OutputClaim claim(ctx.outputFolder / platform::pathFromUtf8(weeklyFileName(run.endDate, code)));
    // An output file that is already claimed returns before any question or database work, so this
    // run writes nothing.
    if (claim.taken())
        return RunOutcome::InUse;

    const platform::Answer go = platform::messages().show(confirmWeekText(run.strProgram, run.startDate, run.endDate),
                                                          "Date Range To Process", platform::Buttons::OKCancel);
    if (go != platform::Answer::OK)
        return RunOutcome::Cancelled;

    // The programme list holds only `code`. Quarterly stock is chosen only when qCount is exactly
    // 1. The rules stay at their defaults.
    const ExtractRequest request{{std::string(code)}, run.startDate, run.endDate, run.qCount == 1};

    progress.status("Clearing Previous Data ....");
    // The run uses its own connection because the temporary work tables belong to it. The
    // unique_ptr keeps it open until processQV returns, which is after the summary closes.
    auto db = runStep("Opening the main database",
                   [&] { return std::make_unique<platform::Database>(ctx.mainDbPath); });
    runStep("Creating the work tables", [&] { createWorkTables(*db); });

    const std::int64_t lines =
        runStep("Extracting the week's sales lines", [&] { return extractSalesLines(*db, request, progress); });
    // With no lines, the writer never runs and no file is created.
    if (lines == 0) {
        platform::messages().show(noRecordsText(run.strProgram, run.startDate, run.endDate), "No Records Found");
        return RunOutcome::NoRecords;
    }

    runStep("Creating the customer records", [&] { buildCustomerRows(*db, progress); });
    // Missing customers are only shown; the run goes on without their sales.
    const auto missing = runStep("Reading the week's customers", [&] { return weekMissingCustomers(*db); });
    if (!missing.empty())
        showMissingCustomers(missing);
    // ttlUIR is set here, before the writer runs, because the writer puts it in its totals record.
    run.ttlUIR = runStep("Creating the inventory records", [&] { return buildUnitRows(*db, request, progress); });

    WeeklyWriterContext writing{*db, run, ctx.outputFolder, progress, {}};
    // When weeklyWriterFor gives no writer, no file is created and `writing.files` stays empty.
    if (WeeklyWriter writer = weeklyWriterFor(code))
        runStep("Writing the " + std::string(code) + " file", [&] { writer(writing); });

    runStep("Putting the file in place", [&] {
        // Every pending file goes into one commitTogether call. A throw in any earlier step skips
        // this step, and the files stay out of place.
        std::vector<platform::AtomicFile*> set;
        for (auto& file : writing.files)
            set.push_back(&file->file());
        platform::commitTogether(set);
    });

    if (ctx.showSummary)
        ctx.showSummary(weeklySummary(code, run));
    return RunOutcome::Written;
}

}  // namespace mfrfiles
