/*
 * Imports Quessel invoices from two fixed-column files. createInvoiceMasterQuessel rebuilds the
 * invoice_master table from invoice_master.csv. verifyQuessel checks each line of
 * invoice_detail.csv against the items, that table's headers and the customers, then asks and
 * posts through postOnce. A detail line takes its customer and date from invoice_master, so the
 * master must be built first. quesselOnHandLayout describes the stock file with the same line
 * framing and the shared client stock rules.
 */
#include "import/clients/quessel_invoices.h"

#include "import/clients/comma_sources.h"
#include "import/engine/field_cut.h"
#include "import/engine/import_files.h"
#include "import/engine/layout.h"
#include "import/engine/line_checks.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/table_writes.h"
#include "shell/format_routines.h"
#include "shell/trim.h"

#include <cmath>
#include <unordered_map>

namespace importclients {

namespace fs = std::filesystem;
using importengine::ImportPort;
using importengine::Problems;
using platform::Database;

namespace {

constexpr const char* kMasterFile = "invoice_master.csv";
constexpr const char* kDetailFile = "invoice_detail.csv";
constexpr const char* kMasterTable = "invoice_master";

importengine::Framing countingLines()
{
    importengine::Framing f;
    f.numericLead = 10;
    return f;
}

// The cut columns lose their outer blanks.
std::string cut(const importengine::RecordText& record, int start, int width)
{
    return std::string(shell::trimBlanks(record.columns(start, width)));
}

// The table comes from the options screen's tool; without it nothing can run.
bool masterTableThere(Database& db, ImportPort& port)
{
    // Both the build and the verification stop here when the table is absent.
    if (db.hasTable(kMasterTable))
        return true;
    port.message("The table invoice_master is missing from the main database.  Create it with \"Create Invoice "
                 "Master Table\" on the Options screen, then run the import again.",
                 "Invoice Master");
    return false;
}

struct InvoiceHeader {
    std::int32_t customer = 0;
    platform::Date date{};
};

// The first header of each invoice number, as the lookups take it.
std::unordered_map<std::int32_t, InvoiceHeader> invoiceHeaders(Database& db)
{
    std::unordered_map<std::int32_t, InvoiceHeader> headers;
    // Rows are read in insertion order and emplace never overwrites, so a repeated invoice number
    // keeps its first row; rows without an invoice or date are skipped, and a null customer
    // becomes 0.
    for (const auto& r :
         db.query("SELECT Invoice_Number, C_Number, Invoice_Date FROM invoice_master ORDER BY rowid")) {
        if (r.at(0).isNull() || r.at(2).isNull())
            continue;
        headers.emplace(r.at(0).toInt32(), InvoiceHeader{r.at(1).isNull() ? 0 : r.at(1).toInt32(), r.at(2).toDateTime().date});
    }
    return headers;
}

// An invoice column matches only as a whole number of 32 bits.
std::optional<std::int32_t> invoiceKey(const std::string& text)
{
    // "12" and "12.0" give 12; "12.5", a text that is no number, and anything beyond the 32-bit
    // range give no key.
    const auto v = platform::numbers::parse(text);
    if (!v || *v != std::floor(*v) || *v < INT32_MIN || *v > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

// What the posting tells of a line: a log line or a box, in line order.
struct Told {
    std::string text, title;  // no title: a log line
};

struct DetailCheck {
    std::vector<importengine::SalesLine> lines;
    Problems problems;
    std::vector<Told> posting;
    double units = 0;
};

// Each record's fields are taken by column; an item that reads as 0 gets no item, invoice or
// customer lookup here.
DetailCheck checkDetail(const std::vector<std::string>& records, const std::vector<int>& numbers, Database& db,
                        bool ignoreItemWarnings, ImportPort& port)
{
    const auto masters = importengine::Masters::load(db);
    const auto headers = invoiceHeaders(db);
    DetailCheck out;
    Problems& p = out.problems;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const importengine::RecordText record(records[i]);
        const importengine::FieldReader read({kDetailFile, numbers[i]});
        const std::string invoice = cut(record, 13, 10);
        const std::string itemText = cut(record, 25, 6);
        const std::string description = importengine::GetData(cut(record, 37, 40), 1, 25);
        const std::string quantity = cut(record, 78, 12);
        const std::string amount = cut(record, 93, 15);
        port.status("Transaction " + invoice);
        const std::int32_t item = read.wholeNumber("item", itemText);

        bool good = item != 0;
        std::optional<InvoiceHeader> header;
        // With ignoreItemWarnings the item not found stays off both the problems' text and the
        // posting's log.
        if (good && !masters.itemByNumber(item)) {
            good = false;
            const std::string text =
                "Warning: Item Number " + itemText + " " + description + " not found  QTY = " + quantity;
            if (ignoreItemWarnings) {
                p.quietWarning();
            } else {
                p.warning(text);
                out.posting.push_back({text, {}});
            }
        } else if (good) {
            // The invoice header and its customer are looked up only for a line whose item was
            // found.
            const auto key = invoiceKey(invoice);
            const auto h = key ? headers.find(*key) : headers.end();
            if (h == headers.end()) {
                good = false;
                p.error("ERROR: Invoice Master " + invoice + " not found");
                out.posting.push_back({p.lines.back(), {}});
            } else if (!masters.customerByNumber(h->second.customer)) {
                good = false;
                p.error("ERROR: Customer " + std::to_string(h->second.customer) + " not found");
                out.posting.push_back({p.lines.back(), {}});
            } else {
                header = h->second;
            }
        }
        // The quantity is checked even on a line already rejected, so a bad quantity still gets
        // its warning and box.
        const auto q = platform::numbers::parse(quantity);
        if (!q) {
            good = false;
            p.warning("Warning: Non-numeric qty will not be processed  Item: " + itemText + "  Qty: " + quantity);
            out.posting.push_back({"Warning: Non-numeric qty will not be processed.  Item: " + itemText +
                                       "  Qty: " + quantity,
                                   "INVALID QUANTITY"});
        }
        if (!good)
            continue;
        // A non-numeric amount posts as 0 without a message.
        const double lineAmount = platform::numbers::parse(amount).value_or(0);
        importengine::SalesLine line;
        line.customer = header->customer;
        line.item = item;
        line.quantity = *q;
        line.date = header->date;
        // A header was found only through a key, so invoiceKey yields a value here.
        line.invoice = *invoiceKey(invoice);
        // The price is always positive while the quantity keeps its sign: amount -25 over quantity
        // 4 gives price 6.25; a zero quantity gives 0.
        line.price = *q == 0 ? 0 : shell::Round2(std::abs(lineAmount / *q));
        out.lines.push_back(line);
        out.units += line.quantity;
    }
    return out;
}

// The question after the check. Lines with errors are never posted, but a
// check that found them does not say the data was verified.
bool confirmDetail(const Problems& p, ImportPort& port)
{
    return importengine::askToProcess(port, p.warnings + p.errors,
                                      "Data Import Warnings: " + std::to_string(p.warnings) + " / " +
                                          std::to_string(p.errors));
}

}  // namespace

MasterBuild createInvoiceMasterQuessel(const QuesselRequest& request, ImportPort& port)
{
    // Stays Failed when the table is missing or the body fails.
    MasterBuild outcome = MasterBuild::Failed;
    importengine::runWithDescribedError(port, [&] {
        Database db(request.mainDbPath);
        if (!masterTableThere(db, port))
            return;
        // A missing master file empties the table, so no earlier headers remain to be matched.
        if (!importengine::importFileThere(request.importFolder, kMasterFile, port)) {
            db.exec("DELETE FROM invoice_master");
            outcome = MasterBuild::FileMissing;
            return;
        }
        port.startLog("Processing occurring ...");
        struct Header {
            std::int32_t invoice, customer;
            platform::Date date;
        };
        // Every row is read before the transaction opens, so the delete and the inserts go
        // together in one commit.
        std::vector<Header> rows;
        const auto lines = importengine::readImportLines(importengine::importFile(request.importFolder, kMasterFile));
        std::vector<int> numbers;
        const auto records = importengine::recordLines(lines, countingLines(), &numbers);
        for (std::size_t i = 0; i < records.size(); ++i) {
            const importengine::RecordText record(records[i]);
            const importengine::FieldReader read({kMasterFile, numbers[i]});
            const std::string invoice = cut(record, 1, 10);
            // The date columns are passed on untrimmed.
            const std::string date = record.columns(46, 10);
            port.status("Invoice Master " + invoice + " " + date);
            rows.push_back({read.wholeNumber("invoice", invoice), read.wholeNumber("customer", record.columns(13, 6)),
                            read.dateOf("date", date)});
        }
        platform::Transaction tx(db);
        db.exec("DELETE FROM invoice_master");
        platform::RowInserter insert(db, kMasterTable, {"Invoice_Number", "C_Number", "Invoice_Date"});
        for (const auto& r : rows)
            insert.insert({r.invoice, r.customer, r.date});
        tx.commit();
        outcome = MasterBuild::Built;
    });
    return outcome;
}

importengine::SalesRunResult verifyQuessel(const QuesselRequest& request, bool masterFileFound, ImportPort& port)
{
    importengine::SalesRunResult result;
    if (!importengine::importFileThere(request.importFolder, kDetailFile, port))
        return result;
    const bool ran = importengine::runWithDescribedError(port, [&] {
        Database db(request.mainDbPath);
        if (!masterTableThere(db, port))
            return;
        const fs::path file = importengine::importFile(request.importFolder, kDetailFile);
        const importengine::InputClaim claim(file, port);
        if (claim.taken()) {
            result.outcome = importengine::RunOutcome::Refused;
            return;
        }
        std::vector<int> numbers;
        const auto records = importengine::recordLines(importengine::readImportLines(file), countingLines(), &numbers);
        const DetailCheck check = checkDetail(records, numbers, db, request.ignoreItemWarnings, port);
        port.startLog("VALIDATION: Processing occurring ...");
        for (const auto& l : check.problems.lines)
            port.log(l);
        if (!confirmDetail(check.problems, port)) {
            result.outcome = importengine::RunOutcome::Cancelled;
            return;
        }
        port.startLog("ADD SALES RECORDS: Processing occurring ...");
        // Entries with a title become boxes, the others log lines, in line order.
        for (const auto& t : check.posting) {
            if (t.title.empty())
                port.log(t.text);
            else
                port.message(t.text, t.title);
        }
        // A file posted before (a run stopped after its commit) is posted
        // again only when the user says so.
        if (!importengine::postOnce(port, static_cast<std::int64_t>(check.lines.size()), [&](bool postAgain) {
                return importengine::postSalesLines(db, check.lines, postAgain);
            })) {
            result.outcome = importengine::RunOutcome::Cancelled;
            return;
        }
        result.outcome = importengine::RunOutcome::Posted;
        result.records = static_cast<std::int64_t>(check.lines.size());
        result.units = check.units;
        port.message(importengine::processingCompleteText(result.records, result.units), "Data Import Complete");
        // The detail file is deleted only when the caller found the master file.
        if (masterFileFound)
            importengine::deleteProcessedFiles({file}, port);
    });
    if (!ran)
        result.outcome = importengine::RunOutcome::Failed;
    return result;
}

importengine::OnHandLayout quesselOnHandLayout(bool ignoreItemWarnings)
{
    importengine::StockRules r = clientStockRules();
    r.framing = countingLines();
    r.trimFields = true;
    r.itemRule = importengine::ItemCodeRule::Rounded;
    r.quietWarnings = ignoreItemWarnings;
    r.zeroItemPassedOver = true;
    // The quantity is taken from column 13 with a width large enough to cover the rest of the
    // line.
    importengine::OnHandLayout l{"skusqtyonhand.csv", importengine::FieldSpec::columns(1, 10),
                                 importengine::FieldSpec::columns(13, 1 << 20), true, false, std::nullopt};
    l.rules = std::move(r);
    return l;
}

}  // namespace importclients
