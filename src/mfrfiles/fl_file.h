#pragma once
// The weekly Frito Lay pair in the data folder: the customer file
// yyyymmdd.FLC (a CD record per customer, then CT) and the sales file
// yyyymmdd.FLS (an SD record per sales line, then ST). Every record is 170
// characters with its type in the last two columns and the supplier ID,
// zero-filled to 10, in the first ten.

#include "mfrfiles/fl_run.h"

#include <cstdint>

namespace mfrfiles {

// A sales line as the SD record reports it: the quantity in cases (a "U"
// line divided by the item's pack) in whole thousandths, and the amount at
// the line's price in whole cents, each rounded half upward.
struct ReportedLine {
    std::int64_t thousandths = 0;
    std::int64_t cents = 0;
};
ReportedLine reportedLine(double quantity, bool unitLine, double pack, double price);

struct FLTotals {
    std::int64_t customers = 0;
    std::int64_t records = 0;
    std::int64_t cents = 0;  // the sum of the SD amounts
};

RunSummary flSummary(std::string_view program, platform::Date start, platform::Date end, const FLTotals& totals);

const FlProgramme& flProgramme();

// processFrito1: the Frito Lay run from run.startDate to run.endDate as the
// screen holds them, for the programme code ("FL"); run.creationDate is the
// creation date of the sales trailer. Sets strShortFileName (the date, a dot
// and the code: the copy adds "C" and "S"), strFileName (the customer file)
// and strFileName2 (the sales file).
RunOutcome processFrito1(ProgrammeRun& run, std::string_view code, const WeeklyRunContext& ctx);

}  // namespace mfrfiles
