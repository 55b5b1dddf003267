#pragma once
// processQV: the whole weekly run of the QV, ZR and U.S. Tobacco programmes,
// from the confirmation of the week to the run summary. The questions and
// messages go through the Messages service; the screen shows the summary.
//
// The run holds one write transaction of the main database from the
// emptying of the work tables to the writer's last read, so a second
// workstation's run waits for it (up to the busy timeout, then fails with
// the database's error) instead of mixing its rows into these tables. The
// file goes into place only after that transaction is committed: a run that
// fails anywhere leaves the work tables as they were, writes no file and
// shows no summary; the failure reaches the caller as platform::Error whose
// description names the step that failed.

#include "mfrfiles/programme_run.h"
#include "mfrfiles/run_summary.h"
#include "platform/progress.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace mfrfiles {

struct WeeklyRunContext {
    std::filesystem::path mainDbPath;
    std::filesystem::path outputFolder;  // msaOutputPath
    platform::Progress& progress;
    // Shows the run summary dialog modally; returns when it is closed.
    std::function<void(const RunSummary&)> showSummary;
};

enum class RunOutcome { Cancelled, NoRecords, Written };

// Runs the week that ends on run.endDate (the start is always six days
// before it) for the programme `code`, with run.qCount, run.overwrite and
// run.strProgram as the screen set them. Zeroes and sets the totals and the
// file names of `run`.
RunOutcome processQV(ProgrammeRun& run, std::string_view code, const WeeklyRunContext& ctx);

// The texts of the run's two messages.
std::string confirmWeekText(std::string_view program, platform::Date start, platform::Date end);
std::string noRecordsText(std::string_view program, platform::Date start, platform::Date end);

}  // namespace mfrfiles
