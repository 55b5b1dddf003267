#pragma once
// The weekly M&M Mars file, yyyymmdd.MM in the data folder: one detail
// record per sales line of the week, led by the supplier ID as stored, and a
// trailer with the counts and totals. Dates are yymmdd throughout.

#include "mfrfiles/fl_run.h"

#include <cstdint>

namespace mfrfiles {

// The counts and totals of an M&M Mars file. The case and unit totals add
// up the whole numbers the detail records carry, so the trailer always
// agrees with the details.
struct MMTotals {
    std::int64_t customers = 0;
    std::int64_t invoices = 0;
    std::int64_t records = 0;
    std::int64_t cases = 0;
    std::int64_t units = 0;
};

RunSummary mmSummary(std::string_view program, platform::Date start, platform::Date end, const MMTotals& totals);

const FlProgramme& mmProgramme();

// processFrito: the M&M Mars run of the week that ends on run.endDate, for
// the programme code ("MM"); run.strProgram names it in the messages and the
// summary. Sets startDate, strShortFileName and strFileName; the totals of
// the run state stay as they are.
RunOutcome processFrito(ProgrammeRun& run, std::string_view code, const WeeklyRunContext& ctx);

}  // namespace mfrfiles
