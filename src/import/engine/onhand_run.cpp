#include "import/engine/onhand_run.h"

#include "import/engine/field_cut.h"
#include "import/engine/import_files.h"
#include "platform/database.h"
#include "platform/table_writes.h"

#include <unordered_set>
#include <vector>

namespace importengine {

namespace {

struct StockLine {
    std::int32_t item = 0;
    double quantity = 0;
};

}  // namespace

OnHandLayout qvinvLayout()
{
    return {"qvinv.txt", FieldSpec::columns(1, 6), FieldSpec::columns(7, 10), false, false};
}

OnHandLayout corlinLayout()
{
    return {"wcsceb.dat", FieldSpec::columns(1, 7), FieldSpec::columns(23, 10), true, true};
}

std::string onHandSuccessText(double total)
{
    return "The import was successful.  " + platform::numbers::toText(total) + " total on-hand units updated";
}

std::string skuNotFoundText(std::int32_t item)
{
    return "SKU number  " + std::to_string(item) + "  was not found. Process will continue for other items.";
}

OnHandResult runOnHandImport(const OnHandRequest& request, ImportPort& port)
{
    OnHandResult result;
    const bool ran = runWithErrorBox(port, [&] {
        const auto file = importFile(request.importFolder, request.layout.fileName);
        auto lines = readImportLines(file);
        while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string::npos)
            lines.pop_back();

        std::vector<StockLine> stock;
        stock.reserve(lines.size());
        for (const auto& line : lines)
            stock.push_back({wholeNumber(cutField(line, request.layout.item, {})),
                             number(cutField(line, request.layout.quantity, {}))});

        platform::Database db(request.mainDbPath);
        std::unordered_set<std::int32_t> known;
        for (const auto& row : db.query("SELECT Item_Number FROM Inventory"))
            known.insert(row.at(0).toInt32());

        // Missing items are told before anything changes; the others apply.
        std::vector<StockLine> found;
        found.reserve(stock.size());
        for (const auto& s : stock) {
            if (!known.count(s.item)) {
                port.message(skuNotFoundText(s.item), "SKU Number Not Found");
                continue;
            }
            found.push_back(s);
            result.total += s.quantity;
        }

        {
            platform::Transaction tx(db);
            db.exec(request.layout.clearQuarterly ? "UPDATE Inventory SET Inventory_Onhand = 0, Inventory_Quarterly = 0"
                                                  : "UPDATE Inventory SET Inventory_Onhand = 0");
            std::int64_t done = 0;
            for (const auto& s : found) {
                port.status("Item Number: " + std::to_string(s.item));
                db.exec("UPDATE Inventory SET Inventory_Onhand = ?, Inventory_Quarterly = ? WHERE Item_Number = ?",
                        {s.quantity, s.quantity, s.item});
                if (++done % 1024 == 0)
                    port.step(done, static_cast<std::int64_t>(found.size()));
            }
            tx.commit();
        }
        result.posted = true;
        port.message(onHandSuccessText(result.total), "Import Successful");
        if (!request.layout.keepFile)
            deleteProcessedFiles({file}, port);
    });
    if (!ran)
        result = {};
    return result;
}

}  // namespace importengine
