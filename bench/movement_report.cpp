// The item movement report over one quarter and over one year of the
// benchmark database's sales record (about 6.2 million Item_Tracking rows),
// against the bare SELECT of the same rows, each measured alternately after
// a warming round (median of five rounds).
//
// The report's run is what drawing it does before the painting: the rows
// read and made into lines as they come, kept in the spool of lines, then
// the lines put on pages twice (once to count the pages, once to draw them),
// holding one page at a time. The peak memory of the process is printed
// after each period: it stays flat in the number of rows.
//
//   bench_movement_report [data folder] [--regenerate]

#include "bench/common/bench_database.h"
#include "msaconv/movement_queries.h"
#include "msaconv/movement_reports.h"
#include "platform/report.h"

#include <cstdio>
#include <stdexcept>

namespace {

// Lines of a landscape page at the report font, in the heights the drawing
// gives its bands.
constexpr double kPageLines = 48;

double bandHeight(const platform::ReportBand& band)
{
    return band.kind == platform::ReportBand::Kind::Detail ? 1.0 : 1.5;
}

struct Drawn {
    std::size_t rows = 0;
    std::size_t lines = 0;
    int pages = 0;
};

Drawn drawReport(const std::filesystem::path& file, const platform::ReportRequest& request)
{
    const auto& definition = platform::ReportCatalogue::instance().get(request.reportFile);
    platform::Database db(file, platform::Database::Mode::ReadOnly);
    Drawn drawn;
    platform::BandSpool spool;
    drawn.rows = platform::streamReportBands(definition, request, db, [&](platform::ReportBand&& band) {
        spool.add(band);
        ++drawn.lines;
    });
    for (int pass = 0; pass < 2; ++pass) {
        int pages = 0;
        platform::ReportPager pager(bandHeight, 0, kPageLines, [&](std::vector<platform::ReportBand>&&) { ++pages; });
        spool.rewind();
        platform::ReportBand band;
        while (spool.next(band))
            pager.add(std::move(band));
        pager.finish();
        drawn.pages = pages;
    }
    return drawn;
}

void measure(const std::filesystem::path& file, const char* period, int days)
{
    const platform::Date last = bench::kLastWeekEnding;
    msaconv::MovementEntries entries;
    entries.version = msaconv::MovementVersion::Customer;
    entries.start = msaconv::entryDateText(platform::dates::addDays(last, -(days - 1)));
    entries.end = msaconv::entryDateText(last);
    const auto run = msaconv::movementRun(entries);
    const auto rows = msaconv::selectedRows(run);
    const auto request = msaconv::movementRequest(run);

    std::int64_t bareRows = 0;
    Drawn drawn;
    const auto t = bench::alternate([&] { bareRows = bench::readRows(file, rows.sql, rows.params); },
                                    [&] { drawn = drawReport(file, request); }, 5);
    std::printf("%s: %lld rows, %zu lines, %d pages\n", period, static_cast<long long>(bareRows), drawn.lines,
                drawn.pages);
    std::printf("  (a) bare SELECT:                   %8.1f ms\n", t.read * 1000);
    std::printf("  (b) report rows to lines and pages: %8.1f ms\n", t.run * 1000);
    std::printf("  ratio (b)/(a): %.2f (goal: within 1.5); peak memory so far %.0f MiB (goal: under 200)\n",
                t.run / t.read, bench::peakMemoryMiB());
    if (static_cast<std::int64_t>(drawn.rows) != bareRows)
        throw std::runtime_error("the report read another number of rows than the bare SELECT");
}

// How the report was made before it streamed: every row and every line
// held before the first page. Run last, as its memory stays the process's peak.
void measureHeld(const std::filesystem::path& file)
{
    const platform::Date last = bench::kLastWeekEnding;
    msaconv::MovementEntries entries;
    entries.start = msaconv::entryDateText(platform::dates::addDays(last, -90));
    entries.end = msaconv::entryDateText(last);
    const auto run = msaconv::movementRun(entries);
    const auto rows = msaconv::selectedRows(run);
    const auto request = msaconv::movementRequest(run);
    const auto& definition = platform::ReportCatalogue::instance().get(request.reportFile);
    std::size_t lines = 0;
    const auto t = bench::alternate([&] { bench::readRows(file, rows.sql, rows.params); },
                                    [&] {
                                        platform::Database db(file, platform::Database::Mode::ReadOnly);
                                        lines = platform::reportBands(definition,
                                                                      platform::reportRows(definition, request, db))
                                                    .size();
                                    },
                                    3);
    std::printf("quarter, every row and line held first (as before): %zu lines\n", lines);
    std::printf("  ratio to its bare SELECT: %.2f; peak memory %.0f MiB\n", t.run / t.read, bench::peakMemoryMiB());
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runMain([&] {
        const auto file = bench::benchDatabase(bench::parseArguments(argc, argv));
        msaconv::registerMovementReports(platform::ReportCatalogue::instance());
        {
            msaconv::MovementEntries entries;
            entries.start = msaconv::entryDateText(platform::dates::addDays(bench::kLastWeekEnding, -90));
            entries.end = msaconv::entryDateText(bench::kLastWeekEnding);
            const auto rows = msaconv::selectedRows(msaconv::movementRun(entries));
            platform::Database db(file, platform::Database::Mode::ReadOnly);
            bench::printPlan(db, "movement report", rows.sql, rows.params);
        }
        measure(file, "quarter", 91);
        measure(file, "year", 364);
        measureHeld(file);
    });
}
