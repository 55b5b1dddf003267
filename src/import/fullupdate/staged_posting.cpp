/*
 * Posts what the staged import left in the staging tables into the main database, then tidies the
 * import folder. postValidatedData asks for confirmation, checks the staging marks on its own
 * connection, and calls postStaged, which attaches the staging database to the main connection.
 * That way the posted-check, the Item_Tracking inserts, the stock rewrite, the staging deletes and
 * the marks all share one transaction. After a posting it reports the totals, archives the sales
 * report when unmatched lines stay behind, and deletes the files in scope.
 */
#include "import/fullupdate/staged_posting.h"

#include "import/fullupdate/staged_import.h"
#include "import/fullupdate/staging_db.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/table_writes.h"

#include <cmath>
#include <cstdio>

namespace fullupdate {

namespace fs = std::filesystem;
using importengine::ImportPort;
using platform::numbers::toText;

PostScope postScope(int processSelect)
{
    // 0 gives both, 1 sales only, and any other value inventory only.
    if (processSelect == 0)
        return PostScope::Both;
    return processSelect == 1 ? PostScope::SalesOnly : PostScope::InventoryOnly;
}

std::int32_t invoiceNumber(const std::string& invoiceRef)
{
    // A reference longer than six characters, or one that does not parse, gives 0; otherwise the
    // value is floored, so 012345 gives 12345.
    const auto v = platform::numbers::parse(invoiceRef);
    if (!v || invoiceRef.size() > 6)
        return 0;
    return static_cast<std::int32_t>(std::floor(*v));
}

std::string archiveName(const std::string& fileName, const platform::DateTime& at)
{
    const fs::path name(fileName);
    // Takes the time's count as seconds and keeps only the part within a day: 50709 gives hours
    // 14, minutes 845 % 60 = 5 and seconds 9, so Invoices.csv becomes
    // Invoices_yyyymmdd_140509.csv.
    const int seconds = static_cast<int>(at.time.count() % 86400);
    char time[16];
    std::snprintf(time, sizeof time, "%02d%02d%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return name.stem().string() + "_" + platform::dates::yyyymmdd(at.date) + "_" + time + name.extension().string();
}

namespace {

const char* scopeText(PostScope scope)
{
    switch (scope) {
    case PostScope::Both: return "(SALES and INVENTORY)";
    case PostScope::SalesOnly: return "(SALES ONLY)";
    case PostScope::InventoryOnly: break;
    }
    // InventoryOnly breaks out of the switch, so it and any value outside the enum share this
    // text.
    return "(INVENTORY ONLY)";
}

// killImportFile: a failure is told, and the run goes on.
void killImportFile(const fs::path& folder, const char* name, ImportPort& port)
{
    try {
        const auto found = platform::findFile(folder, name);
        // When the search finds nothing, the plain joined path is deleted, so a missing file shows
        // up as the delete's own error in the message.
        platform::deleteFile(found ? *found : folder / name);
    } catch (const platform::Error& e) {
        port.message(e.description(), "Kill File " + std::to_string(e.number()));
    }
}

// Only rows matched to both an item and a customer are posted; the rest stay staged.
constexpr const char* kMatched = "Item_Number <> 0 AND C_Number <> 0";
// The staging database's name on the posting's connection.
constexpr const char* kStagingSchema = "staging";

// Posted already (by another workstation meanwhile, for one): the tables in
// scope, one of them marked.
bool scopePosted(platform::Database& db, bool sales, bool stock, std::string_view schema)
{
    return (sales && stagedPosted(db, kStagedSales, schema)) || (stock && stagedPosted(db, kStagedStock, schema));
}

// One transaction over both databases: the staged rows are read under its
// lock, and the sales, the stock, the emptied staging tables and their marks
// are committed together or not at all. False, with nothing changed, when the
// rows in scope were marked posted meanwhile.
bool postStaged(const PostingRequest& request, bool sales, bool stock, PostingResult& result)
{
    platform::Database main(request.mainDb);
    main.attach(request.stagingDb, kStagingSchema);
    platform::Transaction tx(main);
    // Checked inside the transaction, so a posting made elsewhere after the earlier check still
    // returns false here, before any write.
    if (scopePosted(main, sales, stock, kStagingSchema))
        return false;
    const std::string stagedSales = std::string(kStagingSchema) + "." + kStagedSales;
    const std::string stagedStock = std::string(kStagingSchema) + "." + kStagedStock;
    if (sales) {
        const auto salesRows = main.query("SELECT Item_Number, C_Number, Invoice_Date, Invoice_Ref, Quantity, "
                                          "Price FROM " + stagedSales + " WHERE " + kMatched + " ORDER BY rowid");
        platform::RowInserter tracking(main, "Item_Tracking",
                                       {"Item_Number", "C_Number", "Invoice_Date", "Invoice_Number",
                                        "Quantity_Shipped", "Price"});
        for (const auto& r : salesRows) {
            // A null quantity is posted and totalled as 0.
            const double quantity = r["Quantity"].isNull() ? 0 : r["Quantity"].toDouble();
            tracking.insert({r["Item_Number"], r["C_Number"], r["Invoice_Date"],
                             invoiceNumber(r["Invoice_Ref"].textOr("")), quantity, r["Price"]});
            result.shipped += quantity;
        }
        result.salesRows = static_cast<std::int64_t>(salesRows.size());
        // Deletes exactly the matched rows just read; the count left behind decides whether the
        // caller archives the sales report.
        main.exec("DELETE FROM " + stagedSales + " WHERE " + kMatched);
        result.unposted = main.scalar("SELECT COUNT(*) FROM " + stagedSales).toInt64();
        markStagedPosted(main, kStagedSales, kStagingSchema);
    }
    if (stock) {
        const auto stockRows = main.query("SELECT Item_Number, Quantity_Onhand FROM " + stagedStock +
                                          " WHERE Item_Number <> 0 AND Quantity_Onhand > 0 ORDER BY rowid");
        main.exec("UPDATE Inventory SET Inventory_Onhand = 0");
        platform::Statement set(main, "UPDATE Inventory SET Inventory_Onhand = ? WHERE Item_Number = ?");
        for (const auto& r : stockRows) {
            const double quantity = r["Quantity_Onhand"].toDouble();
            set.exec({quantity, r["Item_Number"]});
            result.inventory += quantity;
        }
        // The whole stock table is emptied, rows that were not applied included.
        main.exec("DELETE FROM " + stagedStock);
        markStagedPosted(main, kStagedStock, kStagingSchema);
    }
    tx.commit();
    return true;
}

}  // namespace

PostingResult postValidatedData(const PostingRequest& request, PostScope scope, ImportPort& port)
{
    PostingResult result;
    result.outcome = PostingOutcome::NotPosted;
    // A No returns NotPosted before any database is opened.
    if (!port.question(std::string("OK to post validated data ") + scopeText(scope) + " ?", "Post Data"))
        return result;
    const bool sales = scope != PostScope::InventoryOnly;
    const bool stock = scope != PostScope::SalesOnly;
    const auto alreadyPosted = [&] {
        port.message(kAlreadyPostedText, "Post Data");
        result.outcome = PostingOutcome::AlreadyPosted;
        return result;
    };
    try {
        ensureStagingDatabase(request.stagingDb);
        // Held open for its use lock while the main connection works on it.
        platform::Database staging(request.stagingDb);
        // This early check on the staging connection tells the user of a posting made elsewhere
        // before the next question; postStaged checks again inside its transaction.
        if (scopePosted(staging, sales, stock, {}))
            return alreadyPosted();
        // Yes goes on with the same scope, whose sales part then adds no tracking rows; No returns
        // NotPosted.
        if (sales && staging.scalar(std::string("SELECT COUNT(*) FROM QB_Import WHERE ") + kMatched).toInt64() == 0 &&
            !port.question("No sales items were found to export. OK to continue (inventory only) ?", "Post Data"))
            return result;

        if (!postStaged(request, sales, stock, result))
            return alreadyPosted();
    } catch (const platform::Error& e) {
        port.message(e.description(), "Error: " + std::to_string(e.number()));
        // Totals from the failed transaction are dropped, and returning here leaves the import
        // files in place.
        result = PostingResult{};
        result.outcome = PostingOutcome::Failed;
        return result;
    }
    result.outcome = PostingOutcome::Posted;

    switch (scope) {
    case PostScope::Both:
        port.message("Total Qty Shipped: " + toText(result.shipped) + "\r\n\r\nTotal Inventory: " +
                         toText(result.inventory) + "\r\n\r\nEnd of Posting.",
                     "Export to Vornak");
        break;
    case PostScope::SalesOnly:
        port.message("Total Qty Shipped: " + toText(result.shipped) + "\r\n\r\nEnd of Export.", "Export to Vornak");
        break;
    case PostScope::InventoryOnly:
        port.message("Total Inventory: " + toText(result.inventory) + "\r\n\r\nEnd of Posting.", "Export to Vornak");
        break;
    }
    // The sales report is kept under an archive name only when unmatched lines stayed staged and
    // the file is found; otherwise it is deleted, and a missing file ends in the delete's message.
    if (sales) {
        const auto found = platform::findFile(request.importFolder, kSalesReport);
        if (result.unposted > 0 && found) {
            const fs::path archive = request.importFolder / archiveName(kSalesReport, request.now);
            try {
                platform::renameFile(*found, archive);
                result.archived = archive;
                port.message(std::to_string(result.unposted) +
                                 " sales lines whose item or customer was not found were not posted.  They stay in "
                                 "the staging tables for the edit lists, and the sales file was kept as " +
                                 platform::pathToUtf8(archive.filename()) + " in the import folder.",
                             "Post Data");
            } catch (const platform::Error& e) {
                port.message(e.description(), "Kill File " + std::to_string(e.number()));
            }
        } else {
            killImportFile(request.importFolder, kSalesReport, port);
        }
    }
    // The stock report is deleted after every posting that included stock.
    if (stock)
        killImportFile(request.importFolder, kStockReport, port);
    return result;
}

}  // namespace fullupdate
