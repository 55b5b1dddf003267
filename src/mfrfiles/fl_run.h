#pragma once
// What the M&M Mars run (processFrito) and the Frito Lay run (processFrito1)
// share: the programme's supplier ID, the work table FLItemTracking and its
// fill, and the run from the question to the summary. Each programme adds
// its own records of the filled table.
//
// FLItemTracking is the run's own temporary table (a table of its
// connection, shadowing the main database's of that name): the run only
// reads the main database, so other workstations go on reading and writing
// it, and a second run fills a table of its own. Every record is formatted
// before any file is created: the rows that a record cannot hold (a pack
// of 0, a phone number with letters, a number too wide for its column) are
// all named in one message, and no file is left. The files of the run are
// put in place together, or none of them.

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
// Error 3021 naming the code when there is none; 3314 naming the row when
// its ID is empty (the records would begin with nothing, or with zeros).
platform::Value supplierIdNumber(platform::Database& db, std::string_view code);
std::string supplierIdMissingText(std::string_view description, std::string_view code);

// FLItemTracking as an empty temporary table of the connection `db`.
void createFLItemTracking(platform::Database& db);

struct FlFill {
    std::string code;  // Inventory.Project_Identifier of the programme's items
    platform::Date startDate{};
    platform::Date endDate{};  // both days included
    bool withPrice = false;    // the Frito Lay fill keeps each line's price
};

// Empties FLItemTracking (createFLItemTracking's) and fills it with the programme's sales lines of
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
