#pragma once
// The weekly extract of the QV, ZR and U.S. Tobacco runs: fills the five
// work tables (QVItemTracking, QVPromoTotal, QVExtractTable, QVRoiTable,
// QVUirTable) from one week of the sales record, the item master with its
// promotions and components, and the customer master.
//
// The work tables of a run are temporary tables of the run's own database
// connection (createWorkTables), so two workstations generating at once
// never see each other's rows, and neither waits for the other.

#include "platform/database.h"
#include "platform/progress.h"
#include "platform/value.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace mfrfiles {

struct ExtractRequest {
    std::string code;  // the programme code: Inventory.Project_Identifier of its items
    platform::Date startDate{};
    platform::Date endDate{};
    bool quarterStock = false;  // report Inventory_Quarterly in place of Inventory_Onhand
};

// The week's sales lines of the programme with their items' code and
// promotion code, both ends of the week included: the selection that fills
// QVItemTracking.
struct SalesQuery {
    std::string sql;
    platform::Params params;
};
SalesQuery weekSalesQuery(const ExtractRequest& request);

// The twelve-digit reporting key: the parent number and the item number,
// each zero-filled to 6 digits.
std::string skuNumber(const platform::Value& promoNumber, const platform::Value& itemNumber);

// Error(Overflow) of a key that does not fit its 12 digits (a parent or item
// number beyond six digits), naming the key and the item.
platform::Error skuTooWide(const std::string& sku, const platform::Value& itemNumber);

// The same key computed in SQL from two whole-number expressions, for the
// parents and items of at most six digits (all of them in practice); Null
// for the others, whose key keyRemainingLines gives.
std::string skuExpression(const std::string& promo, const std::string& item);

// Keys the QVExtractTable lines that have none yet (Null SKU_Number) by
// skuNumber, so that every key follows the one rule; error Overflow when one
// does not fit its 12 digits. Returns the number of QVExtractTable lines.
std::int64_t keyRemainingLines(platform::Database& db);

// The price classes' descriptions by class, each cut to its first six
// characters (Null where the class has none): the units' Price_ClassDesc.
std::map<std::int64_t, platform::Value> priceClassDescriptions(platform::Database& db);

// How the line that gives a key its unit is chosen among the key's lines.
enum class KeyLineChoice {
    First,            // the key's first line
    LowestPromotion,  // the line whose promotion text sorts first (case
                      // ignored, none before any); the first of those
};

// A key sold in the week that has no unit yet, with the line chosen for it
// and that line's item (the columns of `itemColumns`).
struct SoldKey {
    std::string sku;
    platform::Value promoNumber;
    platform::Value promotion;
    platform::Row item;
};

// The keys of the week's lines (QVExtractTable) for which `hasUnit` is
// false, in key order, each with the line chosen among the key's lines
// whose item is in Inventory (a key with none is left out). `itemColumns`:
// the item's fields as the caller reads them, each ", i.Field AS Name" (the
// table named i); the item rows hold them after the item number.
std::vector<SoldKey> soldKeysWithoutUnit(platform::Database& db, const std::string& itemColumns,
                                         KeyLineChoice choice,
                                         const std::function<bool(const std::string&)>& hasUnit);

// The item passes of an extract show the item they are at once in so many
// rows.
inline constexpr std::size_t kItemStatusEvery = 50;

// The five work tables, empty, private to the connection `db`; the run's
// statements name them as usual.
void createWorkTables(platform::Database& db);

// The week's sales lines of the programme into QVItemTracking, the component
// totals into QVPromoTotal, and the reportable lines with their keys into
// QVExtractTable. Returns the number of QVExtractTable rows.
std::int64_t extractSalesLines(platform::Database& db, const ExtractRequest& request, platform::Progress& progress);

// One QVRoiTable row per customer of the extract, with its chain account.
void buildCustomerRows(platform::Database& db, platform::Progress& progress);

// The reported units into QVUirTable: the programme's stocked items, then
// every key of the week's sales that has no unit yet; then the class
// descriptions. Returns the number of units (ttlUIR).
std::int64_t buildUnitRows(platform::Database& db, const ExtractRequest& request, platform::Progress& progress);

}  // namespace mfrfiles
