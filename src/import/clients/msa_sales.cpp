/*
 * Runs an MSA client's sales import in two passes. checkMsaSales reads every record once, looks up
 * each line's item and customer in the masters, and sorts what it finds into the check's log, the
 * posting's log and the warnings-file lines; it keeps as sales lines only those with an item, a
 * customer, a numeric quantity and a valid date. runMsaSales sets the order: claim the file, check
 * it, write the warnings file, show the log, ask through confirmPosting, then post through
 * postOnce. The client's MsaSalesRules decide which findings refuse the file, which are only
 * logged, and whether the on-hand column rewrites the stock.
 */
#include "import/clients/msa_sales.h"

#include "import/engine/field_cut.h"
#include "import/engine/import_files.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/files.h"
#include "shell/format_routines.h"

#include <unordered_map>

namespace importclients {

namespace fs = std::filesystem;
using importengine::ImportPort;
using importengine::isNumber;
using importengine::number;

namespace {

// Only values below 10 get a leading zero: 7 gives "07", 42 gives "42".
std::string twoDigits(long long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Is the name one that datedWarningsName() gives ("warnings20261214_090507.txt")?
bool isDatedWarningsName(std::string_view name)
{
    // Each '#' must be one digit and every other character must match as written, so a name one
    // character shorter or longer fails at the size test before any character is compared.
    constexpr std::string_view pattern = "warnings########_######.txt";
    if (name.size() != pattern.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (pattern[i] == '#' ? name[i] < '0' || name[i] > '9' : name[i] != pattern[i])
            return false;
    return true;
}

// The question before the posting: a customer not found refuses the file
// where the rules say so. Elsewhere the posting leaves those lines out, and a
// check that found them does not say the data was verified.
bool confirmPosting(const MsaSalesRules& rules, const MsaCounts& counts, ImportPort& port)
{
    // A customer not found stops the run here only when the client's rules refuse the file;
    // otherwise those lines fall into the count the question shows.
    if (counts.fatal != 0 && rules.customerRefusesFile) {
        port.message("Fatal Warnings ... Data cannot be processed.", rules.refusedTitle(counts));
        return false;
    }
    // The question counts warnings and fatal findings together: 3 warnings and 1 customer not
    // found ask about 4.
    return importengine::askToProcess(port, counts.warnings + counts.fatal, rules.warningsTitle(counts));
}

// False when the user declined to post lines the sales record already holds.
bool post(platform::Database& db, const MsaCheck& check, bool onHandColumn, ImportPort& port)
{
    // The stock rewrite is handed to postSalesLines rather than run here, so the Inventory table
    // changes only when the posting goes ahead.
    const auto stock = [&] {
        // The last posted line of an item holds; an item without one ends at 0.
        std::unordered_map<std::int32_t, double> last;
        // A later line of the same item overwrites the earlier value: item 5 seen with 10 and then
        // 3 is set to 3.
        for (const auto& [item, value] : check.onHand)
            last[item] = value;
        // Every item is zeroed first, so an item with no usable line in this file ends at 0 rather
        // than keeping its old stock.
        db.exec("UPDATE Inventory SET Inventory_Onhand = 0");
        platform::Statement setStock(db, "UPDATE Inventory SET Inventory_Onhand = ? WHERE Item_Number = ?");
        for (const auto& [item, value] : last)
            setStock.exec({value, item});
    };
    // postOnce is given the number of lines and passes postAgain into the posting; an empty
    // std::function stands for "no stock step" when the client has no on-hand column.
    return importengine::postOnce(port, static_cast<std::int64_t>(check.lines.size()), [&](bool postAgain) {
        return importengine::postSalesLines(db, check.lines, postAgain, onHandColumn ? stock : std::function<void()>());
    });
}

}  // namespace

// The clock's time is taken as seconds into the day: 32707 gives 32707 / 3600 = 9 hours, 32707 /
// 60 % 60 = 5 minutes, 32707 % 60 = 7 seconds, so "_090507".
std::string datedWarningsName()
{
    const platform::DateTime at = platform::now();
    const long long s = at.time.count();
    return "warnings" + platform::dates::yyyymmdd(at.date) + "_" + twoDigits(s / 3600) + twoDigits(s / 60 % 60) +
           twoDigits(s % 60) + ".txt";
}

// counts.lines is the raw number of file lines, headings and skipped lines included, while the
// loop walks only the records that recordLines returns, with their file line numbers in `numbers`.
MsaCheck checkMsaSales(const std::vector<std::string>& fileLines, const MsaSalesRules& rules,
                       const importengine::Masters& masters, bool suppressItemWarnings, ImportPort& port)
{
    MsaCheck c;
    c.counts.lines = static_cast<int>(fileLines.size());
    std::vector<int> numbers;
    const auto records = importengine::recordLines(fileLines, rules.framing, &numbers);
    // A logged text goes to both the check's log and the posting's log, uncounted.
    const auto logged = [&](std::string text) {
        c.log.push_back(text);
        c.postingLog.push_back(std::move(text));
    };
    // Item lines go to the log only; the others to the warnings file too.
    const auto itemLine = [&](std::string text) {
        // The warning is counted even when suppressed, so the question's total still includes
        // held-back item lines.
        ++c.counts.warnings;
        if (!suppressItemWarnings)
            logged(std::move(text));
    };
    // A finding goes to the warnings file (where the client has one) and both logs, but counts
    // nothing; callers count it themselves.
    const auto finding = [&](std::string text) {
        if (rules.warningsFile)
            c.fileLines.push_back(text);
        logged(std::move(text));
    };
    const auto warning = [&](std::string text) {
        ++c.counts.warnings;
        finding(std::move(text));
    };
    const auto total = static_cast<std::int64_t>(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Progress is reported every 4096 records and once more after the loop, so a short file
        // reports only at the end.
        if ((i + 1) % 4096 == 0)
            port.step(static_cast<std::int64_t>(i + 1), total);
        MsaFields f = parseLine(records[i], rules.layout);
        f.lineNumber = numbers[i];
        // A heading line is dropped before it can raise a status, a finding or a count.
        if (!rules.headingPrefix.empty() && importengine::startsCaseless(f.oNum, rules.headingPrefix))
            continue;
        port.status("Transaction " + f.oNum);

        std::optional<std::int32_t> item;
        // With the Message key the item text is looked up as it stands; otherwise it must first
        // read as a number, and only then is it looked up by UPC, so a non-numeric code never
        // reaches the lookup.
        if (rules.itemKey == importengine::ItemKey::Message) {
            item = masters.itemByMessage(f.iNum);
            if (!item)
                itemLine(rules.itemNotFound(f));
        } else if (!isNumber(f.iNum)) {
            itemLine(rules.itemNotNumeric(f));
        } else if (item = masters.itemByUpc(number(f.iNum)); !item) {
            itemLine(rules.itemNotFound(f));
        }

        // The check leaves the customer of a line whose item is not found
        // alone; a posting that checks every line's customer names it.
        std::optional<std::int32_t> customer;
        const auto findCustomer = [&] {
            if (isNumber(f.cNum))
                customer = masters.customerByNumber(number(f.cNum));
        };
        // A blank account is checked only for a line whose item was found; it is counted in
        // blanks, not warnings, and leaves customer empty so the line is not posted.
        if (item && rules.blankAccount && f.cNum.empty()) {
            ++c.blanks;
            if (!suppressItemWarnings)
                finding("ERROR: Account # is Blank Line=" + std::to_string(f.lineNumber) + " " + f.oDate + " " +
                        f.oNum);
        } else if (item) {
            findCustomer();
            if (!customer) {
                ++c.counts.fatal;
                finding(rules.customerNotFound(f));
            }
        } else if (rules.customerOfEveryPostedLine) {
            findCustomer();
            if (!customer)
                c.postingLog.push_back(rules.customerNotFound(f));
        }

        double lineTotal = 0;
        // A non-numeric line total is only logged, not counted, and the total stays 0, so the
        // price comes out 0.
        if (rules.lineTotal) {
            if (isNumber(f.tPrice))
                lineTotal = number(f.tPrice);
            else
                logged("Warning: Non-numeric line total, price will be set to zero  Item: " + f.iNum + "  Total: " +
                       f.tPrice);
        }
        const bool quantityRead = isNumber(f.Qty);
        double quantity = quantityRead ? number(f.Qty) : 0;
        if (!quantityRead)
            warning("Warning: Non-numeric qty will not be processed  Item: " + f.iNum + "  Qty: " + f.Qty);
        double onHand = 0;
        // A non-numeric on-hand value is counted as a warning but does not stop the line; its item
        // is later set to 0.
        if (rules.onHandColumn) {
            if (isNumber(f.qtyOnHand))
                onHand = number(f.qtyOnHand);
            else
                warning("Warning: Non-numeric QTY ON HAND will be set to 0  Item: " + f.iNum + "  On Hand: " +
                        f.qtyOnHand);
        }
        double price = 0;
        // The total's sign moves to the quantity: total -12.50 with quantity 5 gives quantity -5
        // and price Round2(-12.50 / -5) = 2.50. A zero quantity with a nonzero total keeps price 0
        // and is logged.
        if (rules.lineTotal) {
            if (lineTotal < 0 && quantity != 0)
                quantity = -quantity;
            if (quantity != 0)
                price = shell::Round2(lineTotal / quantity);
            else if (quantityRead && lineTotal != 0)
                logged("Warning: Zero qty, price will be set to zero  Item: " + f.iNum + "  Total: " + f.tPrice);
        } else if (isNumber(f.tPrice)) {
            price = shell::Round2(number(f.tPrice));
        } else {
            warning("Warning: Non-numeric price will be set to zero  Item: " + f.iNum + "  Price: " + f.tPrice);
        }
        const bool dateRead = platform::dates::isDate(f.oDate);
        if (!dateRead)
            warning("Warning: Invalid Date will not be processed  Item: " + f.iNum + "  Date: " + f.oDate);

        // Price, total and on-hand problems never keep a line out; only these four do.
        if (!item || !customer || !quantityRead || !dateRead)
            continue;
        importengine::SalesLine line;
        line.customer = *customer;
        line.item = *item;
        line.quantity = quantity;
        line.date = importengine::dateOf(f.oDate);
        // An order number that is not numeric posts with invoice 0.
        line.invoice = isNumber(f.oNum) ? importengine::wholeNumber(f.oNum) : 0;
        line.price = price;
        c.lines.push_back(line);
        // onHand grows in step with lines, one entry per usable line, which the stock step in post
        // relies on.
        c.onHand.emplace_back(*item, onHand);
        c.units += quantity;
    }
    port.step(total, total);
    return c;
}

// When the import file is not there, the result goes back as default-constructed, before any
// database is opened.
importengine::SalesRunResult runMsaSales(const MsaSalesRequest& request, ImportPort& port)
{
    const MsaSalesRules rules = msaSalesRules(request.client);
    importengine::SalesRunResult result;
    if (!importengine::importFileThere(request.importFolder, rules.missingName, port))
        return result;
    // runWithDescribedError returns false when the body failed, which turns the outcome into
    // Failed below.
    const bool ran = importengine::runWithDescribedError(port, [&] {
        // The warnings file's name is taken from the clock once, at the start of the run.
        const std::string warningsName = datedWarningsName();
        platform::Database db(request.mainDbPath);
        const fs::path file = importengine::importFile(request.importFolder, rules.fileName);
        // The claim lasts for the rest of this body; a file another run holds is refused before it
        // is read.
        const importengine::InputClaim claim(file, port);
        if (claim.taken()) {
            result.outcome = importengine::RunOutcome::Refused;
            return;
        }
        MsaCheck check = checkMsaSales(importengine::readImportLines(file), rules,
                                       importengine::Masters::load(db), request.suppressWarnings, port);
        if (rules.warningsFile) {
            // The check's own lines are copied so the end marker goes only into the written file.
            auto lines = check.fileLines;
            lines.push_back("End of Warnings");
            // Each run names its file anew: what an interrupted run left
            // under the temporary name of its own goes here.
            platform::removeTemporaryLeftovers(request.dataFolder, isDatedWarningsName);
            importengine::writeWarningsFile(request.dataFolder / warningsName, lines);
        }
        port.startLog("VALIDATION: Processing occurring ...");
        for (const auto& l : check.log)
            port.log(l);
        MsaCounts& counts = check.counts;
        if (rules.summaryLine)
            port.log("Warnings: " + std::to_string(counts.warnings) + " / Fatal Warnings: " +
                     std::to_string(counts.fatal) + " / Total Lines: " + std::to_string(counts.lines));
        // Blank accounts are told in a box, then added to the warnings count so the question that
        // follows includes them.
        if (check.blanks != 0) {
            port.message("Blank Account #s were found. This data will not be processed.",
                         "Blank Account Numbers: " + std::to_string(check.blanks));
            ++counts.warnings;
        }
        // A refusal and a declined question both stop here, told apart by the same condition
        // confirmPosting refuses on.
        if (!confirmPosting(rules, counts, port)) {
            result.outcome = counts.fatal != 0 && rules.customerRefusesFile ? importengine::RunOutcome::Refused
                                                                            : importengine::RunOutcome::Cancelled;
            return;
        }
        // What the posting leaves out or changes, under the posting's heading.
        port.startLog(rules.postingLog);
        for (const auto& l : check.postingLog)
            port.log(l);
        if (!post(db, check, rules.onHandColumn, port)) {
            result.outcome = importengine::RunOutcome::Cancelled;
            return;
        }
        result.outcome = importengine::RunOutcome::Posted;
        result.records = static_cast<std::int64_t>(check.lines.size());
        result.units = check.units;
        const std::string done = importengine::processingCompleteText(result.records, result.units);
        // Without askToDelete the file is deleted right after the closing box; with it, the user
        // may keep the file.
        if (!rules.askToDelete) {
            port.message(done, "Data Import Complete");
            importengine::deleteProcessedFiles({file}, port);
        } else if (port.question(done + "\r\n\r\nOK to delete import file ?", "Data Import Complete")) {
            importengine::deleteProcessedFiles({file}, port);
        } else {
            port.message("WARNING: MSA_Sales.txt file was not deleted.", "Import File Delete");
        }
    });
    if (!ran)
        result.outcome = importengine::RunOutcome::Failed;
    return result;
}

}  // namespace importclients
