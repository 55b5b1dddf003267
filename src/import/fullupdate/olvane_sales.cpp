/*
 * Carries out the stock and sales steps of the full update against the main database.
 * processInventory reads the tab-separated stock file and rewrites every item's on-hand count in
 * one transaction. verifySales and processSales both pass the sales file through checkSalesFile,
 * which checks each line with checkSale, widens the date range kept in OlvaneState and logs the
 * faulty lines. The verify pass only counts faults and asks whether to go on. The process pass
 * collects the faultless lines for the shared sales posting, and its closing message also shows
 * the stock totals that processInventory left in the state.
 */
#include "import/fullupdate/olvane_sales.h"

#include "import/engine/field_cut.h"
#include "import/engine/import_files.h"
#include "import/engine/layout.h"
#include "import/engine/sales_run.h"
#include "import/fullupdate/olvane_files.h"
#include "import/fullupdate/olvane_masters.h"
#include "platform/database.h"

#include <functional>

namespace fullupdate {

using platform::numbers::toText;

namespace {

// Logged once per pass, just before its first faulty line; the five status characters follow the
// order it names.
constexpr const char* kHeading = "Errors Encountered : Status = Customer | Item | Qty | Date | Price";

std::string lineText(std::int64_t line) { return "Line Number: " + std::to_string(line); }

std::string dateText(const std::optional<platform::DateTime>& d)
{
    return d ? platform::dates::mdyyyy(d->date) : std::string();
}

// An empty bound takes the date outright, so the first call on an empty range sets both ends.
void widenRange(OlvaneState& state, const platform::DateTime& d)
{
    if (!state.lowDate || d < *state.lowDate)
        state.lowDate = d;
    if (!state.highDate || *state.highDate < d)
        state.highDate = d;
}

// Both sales passes: every line checked, the range widened, the faulty ones
// logged under the heading; `each` gets the line's check.
std::int64_t checkSalesFile(platform::Database& db, OlvaneState& state, importengine::ImportPort& port,
                            const char* label, const std::function<void(const CheckedSale&)>& each)
{
    // Fields by index: 1 invoice, 2 date, 3 customer telephone, 4 item alternate number, 6
    // quantity, 7 price; splitTabs is asked for eight fields, the highest index read being 7.
    const auto lines = dataLines(importengine::importFile(state.ImportPath, kSalesFile));
    bool firstRange = true;
    std::int64_t number = 0, errors = 0;
    for (const auto& line : lines) {
        ++number;
        const auto f = importengine::splitTabs(line, {.fields = 8});
        const CheckedSale sale = checkSale(db, f);
        // Only a readable date counts toward the range, even when other fields of the line failed;
        // valid dates on days 2, 1 and 5 leave low on day 1 and high on day 5, whatever range an
        // earlier run held.
        if (sale.status[3] == '0') {
            // The file's first valid date starts the range afresh.
            if (firstRange)
                state.lowDate = state.highDate = sale.date;
            firstRange = false;
            widenRange(state, sale.date);
        }
        port.status(std::string(label) + f[2] + " " + f[3] + " " + f[4] + " " + f[6]);
        if (!sale.faultless()) {
            // The post-increment makes the heading appear only before the first faulty line of the
            // pass.
            if (errors++ == 0)
                port.log(kHeading);
            port.log(lineText(number) + "  Status: " + sale.status);
        }
        // Called for every line, faulty or not, so each caller decides what a fault means for it.
        each(sale);
    }
    return errors;
}

}  // namespace

StockQuantity stockQuantity(std::string_view field)
{
    StockQuantity q;
    for (char c : field)
        if ((c >= '0' && c <= '9') || c == '.')
            q.cleaned += c;
    if (importengine::isNumber(q.cleaned)) {
        const double v = importengine::number(q.cleaned);
        // The sign comes from the raw field because the dash never reaches the cleaned text; when
        // the kept characters don't read as a number, value stays empty and the caller logs the
        // line.
        q.value = field.find('-') != std::string_view::npos ? -v : v;
    }
    return q;
}

CheckedSale checkSale(platform::Database& db, const std::vector<std::string>& f)
{
    // Each field is checked on its own, so one line can set several status characters: an unknown
    // customer and an unreadable price give 10001.
    CheckedSale s;
    if (const auto c = customerByPhone(db, f[3]))
        s.customer = *c;
    else
        s.status[0] = '1';
    if (const auto i = itemByAltNumber(db, f[4]))
        s.item = *i;
    else
        s.status[1] = '1';
    if (importengine::isNumber(f[6]))
        s.quantity = importengine::number(f[6]);
    else
        s.status[2] = '1';
    if (const auto d = platform::dates::parse(f[2]))
        s.date = *d;
    else
        s.status[3] = '1';
    if (importengine::isNumber(f[7]))
        s.price = importengine::number(f[7]);
    else
        s.status[4] = '1';
    // The invoice is not part of the status: a non-numeric invoice stays 0 and the line can still
    // be faultless.
    if (importengine::isNumber(f[1]))
        s.invoice = platform::numbers::toInt32(importengine::number(f[1]));
    return s;
}

bool processInventory(platform::Database& db, OlvaneState& state, importengine::ImportPort& port)
{
    if (!importengine::importFileThere(state.ImportPath, kStockFile, port))
        return false;
    const auto lines = dataLines(importengine::importFile(state.ImportPath, kStockFile));
    platform::Transaction tx(db);
    // Zeroing first, inside the transaction, leaves every item absent from the file with nothing
    // on hand once the step commits.
    db.exec("UPDATE Inventory SET Inventory_Onhand = 0");
    port.log("Processing 'Inventory' ...");
    state.totOnHand = 0;
    state.totICount = 0;
    std::int64_t records = 0, errors = 0, number = 0;
    platform::Statement set(db, "UPDATE Inventory SET Inventory_Onhand = ?, Inventory_Quarterly = ? "
                                "WHERE Item_Number = ?");
    for (const auto& line : lines) {
        ++number;
        // totICount counts every line read, failed ones included; totOnHand only the quantities
        // actually written.
        ++state.totICount;
        const auto f = importengine::splitTabs(line, {.fields = 6});
        const StockQuantity q = stockQuantity(f[5]);
        // An unreadable quantity is logged and counted, yet the line goes on with 0, so a known
        // item on such a line is set to zero on hand.
        if (!q.value) {
            port.log(lineText(number) + " Invalid Qty: " + q.cleaned);
            ++errors;
        }
        const double quantity = q.value.value_or(0);
        const auto item = itemByAltNumber(db, f[1]);
        // A line with both a bad quantity and an unknown item counts two errors.
        if (!item) {
            port.log(lineText(number) + " Item Not Found: " + f[1]);
            ++errors;
            continue;
        }
        state.totOnHand += quantity;
        ++records;
        // The same quantity goes to both the on-hand and the quarterly column.
        set.exec({quantity, quantity, *item});
    }
    tx.commit();
    port.log("END OF 'Inventory Processing'. Records: " + std::to_string(records) +
             " | Total Qty: " + toText(state.totOnHand));
    if (errors != 0)
        port.message("Inventory import complete - SOME ERRORS Were Encountered.\r\n\r\nTotal Items: " +
                         std::to_string(records) + "\r\n\r\nTotal On-Hand: " + toText(state.totOnHand),
                     "Import Complete");
    return true;
}

void verifySales(platform::Database& db, OlvaneState& state, importengine::ImportPort& port)
{
    if (!importengine::importFileThere(state.ImportPath, kSalesFile, port)) {
        state.OK_SALES = false;
        return;
    }
    port.log("Verifying 'Weekly Sales' ...");
    // The verify pass keeps nothing per line; it needs only the error count and the date range it
    // leaves in the state.
    const std::int64_t errors = checkSalesFile(db, state, port, "VERIFY: ", [](const CheckedSale&) {});
    port.log("END OF 'Verification'.");
    if (errors == 0)
        return;
    state.OK_SALES = port.question(std::to_string(errors) + " errors were encountered. Do you wish to proceed with import?",
                                   "Validation Complete - ERRORS ENCOUNTERED");
}

bool processSales(platform::Database& db, OlvaneState& state, importengine::ImportPort& port, SalesTotals* out)
{
    if (!importengine::importFileThere(state.ImportPath, kSalesFile, port))
        return false;
    // Logs the range the verify pass left; the check below recomputes it from the same file.
    port.log("Processing 'Weekly Sales' ... Date Range: " + dateText(state.lowDate) + " to " +
             dateText(state.highDate));
    SalesTotals t;
    std::vector<importengine::SalesLine> lines;
    // Faulty lines are logged and counted again but never posted; only faultless ones enter the
    // posting list and the totals.
    t.errors = checkSalesFile(db, state, port, "PROCESS: ", [&](const CheckedSale& s) {
        if (!s.faultless())
            return;
        lines.push_back({s.customer, 0, s.item, s.quantity, s.date, s.invoice, s.price});
        ++t.lines;
        t.quantity += s.quantity;
    });
    // postOnce gets the line count and a callback that posts; the flag it hands the callback goes
    // to postSalesLines as postAgain, and a false return ends the step before any summary.
    if (!importengine::postOnce(port, t.lines, [&](bool postAgain) {
            return importengine::postSalesLines(db, lines, postAgain);
        }))
        return false;
    port.log("END OF 'Sales Processing'. Total records: " + std::to_string(t.lines) +
             "  Qty Sold: " + toText(t.quantity));
    port.log("END IMPORT.");
    const std::string range = "Date Range: " + dateText(state.lowDate) + " to " + dateText(state.highDate);
    // With no faulty lines the message adds the stock totals of the run; otherwise it tells how
    // many lines were left out.
    if (t.errors == 0)
        port.message("Processing complete.\r\n\r\nTotal line items (sales): " + std::to_string(t.lines) +
                         "\r\nTotal Quantity Sold: " + toText(t.quantity) + "\r\n\r\n" + range +
                         "\r\n\r\nTotal line items (inventory): " + std::to_string(state.totICount) +
                         "\r\nTotal Qty On Hand: " + toText(state.totOnHand),
                     "Data Import Complete");
    else
        port.message(std::to_string(t.errors) + " errors were encountered. Data with errors was not processed." +
                         "\r\n\r\nTotal line items: " + std::to_string(t.lines) +
                         "\r\nTotal Quantity Sold: " + toText(t.quantity) + "\r\n\r\n" + range,
                     "Data Import Complete - ERRORS ENCOUNTERED");
    // The totals reach the caller only when the posting completed.
    if (out)
        *out = t;
    return true;
}

}  // namespace fullupdate
