#pragma once
// What the M&M Mars run (processFrito) and the Frito Lay run (processFrito1)
// share: the programme's supplier ID, the work table FLItemTracking and its
// fill, and the run from the question to the summary. Each programme adds
// its own records of the filled table.
//
// The run holds one write transaction of the main database from the
// emptying of FLItemTracking to the last read of it, so another
// workstation's run waits instead of mixing its rows in. Every record is
// formatted before any file is created: a row that a record cannot hold
// (a pack of 0, a phone number with letters, a number too wide for its
// column) is reported naming its customer or item, and no file is left.
// The files go into place only after the transaction is committed.

#include "mfrfiles/programme_run.h"
#include "mfrfiles/run_summary.h"
#include "mfrfiles/weekly_run.h"
#include "platform/database.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mfrfiles {

// The ID_Number of the first Diskette_Programs row of the programme code.
// Error 3021 naming the code when there is none.
platform::Value supplierIdNumber(platform::Database& db, std::string_view code);

struct FlFill {
    std::string code;  // Inventory.Project_Identifier of the programme's items
    platform::Date startDate{};
    platform::Date endDate{};  // both days included
    bool withPrice = false;    // the Frito Lay fill keeps each line's price
};

// Empties FLItemTracking and fills it with the programme's sales lines of
// the range whose item and customer exist, each taken once per row of its
// invoice in Invoices_Updated (once when there is none), by customer number
// and invoice date. Returns the number of rows.
std::int64_t fillFLItemTracking(platform::Database& db, const FlFill& fill);

// A file of the run, formatted in full before it is written.
struct PendingFile {
    std::filesystem::path target;
    std::vector<std::string> lines;
};

struct FlOutput {
    std::vector<PendingFile> files;
    RunSummary summary;
};

struct FlComposeInput {
    platform::Database& db;  // FLItemTracking filled, inside the run's transaction
    ProgrammeRun& run;
    std::string_view code;
    const std::string& supplierId;      // as the records show it
    const std::filesystem::path& folder;  // the data folder
};

// One programme's part of the run.
struct FlProgramme {
    // M&M Mars: the week is the ending date and the six days before it;
    // Frito Lay: both dates as the screen holds them.
    bool weekFromEndDate = true;
    bool withPrice = false;
    const char* writingStatus = "";
    // The supplier ID as the records and the question show it.
    std::string (*supplierId)(const platform::Value& idNumber) = nullptr;
    // The files and the summary of the filled work table; sets the file
    // names of the run.
    FlOutput (*compose)(const FlComposeInput& input) = nullptr;
};

// The run of one programme: ctx.outputFolder is the data folder.
RunOutcome runFlProgramme(ProgrammeRun& run, std::string_view code, const WeeklyRunContext& ctx,
                          const FlProgramme& programme);

// The question before the run: the week's question with the supplier ID.
std::string confirmSupplierWeekText(std::string_view program, platform::Date start, platform::Date end,
                                    std::string_view supplierId);

}  // namespace mfrfiles
