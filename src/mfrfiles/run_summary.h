#pragma once
// The texts of the run summary dialog: its heading, its six summary lines by
// programme, and the printed summary.

#include "mfrfiles/programme_run.h"
#include "platform/value.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mfrfiles {

// The workstation's long date, fixed to the US form: "Friday, April 5, 2013".
std::string longDate(platform::Date d);
// Two decimals without thousands separators, halves away from zero:
// "12.50", "-3.00"; with dollars: "$12.50", "-$3.00".
std::string format0_00(double value);
std::string formatDollars(double value);

inline constexpr std::size_t kSummaryLines = 6;

struct RunSummary {
    // programme + " data summary for:  " + CR CR + start + " thru " + end
    std::string heading;
    // A line left unset keeps the dialog's initial text.
    std::array<std::optional<std::string>, kSummaryLines> lines;
    std::array<bool, kSummaryLines> hidden{};
};

std::string summaryHeading(std::string_view programme, platform::Date start, platform::Date end);
// The summary of a QV, ZR or U.S. Tobacco run of `code`.
RunSummary weeklySummary(std::string_view code, const ProgrammeRun& run);

// The initial texts of the dialog's lines: empty, and "..." on the last.
std::array<std::string, kSummaryLines> initialSummaryLines();

// The printed summary: the heading, the six lines (hidden ones too) with
// their spacing, the run date and the run time.
std::vector<std::string> summaryPrintLines(std::string_view heading,
                                           const std::array<std::string, kSummaryLines>& lines,
                                           const platform::DateTime& now);

}  // namespace mfrfiles
