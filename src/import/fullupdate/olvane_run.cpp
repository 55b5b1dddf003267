/*
 * Drives the full update from the screen's choice. It supplies the list entries and their
 * captions, asks a confirmation question, and then runs runOlvane. runOlvane runs the chosen steps
 * in order, each on its own database connection. The first step that fails shows its error, stops
 * the rest and prevents file deletion; otherwise the input files of the completed steps are
 * deleted.
 */
#include "import/fullupdate/olvane_run.h"

#include "import/engine/import_files.h"
#include "import/fullupdate/olvane_files.h"
#include "import/fullupdate/olvane_masters.h"
#include "import/fullupdate/olvane_sales.h"
#include "platform/database.h"
#include "platform/files.h"

#include <functional>
#include <memory>

namespace fullupdate {

namespace fs = std::filesystem;

std::vector<std::string> olvaneEntries()
{
    return {"PROCESS ALL (Updates, Sales, Inventory)", "Weekly Sales ONLY", "Inventory ONLY"};
}

OlvaneChoice olvaneChoice(int index)
{
    if (index == 0)
        return OlvaneChoice::All;
    // Index 1, and any index other than 0 or 2, means sales only.
    return index == 2 ? OlvaneChoice::InventoryOnly : OlvaneChoice::SalesOnly;
}

std::string olvanePathCaption(int index, const fs::path& importPath)
{
    // The file name is appended directly to the path text; index 0 shows the path alone.
    const std::string file = index == 1 ? kSalesFile : index == 2 ? kStockFile : "";
    return "File Data Path: '" + platform::pathToUtf8(importPath) + file + "'";
}

bool confirmOlvane(OlvaneChoice choice, importengine::ImportPort& port)
{
    switch (choice) {
    case OlvaneChoice::All:
        return port.question("OK to process 'ALL Updates, Weekly Sales and Inventory' ?", "PROCESS ALL");
    case OlvaneChoice::InventoryOnly:
        return port.question("OK to process 'Inventory ONLY' ?", "Inventory Processing");
    case OlvaneChoice::SalesOnly:
        break;
    }
    // Reached by SalesOnly and by any value outside the enumerators.
    return port.question("OK to process 'Weekly Sales ONLY' ?", "Weekly Sales Processing");
}

namespace {

// One step: its error shown under its own title; false when it failed.
bool step(importengine::ImportPort& port, const std::string& title, const std::function<void()>& run)
{
    try {
        run();
        return true;
    } catch (const platform::Error& e) {
        port.message(e.description(), title + std::to_string(e.number()));
    } catch (const std::exception& e) {
        // Exceptions that are not platform errors are titled with the database-error number.
        port.message(e.what(), title + std::to_string(platform::err::DatabaseError));
    }
    return false;
}

}  // namespace

OlvaneRunResult runOlvane(OlvaneChoice choice, OlvaneState& state, const fs::path& mainDbPath,
                          importengine::ImportPort& port)
{
    // These totals are reset on each run, so a reused state does not carry over the last run's
    // figures.
    state.totOnHand = 0;
    state.totICount = 0;
    OlvaneRunResult result;
    std::vector<const char*> done;  // files whose step completed
    // sales.txt is held from its check to its deletion: no other workstation
    // posts it meanwhile.
    std::unique_ptr<importengine::InputClaim> salesClaim;
    const auto run = [&](const std::string& title, const std::function<void(platform::Database&)>& work) {
        // Once a step has failed, every later step is skipped.
        if (result.failed)
            return;
        result.failed = !step(port, title, [&] {
            // Each step uses a fresh Database, so one step's transaction is over before the next
            // step opens its own connection.
            platform::Database db(mainDbPath);
            work(db);
        });
    };
    const auto sales = [&] {
        // processSales runs only if OK_SALES is still true after verifySales.
        state.OK_SALES = true;
        if (const auto file = platform::findFile(state.ImportPath, kSalesFile)) {
            salesClaim = std::make_unique<importengine::InputClaim>(*file, port);
            // If the claim reports the file taken, both sales steps are skipped and the run is not
            // marked failed.
            if (salesClaim->taken())
                return;
        }
        // verifySales runs even when no sales file was found.
        run("Error: ", [&](platform::Database& db) { verifySales(db, state, port); });
        if (!result.failed && state.OK_SALES)
            run("Process Sales Error: ", [&](platform::Database& db) {
                // The file is queued for deletion only when processSales returns true.
                if (processSales(db, state, port))
                    done.push_back(kSalesFile);
            });
    };
    const auto stock = [&] {
        run("Process Inventory ERROR ", [&](platform::Database& db) {
            if (processInventory(db, state, port))
                done.push_back(kStockFile);
        });
    };

    switch (choice) {
    case OlvaneChoice::All:
        run("Error: ", [&](platform::Database& db) {
            // Seeds the counters from which the customer and item steps number new rows.
            state.lastCustomer = highestCustomer(db);
            state.lastItem = highestItem(db);
        });
        if (result.failed)
            return result;
        port.startLog("BEGIN IMPORT.");
        if (!platform::findFile(state.ImportPath, kPartnersFile))
            port.log("Processing 'Customer Updates' ... NO UPDATES");
        else
            run("Customer Update Error ", [&](platform::Database& db) {
                processUpdatedCustomers(db, state, port);
                done.push_back(kPartnersFile);
            });
        // If a step has already failed, the else branch is taken and run does nothing there, so no
        // log line is written.
        if (!result.failed && !platform::findFile(state.ImportPath, kItemsFile))
            port.log("Processing 'Item Updates' ... NO UPDATES");
        else
            run("Item Update Error ", [&](platform::Database& db) {
                processUpdatedItems(db, state, port);
                done.push_back(kItemsFile);
            });
        // Inventory runs before sales, so an inventory failure skips sales.
        stock();
        sales();
        break;
    case OlvaneChoice::InventoryOnly:
        port.startLog("BEGIN INVENTORY IMPORT.");
        stock();
        break;
    case OlvaneChoice::SalesOnly:
        port.startLog("BEGIN SALES IMPORT.");
        sales();
        break;
    }
    if (result.failed)
        return result;
    std::vector<fs::path> files;
    // Files are looked up again by name; one that is no longer present is left out.
    for (const char* name : done)
        if (auto f = platform::findFile(state.ImportPath, name))
            files.push_back(*f);
    // salesClaim is still held here and is released on return, after the deletion.
    importengine::deleteProcessedFiles(files, port);
    return result;
}

}  // namespace fullupdate
