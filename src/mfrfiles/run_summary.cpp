/*
 * Formats the texts of the run summary: dates, two-decimal amounts, the heading, the per-programme
 * summary lines and the printed page. weeklySummary fills a RunSummary from a ProgrammeRun's
 * totals for the dialog to apply. summaryPrintLines later takes the dialog's shown line texts back
 * and lays them out with the run date and time.
 */
#include "mfrfiles/run_summary.h"

#include "platform/long_date.h"
#include "shell/format_routines.h"

#include <fmt/format.h>

#include <chrono>

namespace mfrfiles {

namespace {

std::string count(std::int64_t n) { return std::to_string(n); }

}  // namespace

std::string longDate(platform::Date d)
{
    return platform::dates::longDate(d);
}

std::string format0_00(double value)
{
    // Adding 0.0 and the zero test below turn a negative zero into plain zero, so an amount that
    // rounds to nothing prints "0.00" rather than "-0.00".
    const double rounded = shell::Round2(platform::Value(value)) + 0.0;
    return fmt::format("{:.2f}", rounded == 0 ? 0.0 : rounded);
}

std::string formatDollars(double value)
{
    const std::string digits = format0_00(value);
    // The sign goes in front of the dollar sign: -3 becomes "-$3.00".
    return digits[0] == '-' ? "-$" + digits.substr(1) : "$" + digits;
}

std::string summaryHeading(std::string_view programme, platform::Date start, platform::Date end)
{
    // The CR CR breaks the heading onto a further line, which the dialog shows and the printout
    // splits into separate lines.
    return std::string(programme) + " data summary for:  \r\r" + longDate(start) + " thru " + longDate(end);
}

RunSummary weeklySummary(std::string_view code, const ProgrammeRun& run)
{
    RunSummary s;
    s.heading = summaryHeading(run.strProgram, run.startDate, run.endDate);
    // ZR and US name their records PID/RID/ROP and show a dollar total. QV names them UIR/ROI/PCH
    // and hides index 4, which it leaves without dollars. Any other code sets only the units line,
    // so its other lines keep the dialog's initial text.
    if (code == "ZR" || code == "US") {
        s.lines[0] = "Total PID Records: " + count(run.ttlUIR);
        s.lines[1] = "Total RID Records: " + count(run.ttlROI);
        s.lines[2] = "Total ROP Records: " + count(run.ttlPCH);
        s.lines[4] = "Total Dollars: " + formatDollars(run.ttlDollars);
    } else if (code == "QV") {
        s.lines[0] = "Total UIR Records: " + count(run.ttlUIR);
        s.lines[1] = "Total ROI Records: " + count(run.ttlROI);
        s.lines[2] = "Total PCH Records: " + count(run.ttlPCH);
        s.hidden[4] = true;
    }
    s.lines[3] = "Total Units: " + format0_00(run.ttlQuantity);
    return s;
}

std::array<std::string, kSummaryLines> initialSummaryLines()
{
    // weeklySummary never sets index 5, so its "..." stays unless the opener sets it.
    return {"", "", "", "", "", "..."};
}

std::vector<std::string> summaryPrintLines(std::string_view heading,
                                           const std::array<std::string, kSummaryLines>& lines,
                                           const platform::DateTime& now)
{
    std::vector<std::string> out;
    std::string_view rest = heading;
    // Splits the heading at each CR. The text after the last CR, or all of it when there is none,
    // is the last line, and two CRs in a row give an empty line.
    for (;;) {
        const auto cr = rest.find('\r');
        out.emplace_back(rest.substr(0, cr));
        if (cr == std::string_view::npos)
            break;
        rest.remove_prefix(cr + 1);
    }
    // Empty lines after each summary line: one after the first three, two
    // after the rest.
    constexpr std::array<int, kSummaryLines> gapAfter{1, 1, 1, 2, 2, 2};
    // Two empty lines separate the heading from the summary lines.
    out.insert(out.end(), 2, "");
    for (std::size_t i = 0; i < kSummaryLines; ++i) {
        out.push_back(lines[i]);
        out.insert(out.end(), static_cast<std::size_t>(gapAfter[i]), "");
    }
    // The time's count is taken as seconds since midnight and split into hours, minutes and
    // seconds: 45296 prints 12:34:56.
    const auto secs = now.time.count();
    out.push_back("Run Date: " + platform::dates::mdyyyy(now.date));
    out.emplace_back("");
    out.push_back(fmt::format("Run Time: {:02}:{:02}:{:02}", secs / 3600, secs / 60 % 60, secs % 60));
    return out;
}

}  // namespace mfrfiles
