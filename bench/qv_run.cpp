// The weekly QV run on the bench database (bench/common): measures (a) the
// in-process read of one week's sales lines of the QV programme and (b) the
// whole QV run from the extract to the finished file, and prints both with
// their ratio, the query plan of the read, the automatic indexes SQLite had
// to build and the time of each step of the run.
//
//   bench_qv_run [data folder] [--regenerate]
//
// The database is generated once into the data folder (default
// ./bench_data) and reused by later runs and by the other benchmarks.

#include "bench/common/bench_database.h"
#include "mfrfiles/weekly_extract.h"
#include "mfrfiles/weekly_run.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/progress.h"

#include <cstdio>
#include <filesystem>

namespace {

using bench::kLastWeekEnding;

mfrfiles::ProgrammeRun newRun()
{
    mfrfiles::ProgrammeRun run;
    run.endDate = kLastWeekEnding;
    run.strProgram = "Vornak";
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runMain([&] {
        bench::watchAutomaticIndexes();
        const bench::Arguments args = bench::parseArguments(argc, argv);
        const std::filesystem::path file = bench::benchDatabase(args);
        const std::filesystem::path output = args.folder / "out";
        std::filesystem::create_directories(output);

        platform::ScriptedMessages messages;  // answers OK to the week's confirmation
        const mfrfiles::ExtractRequest request{{"QV"}, platform::dates::addDays(kLastWeekEnding, -6), kLastWeekEnding,
                                               false};
        const mfrfiles::SalesQuery week = mfrfiles::weekSalesQuery(request);
        {
            platform::Database db(file);
            std::printf("Item_Tracking rows: %lld\nquery plans:\n",
                        static_cast<long long>(db.scalar("SELECT COUNT(*) FROM Item_Tracking").toInt64()));
            const bool scan = bench::printPlan(db, "week's QV sales lines", week.sql, week.params);
            std::printf("full scan of Item_Tracking: %s\n", scan ? "YES" : "no");
        }

        std::printf("steps, average of %d runs (automatic indexes listed as built):\n", bench::kStepRuns);
        mfrfiles::ProgrammeRun run = newRun();
        bench::StepTimer steps;
        mfrfiles::processQV(run, "QV", mfrfiles::WeeklyRunContext{file, output, steps, {}});  // warms the cache
        const int built = bench::automaticIndexes();
        steps = bench::StepTimer();
        for (int i = 0; i < bench::kStepRuns; ++i) {
            run = newRun();
            mfrfiles::processQV(run, "QV", mfrfiles::WeeklyRunContext{file, output, steps, {}});
        }
        steps.finish(bench::kStepRuns);
        std::printf("automatic indexes built by one run: %d\n", built);

        std::int64_t lines = 0;
        bench::compare(
            "QV run",
            [&] { lines = bench::readRows(file, week.sql, week.params); },
            [&] {
                run = newRun();
                mfrfiles::processQV(run, "QV", mfrfiles::WeeklyRunContext{file, output, platform::nullProgress(), {}});
            });
        std::printf("  week ending %s: %lld QV sales lines; file %s with %lld UIR, %lld ROI, %d PCH records\n",
                    platform::dates::mdyyyy(kLastWeekEnding).c_str(), static_cast<long long>(lines),
                    run.strShortFileName.c_str(), static_cast<long long>(run.ttlUIR),
                    static_cast<long long>(run.ttlROI), run.ttlPCH);
    });
}
