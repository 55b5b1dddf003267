#pragma once
// The staged sales run of the engine: read the source's file(s), stage the
// lines, check them, ask, post, delete the input files.
//
// A run posts all of its lines or none. Everything read is converted before
// the database is touched; then one transaction adds the three-file
// export's new items and customers, stages the lines in the per-run
// temporary Import_Temp, runs the source's checks and copies the lines into
// Item_Tracking. A refused check, a declined question or any failure rolls
// all of it back. Lines the sales record already holds (same invoice,
// customer, item, date and quantity) are counted and posted again only when
// the user says so. Input files are deleted after the commit.

#include "import/engine/import_port.h"
#include "import/engine/sales_source.h"
#include "platform/value.h"
#include "platform/workbook.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class Database;
}

namespace importengine {

// One staged sales line.
struct SalesLine {
    std::int32_t customer = 0;
    std::int32_t promotion = 0;
    std::int32_t item = 0;
    double quantity = 0;
    platform::DateTime date{};  // with a time of day where the file gives one
    std::int32_t invoice = 0;
    double price = 0;
};

// The fields of one record of the file `fileName` converted: whole numbers,
// the date and the price throw a FieldError (13, or 6 for a number too large)
// naming the file, the record's line and the field when they fail; the
// quantity goes through MyDbl (message and 0).
SalesLine convertSalesLine(SalesFields fields, const std::string& fileName);

struct SalesRunRequest {
    std::filesystem::path mainDbPath;
    std::filesystem::path importFolder;
    SalesSource source;
    std::string weekDate;  // the week-ending box's text, for sources dated by it
    std::filesystem::path dataFolder;  // of the workbook sources and their warnings file
    // Reads a sheet of a workbook (the spreadsheet reader unless replaced).
    std::function<platform::SheetRows(const std::filesystem::path&, const std::string&)> readSheet =
        platform::readSheet;
};

enum class RunOutcome {
    Posted,     // committed, files deleted (unless kept)
    Refused,    // a check refused the file, or another run holds it: nothing posted, files kept
    Cancelled,  // the user said No: nothing posted, files kept
    Failed,     // an error, shown in the error box: nothing posted, files kept
};

struct SalesRunResult {
    RunOutcome outcome = RunOutcome::Failed;
    std::int64_t records = 0;
    double units = 0;
};

SalesRunResult runSalesImport(const SalesRunRequest& request, ImportPort& port);

// The Item_Tracking columns every engine run stages and posts, in order.
const std::vector<std::string>& salesLineColumns();
// Stages the lines into the connection's temporary Import_Temp (created
// anew), for the caller's transaction.
void stageSalesLines(platform::Database& db, const std::vector<SalesLine>& lines);
// Staged lines whose invoice, customer, item, date and quantity the sales
// record already holds.
std::int64_t alreadyPosted(platform::Database& db);
// Copies every staged line into Item_Tracking; returns how many.
std::int64_t postStagedLines(platform::Database& db);

// A run's posting, so that a file posted before (a run stopped after its
// commit, another workstation's run) is not posted again unasked.
// `attempt(postAgain)` is the run's one write transaction: unless postAgain,
// when the sales record already holds some of its lines (alreadyPosted) it
// returns their count without committing; otherwise it commits and returns
// 0. Lines already there are offered again in a question whose default is
// No; on No, "Data was not processed." and false.
bool postOnce(ImportPort& port, std::int64_t records, const std::function<std::int64_t(bool postAgain)>& attempt);
// The same rule with the caller's own question: `askPostAgain(already)` is
// asked between the two attempts, with no transaction open; false when it
// says No (nothing is then written).
bool postOnce(const std::function<std::int64_t(bool postAgain)>& attempt,
              const std::function<bool(std::int64_t already)>& askPostAgain);
// The attempt of a run whose writes are its lines and `alongside` (further
// writes of the same posting, such as stock): staged, checked, posted, all
// in one transaction.
std::int64_t postSalesLines(platform::Database& db, const std::vector<SalesLine>& lines, bool postAgain,
                            const std::function<void()>& alongside = {});

// Texts of the run's messages.
std::string successText(std::int64_t records, double units);
// The end of a run checked in the log box.
std::string processingCompleteText(std::int64_t lines, double quantity);
std::string warningsNotOpenedText(const std::filesystem::path& file);
std::string alreadyPostedText(std::int64_t already, std::int64_t records);

}  // namespace importengine
