/*
 * Reads the two report-style CSV exports into staging tables for a later posting. stageFile
 * supplies the shared frame: it empties the target staging table, finds the file in the import
 * folder, and runs a report-specific body inside one staging transaction, with the main database
 * open read-only for lookups. stageSalesReport walks invoice header and detail lines, carrying the
 * header values into each detail row; stageStockReport keeps only the item lines. Both look up
 * master numbers with firstMatch, count warnings, and end by asking the user whether to go on when
 * any warning was counted.
 */
#include "import/fullupdate/staged_import.h"

#include "import/engine/import_files.h"
#include "import/engine/layout.h"
#include "import/fullupdate/olvane_files.h"
#include "import/fullupdate/staging_db.h"
#include "platform/codec.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/table_writes.h"

#include <functional>

namespace fullupdate {

namespace fs = std::filesystem;
using importengine::ImportPort;

// Always returns exactly count strings, blank where the line has fewer fields; a,b,c gives a and
// b, while c follows the last comma and is dropped.
std::vector<std::string> reportFields(std::string_view line, std::size_t count)
{
    std::vector<std::string> fields(count);
    const auto parts = importengine::splitCommas(line);
    for (std::size_t i = 0; i + 1 < parts.size() && i < count; ++i)
        fields[i] = std::string(parts[i]);
    return fields;
}

std::optional<double> reportNumber(std::string_view text)
{
    std::string t = trimmed(text);
    std::string sign;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        sign = t.substr(0, 1);
        t.erase(0, 1);
    }
    if (!t.empty() && t[0] == '$')
        t.erase(0, 1);
    return platform::numbers::parse(sign + t);
}

namespace {

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The whole text when it holds no space; used to drop what follows a date or a customer number.
std::string beforeFirstBlank(const std::string& text) { return text.substr(0, text.find(' ')); }

// The frame both validations share: its table emptied, the file found, the
// file staged in one transaction on the staging database with the main
// database open for the matches. Errors are shown and end the validation.
StagingResult stageFile(const StagingPaths& paths, ImportPort& port, const char* shownName, const char* fileName,
                        const char* table,
                        const std::function<void(platform::Database& main, platform::Database& staging,
                                                 const std::vector<std::string>& lines, StagingResult&)>& body)
{
    // Starts as Failed, so an error while clearing the table returns Failed with zero counts.
    StagingResult result;
    // The table is emptied first: rows of an earlier validation never wait
    // for a posting while this file is missing.
    try {
        ensureStagingDatabase(paths.stagingDb);
        platform::Database staging(paths.stagingDb);
        clearStaged(staging, table);
    } catch (const platform::Error& e) {
        port.message(e.description(), std::to_string(e.number()));
        return result;
    }
    // A missing file returns with the table already emptied and no log started.
    std::optional<fs::path> file = platform::findFile(paths.importFolder, fileName);
    if (!file) {
        port.message(std::string("File '") + shownName + "' not found in folder: " +
                         platform::pathToUtf8(paths.importFolder),
                     "File Not Found");
        result.outcome = StagingOutcome::Missing;
        return result;
    }
    try {
        const std::vector<std::string> lines = importengine::readImportLines(*file);
        // The main database is only read here, for the master lookups.
        platform::Database main(paths.mainDb, platform::Database::Mode::ReadOnly);
        platform::Database staging(paths.stagingDb);
        platform::Transaction tx(staging);
        // All rows the body inserts share this transaction; an error thrown inside the body skips
        // the commit below.
        body(main, staging, lines, result);
        tx.commit();
        result.outcome = StagingOutcome::Staged;
    } catch (const platform::Error& e) {
        port.message(e.description(), "Error: " + std::to_string(e.number()));
        // Resetting drops the counts gathered before the error, so the caller sees Failed with
        // zeros.
        result = StagingResult{};
    }
    return result;
}

// The first row's number for a key, by the database's text comparison; an
// empty key matches nothing (customers start with an empty alternate
// number).
std::int32_t firstMatch(platform::Statement& find, const std::string& key)
{
    if (key.empty())
        return 0;
    // Both lookups order by rowid, so among several rows with the key the earliest wins; 0 means
    // no match, and the posting skips rows holding 0.
    const auto row = find.first({key});
    return row ? row->at(0).toInt32() : 0;
}

bool askToContinue(ImportPort& port, StagingResult& result)
{
    // Only counted warnings bring up the question; customers not found do not.
    if (result.warnings != 0 &&
        !port.question("Some Invalid Data Was Encountered.  OK to continue ?", "Invalid Data"))
        result.outcome = StagingOutcome::Declined;
    // Declined replaces Staged, but the rows already committed stay in the staging table.
    return result.outcome == StagingOutcome::Staged;
}

// Items are matched by their Item_Message text against the item key of the report.
constexpr const char* kFindItem = "SELECT Item_Number FROM Inventory WHERE Item_Message = ? ORDER BY rowid";

}  // namespace

StagingResult stageSalesReport(const StagingPaths& paths, ImportPort& port)
{
    StagingResult result = stageFile(
        paths, port, "INVOICES.CSV", kSalesReport, kStagedSales,
        [&](platform::Database& main, platform::Database& staging, const std::vector<std::string>& lines,
            StagingResult& r) {
            port.startLog("VALIDATION: Processing occurring ...");
            platform::Statement findItem(main, kFindItem);
            platform::Statement findCustomer(main,
                                             "SELECT C_Number FROM Customer WHERE C_AltNumber = ? ORDER BY rowid");
            platform::RowInserter rows(staging, kStagedSales,
                                       {"Item_Name", "Item_Number", "C_Name", "Invoice_Ref", "Item_Description",
                                        "Description_Ref", "C_Number", "Quantity", "Price", "Invoice_Date"});
            // Header values of the current invoice, copied into each of its detail lines.
            std::string cNum, cName, oDate, oNum;
            bool inDetails = false;
            for (const auto& line : lines) {
                ++r.lines;
                // Column 1 holds the row's label, or on a detail line the item ID.
                const auto f = reportFields(line, 28);
                const std::string key = trimmed(f[1]);
                if (key.empty() || startsWith(key, "Store") || startsWith(key, "Item ID"))
                    continue;
                const bool header = startsWith(key, "Customer Name") || startsWith(key, "Transaction") ||
                                    startsWith(key, "Customer Number") || startsWith(key, "Invoice Number");
                // Headers in a row add to one another; only the first header after a detail line
                // clears them.
                if (header && inDetails) {
                    // A new invoice: nothing of the one before carries over.
                    cNum.clear();
                    cName.clear();
                    oDate.clear();
                    oNum.clear();
                    inDetails = false;
                }
                if (startsWith(key, "Customer Name")) {
                    // The customer name can spread over four cells, which are joined without
                    // separators.
                    cName = f[4] + f[5] + f[6] + f[7];
                    continue;
                }
                if (startsWith(key, "Transaction")) {
                    oDate = beforeFirstBlank(f[5]);
                    continue;
                }
                if (startsWith(key, "Customer Number")) {
                    cNum = beforeFirstBlank(f[5]);
                    continue;
                }
                if (startsWith(key, "Invoice Number")) {
                    const std::string number = trimmed(f[5]);
                    // At most the last six characters are kept, so INV0012345 gives 012345;
                    // anything not numeric becomes 0.
                    oNum = number.size() > 6 ? number.substr(number.size() - 6) : number;
                    if (!platform::numbers::isNumeric(oNum))
                        oNum = "0";
                    continue;
                }
                // Any other labelled line is a detail line of the current invoice.
                inDetails = true;
                const std::string& iNum = key;
                const std::string qty = trimmed(f[15]);
                // The description comes from column 6, or from column 7 when 6 is blank.
                const std::string iDesc = trimmed(f[6]).empty() ? trimmed(f[7]) : trimmed(f[6]);
                const std::string& priceText = f[20];
                port.status("Transaction " + oNum);

                const auto quantity = reportNumber(qty);
                if (!quantity) {
                    port.log("Warning: Non-numeric qty will not be processed  Item: " + iNum + "  Qty: " + qty);
                    ++r.warnings;
                }
                const auto price = reportNumber(priceText);
                // An unreadable price is logged but not counted as a warning; the row is staged
                // with price 0.
                if (!price)
                    port.log("Warning: Non-numeric price will be set to zero  Item: " + iNum +
                             "  Price: " + priceText);
                const auto date = platform::dates::parse(oDate);
                if (!date) {
                    port.log("Warning: Invalid Date will not be processed  Item: " + iNum + "  Date: " + oDate);
                    ++r.warnings;
                }
                // Lines without a usable quantity or date are dropped here, after their warnings.
                if (!quantity || !date)
                    continue;
                // Item_Name and the number:name customer label are cut to 30 characters, the
                // description to 30 and 50 for its two columns; Invoice_Ref is 0 when no invoice
                // number was seen, and unmatched item or customer numbers are staged as 0.
                rows.insert({std::string(platform::firstCharacters(iNum, 30)), firstMatch(findItem, iNum),
                             std::string(platform::firstCharacters(trimmed(cNum) + ":" + trimmed(cName), 30)), oNum.empty() ? "0" : oNum,
                             std::string(platform::firstCharacters(iDesc, 30)), std::string(platform::firstCharacters(iDesc, 50)), firstMatch(findCustomer, cNum), *quantity,
                             platform::Value(price.value_or(0)).toCurrency(), *date});
                ++r.staged;
            }
            // Counts distinct customer labels left without a match, read back from the rows staged
            // in this same transaction.
            r.customerWarnings = static_cast<int>(
                staging.scalar("SELECT COUNT(DISTINCT C_Name) FROM QB_Import WHERE C_Number = 0").toInt64());
            port.log("Warnings: " + std::to_string(r.warnings) + " / Customer Warnings: " +
                     std::to_string(r.customerWarnings) + " / Total Lines: " + std::to_string(r.lines));
        });
    if (result.outcome == StagingOutcome::Staged)
        askToContinue(port, result);
    return result;
}

StagingResult stageStockReport(const StagingPaths& paths, ImportPort& port, int warningsBefore)
{
    static const char* const skipped[] = {"Page", "Print", "Note:", "Report", "Item", "Grand", "Exec", "Cata"};
    StagingResult result = stageFile(
        paths, port, "INVENTORY.CSV", kStockReport, kStagedStock,
        [&](platform::Database& main, platform::Database& staging, const std::vector<std::string>& lines,
            StagingResult& r) {
            // Starting from the carried count makes askToContinue ask when either report had
            // warnings.
            r.warnings = warningsBefore;
            port.startLog("Processing occurring ...");
            platform::Statement findItem(main, kFindItem);
            for (const auto& line : lines) {
                ++r.lines;
                const auto f = reportFields(line, 33);
                const std::string key = trimmed(f[0]);
                // An item line has a key and at least one of description, column 13 or quantity,
                // and its key starts with none of the skipped labels.
                bool itemLine = !key.empty() && (!f[3].empty() || !f[13].empty() || !f[27].empty());
                for (const char* prefix : skipped)
                    itemLine = itemLine && !startsWith(key, prefix);
                if (!itemLine)
                    continue;
                const std::string qty = trimmed(f[27]);
                const std::string iDesc = trimmed(f[3]);
                port.status("Item " + key + "  QTY " + qty);
                platform::FieldValues values{{"Item_Name", std::string(platform::firstCharacters(key, 30))},
                                             {"Item_Description", std::string(platform::firstCharacters(iDesc, 30))},
                                             {"Description_Ref", std::string(platform::firstCharacters(iDesc, 50))},
                                             {"Import_Date", paths.today}};
                // A blank quantity stages the row without Item_Number and Quantity_Onhand, which
                // this insert leaves unset.
                if (!qty.empty()) {
                    const auto quantity = reportNumber(qty);
                    // Unlike the sales report, an unreadable quantity here is staged as 0 and
                    // counted as a warning.
                    if (!quantity) {
                        port.log("Warning: Non-numeric qty will be set to zero  Item: " + key + "  Qty: " + qty);
                        ++r.warnings;
                    }
                    // The item is looked up only for rows that carry a quantity.
                    values.emplace_back("Item_Number", firstMatch(findItem, key));
                    values.emplace_back("Quantity_Onhand", quantity.value_or(0));
                }
                platform::insertRow(staging, kStagedStock, values);
                ++r.staged;
            }
        });
    if (result.outcome == StagingOutcome::Staged)
        askToContinue(port, result);
    return result;
}

}  // namespace fullupdate
