// The item movement report over one quarter of the benchmark database's
// sales record (about 6.2 million Item_Tracking rows): the rows of the
// report and the lines of its first page, against the bare SELECT of the
// same rows.
//
//   bench_movement_report [data folder] [--regenerate]

#include "bench/common/bench_database.h"
#include "msaconv/movement_queries.h"
#include "msaconv/movement_reports.h"
#include "platform/report.h"

#include <cstdio>

int main(int argc, char** argv)
{
    return bench::runMain([&] {
        const auto file = bench::benchDatabase(bench::parseArguments(argc, argv));
        msaconv::registerMovementReports(platform::ReportCatalogue::instance());
        const platform::Date last = bench::kLastWeekEnding;
        const platform::Date first = platform::dates::addDays(last, -90);

        msaconv::MovementEntries entries;
        entries.version = msaconv::MovementVersion::Customer;
        entries.start = msaconv::entryDateText(first);
        entries.end = msaconv::entryDateText(last);
        const auto run = msaconv::movementRun(entries);
        const auto rows = msaconv::selectedRows(run);

        platform::Database db(file, platform::Database::Mode::ReadOnly);
        bench::printPlan(db, "movement report", rows.sql, rows.params);

        const auto bareStart = bench::Clock::now();
        const auto bareRows = bench::readRows(file, rows.sql, rows.params);
        const double bare = bench::seconds(bench::Clock::now() - bareStart);

        const auto reportStart = bench::Clock::now();
        const auto request = msaconv::movementRequest(run);
        const auto& definition = platform::ReportCatalogue::instance().get(request.reportFile);
        const auto data = platform::reportRows(definition, request, db);
        const auto bands = platform::reportBands(definition, data);
        const double report = bench::seconds(bench::Clock::now() - reportStart);

        std::printf("rows %lld; bare SELECT %.2f s; report rows and bands %.2f s (%zu lines); ratio %.2f\n",
                    static_cast<long long>(bareRows), bare, report, bands.size(), report / bare);
    });
}
