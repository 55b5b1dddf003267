/*
 * Runs one sales import and reports its outcome. First it reads and converts all input: either a
 * workbook sheet, or fixed-layout files, optionally with item and customer master files. A
 * line-checking source then reviews its problems with the user. The post then goes through
 * postOnce, whose attempt is attemptPosting: it stages the lines into Import_Temp, applies the
 * source's staged checks and copies them into Item_Tracking in one transaction. The returned
 * Attempt tells runSalesImport why a post stopped, and runSalesImport turns that into a message
 * and a RunOutcome. Input files are deleted only on the posted path, after the commit.
 */
#include "import/engine/sales_run.h"

#include "import/engine/checked_sales.h"
#include "import/engine/field_cut.h"
#include "import/engine/import_files.h"
#include "import/engine/new_masters.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/table_writes.h"
#include "schema/catalog.h"
#include "schema/create.h"

#include <algorithm>
#include <optional>

namespace importengine {

namespace fs = std::filesystem;
using platform::Database;

namespace {

// The staging table's name; the SQL texts below spell it out literally, so they must change with
// it.
constexpr const char* kImportTemp = "Import_Temp";

// A linear search of the source's check list: a duplicate entry changes nothing, and an empty list
// turns off every staged check.
bool has(const SalesSource& source, StagedCheck check)
{
    return std::find(source.checks.begin(), source.checks.end(), check) != source.checks.end();
}

// Separates with ", " and prefixes each name, e.g. {"A","B"} with prefix "t." gives "t.A, t.B"; an
// empty vector gives "".
std::string joined(const std::vector<std::string>& names, std::string_view prefix = {})
{
    std::string s;
    for (const auto& n : names)
        s += (s.empty() ? "" : ", ") + std::string(prefix) + n;
    return s;
}

// What was read from the input files, converted, before anything is written.
struct RunInput {
    std::vector<fs::path> files;  // deleted after the commit
    std::vector<NewItem> items;
    std::vector<NewCustomer> customers;
    std::vector<SalesLine> lines;
    // The sum of the converted quantities, reported in the completion message.
    double units = 0;
    Problems problems;  // of a source with line rules
    std::int64_t sheetRows = 0;  // of a workbook source, headings not counted
};

RunInput readInput(const SalesRunRequest& request, Database& db, ImportPort& port)
{
    const SalesSource& source = request.source;
    RunInput in;
    if (source.sheet) {
        const SheetSpec& sheet = *source.sheet;
        const platform::SheetRows rows =
            request.readSheet(platform::resolveFile(request.dataFolder, sheet.workbook), sheet.sheet);
        // A named heading overrides the configured position; the found column is turned into the
        // 1-based numbering cell() expects by adding one.
        const auto column = [&](int position, const std::string& heading) {
            if (heading.empty())
                return position;
            return static_cast<int>(platform::headingColumn(rows, heading, sheet.sheet)) + 1;
        };
        const int customerColumn = column(sheet.customer, sheet.customerHeading);
        const int itemColumn = column(sheet.item, sheet.itemHeading);
        const int quantityColumn = column(sheet.quantity, sheet.quantityHeading);
        const bool customerRows = source.lineRules->customerRows;
        std::vector<SalesFields> fields;
        std::string customerOfRows;
        // Row 0 holds the headings and is skipped.
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const auto cell = [&](int at) {
                const auto c = static_cast<std::size_t>(at - 1);
                // Column 0 (unset) or a column past the row's width gives "", so an unset
                // description or date column yields an empty field.
                return at > 0 && c < rows[r].size() ? rows[r][c] : std::string();
            };
            SalesFields f;
            f.lineNumber = static_cast<int>(r) + 1;  // the sheet's row, the headings in row 1
            f.customer = cell(customerColumn);
            if (customerRows) {
                // A row whose customer cell has any non-blank character is a customer row and
                // names the customer for the rows below it; rows above the first customer row get
                // "".
                if (f.customer.find_first_not_of(' ') != std::string::npos) {
                    customerOfRows = f.customer;
                    f.customerRow = true;
                    fields.push_back(std::move(f));
                    continue;
                }
                f.customer = customerOfRows;
            }
            f.item = cell(itemColumn);
            f.quantity = cell(quantityColumn);
            // Date column 0 means the line is dated by the week-ending box's text.
            f.date = sheet.date ? cell(sheet.date) : request.weekDate;
            f.description = cell(sheet.description);
            fields.push_back(std::move(f));
        }
        // Counts customer rows as well as line rows, so it is 0 only when the sheet has nothing
        // below its headings.
        in.sheetRows = static_cast<std::int64_t>(fields.size());
        CheckedLines checked =
            checkSalesFields(std::move(fields), *source.lineRules, Masters::load(db), port, sheet.workbook);
        in.lines = std::move(checked.lines);
        in.units = checked.units;
        in.problems = std::move(checked.problems);
        return in;
    }
    // Every file is found before any is read: a missing one is error 53.
    const fs::path salesFile = importFile(request.importFolder, source.fileName);
    fs::path itemsFile, customersFile;
    if (source.withMasters) {
        itemsFile = importFile(request.importFolder, "inv.ust");
        customersFile = importFile(request.importFolder, "cust.ust");
        in.items = readNewItems(readImportLines(itemsFile), platform::pathToUtf8(itemsFile.filename()), port);
        in.customers =
            readNewCustomers(readImportLines(customersFile), platform::pathToUtf8(customersFile.filename()), port);
        // The master files head the delete list; the sales file is appended after them.
        in.files = {itemsFile, customersFile};
    }
    std::vector<int> numbers;
    // numbers receives each record's line in the file, parallel to records, so messages can name
    // the file's own line.
    const auto records = recordLines(readImportLines(salesFile), source.layout.framing, &numbers);
    // keepFile keeps only the sales file; the master files are still deleted after a posted run.
    if (!source.keepFile)
        in.files.push_back(salesFile);
    if (source.lineRules) {
        CheckedLines checked = readCheckedLines(records, source.layout, *source.lineRules, Masters::load(db),
                                                request.weekDate, port, numbers);
        in.lines = std::move(checked.lines);
        in.units = checked.units;
        in.problems = std::move(checked.problems);
        return in;
    }
    in.lines.reserve(records.size());
    const std::string fileName = platform::pathToUtf8(salesFile.filename());
    std::int64_t done = 0;
    // done counts empty records too, so it stays the index into numbers and the progress total
    // matches records.size().
    for (const auto& record : records) {
        ++done;
        if (record.empty())
            continue;
        SalesFields fields = cutSalesLine(record, source.layout, request.weekDate);
        fields.lineNumber = numbers[static_cast<std::size_t>(done - 1)];
        port.status("Item Tracking: " + fields.item);
        in.lines.push_back(convertSalesLine(std::move(fields), fileName));
        in.units += in.lines.back().quantity;
        // Progress is reported every 4096 records, and once more at the end with the final count.
        if (done % 4096 == 0)
            port.step(done, static_cast<std::int64_t>(records.size()));
    }
    port.step(done, static_cast<std::int64_t>(records.size()));
    return in;
}

// On Posted the value is 0; on the other results it is the first unknown customer or item number,
// or the count of lines already posted.
struct Attempt {
    enum Result { Posted, UnknownCustomer, UnknownItem, AlreadyThere } result = Posted;
    std::int64_t value = 0;  // the customer, the item, or the lines already there
};

// One transaction: all of the run's writes, kept only when posted.
Attempt attemptPosting(Database& db, const SalesSource& source, const RunInput& in, bool postAgain)
{
    // Every early return below leaves without commit, so the masters and staged lines added so far
    // are rolled back.
    platform::Transaction tx(db);
    if (source.withMasters) {
        addNewItems(db, in.items);
        addNewCustomers(db, in.customers);
    }
    stageSalesLines(db, in.lines);
    // A master row without its name (or description) counts as missing.
    if (has(source, StagedCheck::CustomerKnown)) {
        // The LEFT JOIN yields a NULL name both for a missing customer and for one without a name;
        // ordering by rowid reports the first such line in file order.
        const auto row = db.queryFirst("SELECT t.C_Number FROM Import_Temp t LEFT JOIN Customer c ON c.C_Number = "
                                       "t.C_Number WHERE c.C_Name IS NULL ORDER BY t.rowid LIMIT 1");
        if (row)
            return {Attempt::UnknownCustomer, (*row)["C_Number"].toInt64()};
    }
    if (has(source, StagedCheck::ItemKnown)) {
        const auto row = db.queryFirst("SELECT t.Item_Number FROM Import_Temp t LEFT JOIN Inventory i ON "
                                       "i.Item_Number = t.Item_Number WHERE i.Description IS NULL ORDER BY t.rowid "
                                       "LIMIT 1");
        if (row)
            return {Attempt::UnknownItem, (*row)["Item_Number"].toInt64()};
    }
    // On the second attempt, after the user agreed to post again, the duplicate check is skipped.
    if (has(source, StagedCheck::NotAlreadyPosted) && !postAgain) {
        if (const std::int64_t already = alreadyPosted(db))
            return {Attempt::AlreadyThere, already};
    }
    postStagedLines(db);
    tx.commit();
    return {};
}

// The review of a line-checking source's problems before anything is
// posted. True to go on.
bool reviewProblems(const SalesRunRequest& request, const RunInput& in, ImportPort& port, RunOutcome& stopped)
{
    // Only called for sources with lineRules, which it dereferences.
    const LineRules& rules = *request.source.lineRules;
    if (!rules.checkedWarningsFile.empty()) {
        // A copy, so "End of Warnings" is written to the file without being added to the problems
        // shown later.
        auto lines = in.problems.lines;
        lines.push_back("End of Warnings");
        writeWarningsFile(platform::resolveFile(request.dataFolder, rules.checkedWarningsFile), lines);
    }
    if (rules.emptySheetStops && in.sheetRows == 0) {
        port.message("No Records To Process", "Data Import");
        stopped = RunOutcome::Refused;
        return false;
    }
    // Without a warnings file the check log's question decides; declining is Refused when errors
    // were found, Cancelled when there were only warnings.
    if (rules.warningsFile.empty()) {
        const std::string date =
            rules.dateUnderQuestion ? "Date: " + platform::dates::mdyyyy(dateOf(request.weekDate)) : std::string();
        if (confirmChecked(port, in.problems, date, rules.ask))
            return true;
        stopped = in.problems.errors != 0 ? RunOutcome::Refused : RunOutcome::Cancelled;
        return false;
    }
    // Unlike the checked warnings file, this one is written to the import folder.
    writeWarningsFile(platform::resolveFile(request.importFolder, rules.warningsFile), in.problems.lines);
    // Only warnings are counted here: with none, the run goes on without a question.
    if (in.problems.warnings == 0)
        return true;
    // The totals name the blank and zero items, counted only where they are no warning.
    offerWarnings(port, in.problems, rules.zeroItemIsBlank);
    if (port.question("OK to Process Data (Ignore Warnings) ?", "Warnings Encountered"))
        return true;
    port.message("Data was not processed.", "Operation Cancelled");
    stopped = RunOutcome::Cancelled;
    return false;
}

}  // namespace

std::string warningsNotOpenedText(const std::filesystem::path& file)
{
    return "The warnings file " + platform::pathToUtf8(file) + " could not be opened for viewing.";
}

std::string processingCompleteText(std::int64_t lines, double quantity)
{
    return "Processing complete.\r\n\r\nTotal line items: " + std::to_string(lines) +
           "\r\nTotal Quantity Sold: " + platform::numbers::toText(quantity);
}

// Fields convert in the order customer, promotion, item, quantity, date, invoice, price, so a bad
// quantity is already reported before a later field throws.
SalesLine convertSalesLine(SalesFields f, const std::string& fileName)
{
    const FieldReader read({fileName, f.lineNumber});
    SalesLine l;
    l.customer = read.wholeNumber("customer", f.customer);
    l.promotion = read.wholeNumber("promotion", f.promotion);
    l.item = read.wholeNumber("item", f.item);
    l.quantity = MyDbl(f.quantity, f.item);
    l.date = read.dateOf("date", f.date);
    l.invoice = read.wholeNumber("invoice", f.invoice);
    l.price = read.number("price", f.price);
    return l;
}

const std::vector<std::string>& salesLineColumns()
{
    // The order matches the tuple stageSalesLines inserts and both column lists of
    // postStagedLines.
    static const std::vector<std::string> columns{"C_Number",         "Promo_Number", "Item_Number",
                                                  "Quantity_Shipped", "Quantity_Ordered", "Invoice_Date",
                                                  "Invoice_Number",   "Price"};
    return columns;
}

void stageSalesLines(Database& db, const std::vector<SalesLine>& lines)
{
    schema::createTemporaryTable(db, schema::catalog().table(schema::DatabaseKind::Main, kImportTemp));
    platform::RowInserter staged(db, kImportTemp, salesLineColumns());
    for (const auto& l : lines)
        staged.insert({l.customer, l.promotion, l.item, l.quantity, l.quantity, l.date, l.invoice, l.price});
}

std::int64_t alreadyPosted(Database& db)
{
    // Counts staged lines, not Item_Tracking rows: the same line twice in one file counts twice if
    // it is posted. Promotion and price are not compared.
    return db
        .scalar("SELECT COUNT(*) FROM Import_Temp t WHERE EXISTS (SELECT 1 FROM Item_Tracking i WHERE "
                "i.Item_Number = t.Item_Number AND i.Invoice_Date = t.Invoice_Date AND i.C_Number = t.C_Number "
                "AND i.Invoice_Number = t.Invoice_Number AND i.Quantity_Shipped = t.Quantity_Shipped)")
        .toInt64();
}

std::int64_t postStagedLines(Database& db)
{
    const auto& columns = salesLineColumns();
    // The same column list on both sides keeps the SELECT aligned with the INSERT; ORDER BY rowid
    // posts in file order.
    return db.exec("INSERT INTO Item_Tracking (" + joined(columns) + ") SELECT " + joined(columns) +
                   " FROM Import_Temp ORDER BY rowid");
}

bool postOnce(const std::function<std::int64_t(bool postAgain)>& attempt,
              const std::function<bool(std::int64_t already)>& askPostAgain)
{
    // A 0 means the attempt needed no question: it committed, or (as in runSalesImport) stopped
    // for another reason it records itself.
    const std::int64_t already = attempt(false);
    if (already == 0)
        return true;
    if (!askPostAgain(already))
        return false;
    // The second attempt's result is ignored; with postAgain the duplicate check no longer returns
    // a count.
    attempt(true);
    return true;
}

bool postOnce(ImportPort& port, std::int64_t records, const std::function<std::int64_t(bool postAgain)>& attempt)
{
    return postOnce(attempt, [&](std::int64_t already) {
        // The false argument makes No the question's default.
        if (port.question(alreadyPostedText(already, records), "Already Imported", false))
            return true;
        port.message("Data was not processed.", "Operation Cancelled");
        return false;
    });
}

std::int64_t postSalesLines(Database& db, const std::vector<SalesLine>& lines, bool postAgain,
                            const std::function<void()>& alongside)
{
    // One transaction covers staging, the duplicate check, the posting and `alongside`; returning
    // the count leaves it uncommitted.
    platform::Transaction tx(db);
    stageSalesLines(db, lines);
    if (!postAgain) {
        if (const std::int64_t already = alreadyPosted(db))
            return already;
    }
    postStagedLines(db);
    // Runs after the lines are copied and before the commit, so its writes are kept or dropped
    // together with them.
    if (alongside)
        alongside();
    tx.commit();
    return 0;
}

std::string successText(std::int64_t records, double units)
{
    return "The import was successful.  " + std::to_string(records) +
           " records were created. Total units sold: " + platform::numbers::toText(units);
}

std::string alreadyPostedText(std::int64_t already, std::int64_t records)
{
    return std::to_string(already) + " of the " + std::to_string(records) +
           " sales lines of this file are already in the sales record (same invoice, customer, item, date and "
           "quantity).  The file may have been imported before.\r\n\r\nPost these lines again ?";
}

SalesRunResult runSalesImport(const SalesRunRequest& request, ImportPort& port)
{
    SalesRunResult result;
    const auto& rules = request.source.lineRules;
    // Only checked file sources that review in the check log test the file first; a missing file
    // returns the default result: Failed, 0 records.
    const bool namesMissingFile = rules && !request.source.sheet && rules->warningsFile.empty();
    if (namesMissingFile && !importFileThere(request.importFolder, request.source.fileName, port))
        return result;
    // Sources with described errors report a failure by its description; all others use the
    // engine's error box.
    const auto runAndReport = rules && rules->describedErrors ? runWithDescribedError : runWithErrorBox;
    const bool ran = runAndReport(port, [&] {
        Database db(request.mainDbPath);
        // The claim lives until the lambda returns, so it covers reading, posting and deletion;
        // sources without claimFile never construct one.
        std::optional<InputClaim> claim;
        if (request.source.claimFile) {
            claim.emplace(importFile(request.importFolder, request.source.fileName), port);
            if (claim->taken()) {
                result.outcome = RunOutcome::Refused;
                return;
            }
        }
        const RunInput in = readInput(request, db, port);
        // Counts the converted lines before posting, so a refused or cancelled result still
        // reports them.
        result.records = static_cast<std::int64_t>(in.lines.size());
        result.units = in.units;
        // reviewProblems sets the outcome itself when it stops the run.
        if (request.source.lineRules && !reviewProblems(request, in, port, result.outcome))
            return;
        // Runs for every source; a source without line rules has no problems to show.
        showBoxes(port, in.problems);
        if (rules && !rules->postingStatus.empty())
            port.status(rules->postingStatus);

        // Remains Posted unless a staged check refused the lines; the attempt lambda sets it.
        Attempt stopped;  // a check that refused the lines
        // Only AlreadyThere goes back to postOnce as a count, so it alone triggers the question; a
        // refusal returns 0 and is read from `stopped` afterwards.
        const bool posted = postOnce(port, result.records, [&](bool postAgain) -> std::int64_t {
            const Attempt a = attemptPosting(db, request.source, in, postAgain);
            if (a.result == Attempt::AlreadyThere)
                return a.value;
            stopped = a;
            return 0;
        });
        if (!posted) {
            result.outcome = RunOutcome::Cancelled;
            return;
        }
        // The refusing attempt has already rolled back, so nothing of this run is in the database.
        if (stopped.result == Attempt::UnknownCustomer) {
            port.message("Customer Number: " + std::to_string(stopped.value) + " not found.  Please correct and Re-run.",
                         "Invalid Customer Number");
            result.outcome = RunOutcome::Refused;
            return;
        }
        if (stopped.result == Attempt::UnknownItem) {
            port.message("Item Number: " + std::to_string(stopped.value) + " not found.  Please correct and Re-run.",
                         "Invalid Item Number");
            result.outcome = RunOutcome::Refused;
            return;
        }
        result.outcome = RunOutcome::Posted;
        // Sources without line rules take Standard and end in successText; checked sources
        // reviewed in the check log get processingCompleteText instead.
        const auto completion = rules ? rules->completion : LineRules::Completion::Standard;
        if (completion == LineRules::Completion::SalesProcessing)
            port.message("Sales Processing complete.", "Sales Import");
        else if (completion == LineRules::Completion::TotalQty)
            port.message("Processing complete.  Total line items: " + std::to_string(result.records) +
                             "  Total Qty: " + platform::numbers::toText(result.units),
                         "Data Import");
        else if (request.source.lineRules && request.source.lineRules->warningsFile.empty())
            port.message(processingCompleteText(result.records, result.units), "Data Import Complete");
        else
            port.message(successText(result.records, result.units), "Import Successful");
        // Files are deleted only here, after the commit and the completion message.
        deleteProcessedFiles(in.files, port);
    });
    // A reported failure overrides any outcome set before it.
    if (!ran)
        result.outcome = RunOutcome::Failed;
    // The warnings are opened for reading once the run is over, whatever it
    // decided; a viewer that fails is told apart from the run's result.
    if (ran && rules && !rules->checkedWarningsFile.empty() && rules->viewCheckedWarnings) {
        // Resolved against the data folder, where reviewProblems wrote it.
        const fs::path file = platform::resolveFile(request.dataFolder, rules->checkedWarningsFile);
        if (!port.openFile(file))
            port.message(warningsNotOpenedText(file), "Warnings");
    }
    return result;
}

}  // namespace importengine
