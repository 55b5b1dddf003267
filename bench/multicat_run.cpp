// The weekly MULTICAT runs, the cigarette file (QVM) and the combined file
// (QVC), on the bench database (bench/common): for each, measures (a) the
// in-process read of the week's sales lines of the file's items and (b) the
// whole run from the extract to the finished file and its on-hand listing,
// and prints both with their ratio, the query plan of the read, the
// automatic indexes SQLite had to build and the time of each step.
//
//   bench_multicat_run [data folder] [--regenerate]

#include "bench/common/bench_database.h"
#include "multicat/multicat_process.h"
#include "multicat/weekly_extract.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/progress.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using bench::kLastWeekEnding;
namespace fs = std::filesystem;

multicat::MulticatRun newRun(const std::string& programme, const multicat::FileVariant& variant)
{
    multicat::MulticatRun run;
    run.endDate = kLastWeekEnding;
    run.strProgramM = programme;
    run.strProgram = multicat::programmeKey(programme);
    run.COMBINED_FILE = variant.combinedSelection;
    run.setHeader(variant.header);
    return run;
}

multicat::RunOutcome runFile(multicat::MulticatRun& run, const multicat::FileVariant& variant, const fs::path& file,
                             const fs::path& folder, platform::Progress& progress)
{
    const multicat::RunContext ctx{file, folder / "out", folder, false, true, 0, progress, {}};
    const multicat::RunOutcome outcome = multicat::processQV(run, variant, ctx);
    if (outcome != multicat::RunOutcome::Written)
        throw std::runtime_error("the " + std::string(variant.name) + " run wrote no file");
    return outcome;
}

void measure(const std::string& programme, const multicat::FileVariant& variant, const fs::path& file,
             const fs::path& folder)
{
    const multicat::ExtractOptions options{&variant, platform::dates::addDays(kLastWeekEnding, -6), kLastWeekEnding};
    const mfrfiles::SalesQuery week = multicat::weekSalesQuery(options);
    std::printf("\n== %s file (%s)\n", std::string(variant.name).c_str(), programme.c_str());
    {
        platform::Database db(file);
        const bool scan = bench::printPlan(db, "week's sales lines of the file's items", week.sql, week.params);
        std::printf("full scan of Item_Tracking: %s\n", scan ? "YES" : "no");
    }

    std::printf("steps, average of %d runs (automatic indexes listed as built):\n", bench::kStepRuns);
    const int before = bench::automaticIndexes();
    multicat::MulticatRun run = newRun(programme, variant);
    bench::StepTimer steps;
    runFile(run, variant, file, folder, steps);  // warms the page cache
    const int built = bench::automaticIndexes() - before;
    steps = bench::StepTimer();
    for (int i = 0; i < bench::kStepRuns; ++i) {
        run = newRun(programme, variant);
        runFile(run, variant, file, folder, steps);
    }
    steps.finish(bench::kStepRuns);
    std::printf("automatic indexes built by one run: %d\n", built);

    std::int64_t lines = 0;
    bench::compare(
        "MULTICAT " + std::string(variant.name) + " run",
        [&] { lines = bench::readRows(file, week.sql, week.params); },
        [&] {
            run = newRun(programme, variant);
            runFile(run, variant, file, folder, platform::nullProgress());
        });
    std::printf("  week ending %s: %lld sales lines; file %s with %lld BID, %lld SID, %d PUR records\n",
                platform::dates::mdyyyy(kLastWeekEnding).c_str(), static_cast<long long>(lines),
                run.strShortFileName.c_str(), static_cast<long long>(run.ttlUIR), static_cast<long long>(run.ttlROI),
                run.ttlPCH);
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runMain([&] {
        bench::watchAutomaticIndexes();
        const bench::Arguments args = bench::parseArguments(argc, argv);
        const fs::path file = bench::benchDatabase(args);
        fs::create_directories(args.folder / "out");

        platform::ScriptedMessages messages;  // answers OK to the week's confirmation
        measure("Cigarettes: MULTICAT", multicat::cigarettesFile(), file, args.folder);
        measure("MULTICAT: COMBINED FILE", multicat::combinedFile(), file, args.folder);
    });
}
