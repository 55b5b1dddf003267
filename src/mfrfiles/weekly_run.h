#pragma once
// processQV: the whole weekly run of the QV, ZR and U.S. Tobacco programmes,
// from the confirmation of the week to the run summary. The questions and
// messages go through the Messages service; the screen shows the summary.
//
// The run's work tables are temporary tables of its own connection to the
// main database: a second workstation's run fills its own and never mixes
// rows with this one, and neither waits for the other. They end with the
// run; the main database's tables of those names are left alone.
//
// While the run and its summary hold the week's file, another workstation
// asking for the same file is told so and writes nothing (OutputClaim).
// Sales of customers no longer in Customer are left out, and named in a
// message before the file is written.
//
// The file goes into place only when the writer has finished: a run that
// fails anywhere writes no file (an earlier file of the week stays as it
// was) and shows no summary; the failure reaches the caller as
// platform::Error whose description names the step that failed.

#include "mfrfiles/programme_run.h"
#include "mfrfiles/run_summary.h"
#include "platform/error.h"
#include "platform/progress.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace mfrfiles {

// Runs one step of a run; a failure comes back as platform::Error with the
// same number and the step named in front of its description ("Writing the
// QV file failed: ...").
template <class F>
auto runStep(std::string_view what, F&& f)
{
    try {
        return f();
    } catch (const platform::Error& e) {
        throw platform::Error(e.number(), std::string(what) + " failed: " + e.description());
    }
}

struct WeeklyRunContext {
    std::filesystem::path mainDbPath;
    std::filesystem::path outputFolder;  // msaOutputPath
    platform::Progress& progress;
    // Shows the run summary dialog modally; returns when it is closed.
    std::function<void(const RunSummary&)> showSummary;
};

// InUse: another workstation is producing the file; nothing was written.
enum class RunOutcome { Cancelled, NoRecords, InUse, Written };

// Runs the week that ends on run.endDate (the start is always six days
// before it) for the programme `code`, with run.qCount, run.overwrite and
// run.strProgram as the screen set them. Zeroes and sets the totals and the
// file names of `run`.
RunOutcome processQV(ProgrammeRun& run, std::string_view code, const WeeklyRunContext& ctx);

// The texts of the run's two messages.
std::string confirmWeekText(std::string_view program, platform::Date start, platform::Date end);
std::string noRecordsText(std::string_view program, platform::Date start, platform::Date end);

}  // namespace mfrfiles
