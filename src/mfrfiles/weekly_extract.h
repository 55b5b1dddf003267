#pragma once
// The weekly extract of the manufacturer files: fills the five work tables
// (QVItemTracking, QVPromoTotal, QVExtractTable, QVRoiTable, QVUirTable)
// from one week of the sales record, the item master with its promotions
// and components, and the customer master. The QV, ZR and U.S. Tobacco runs
// and the MULTICAT files share it; what their files count differently is
// told by ExtractRules.
//
// The work tables of a run are temporary tables of the run's own database
// connection (createWorkTables), so two workstations generating at once
// never see each other's rows, and neither waits for the other.

#include "platform/database.h"
#include "platform/progress.h"
#include "platform/value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mfrfiles {

// How the line that gives a key its unit is chosen among the key's lines.
enum class KeyLineChoice {
    First,            // the key's first line
    LowestPromotion,  // the line whose promotion text sorts first (case
                      // ignored, none before any); the first of those
};

// Which of the week's lines are reported through their items' components
// as well as they were sold.
enum class ComponentLines {
    EveryItem,  // every line whose item has component rows, whatever its code
    // Lines of code 3 only; a shipper's (a code-3 item whose size, case
    // ignored, is the text "SHIPPER*") are reported as the shipper itself,
    // with code 4, in place of its components.
    PromotionsAndShippers,
    None,  // no line
};

// How a unit's UPC is taken when its item has a reference UPC (Cig_Upc_Ref
// not blank); without one it is the item's Upc_Number.
enum class UpcRule {
    AsIs,           // the reference, whatever it holds
    NumericOrZero,  // the reference when it is a number, else 0
    NumericOrUpc,   // the reference when it is a number, else the item's UPC
};

// Which units keep their item's plain description when it has an
// alternate one (AltDesc).
enum class PlainDescriptions {
    None,      // none: the alternate description is reported
    Shippers,  // a shipper reported as itself
    All,       // every unit
};

// What the files of a run count differently. The defaults are the rules of
// the QV, ZR and U.S. Tobacco files.
struct ExtractRules {
    ComponentLines componentLines = ComponentLines::EveryItem;
    // Lines of code U of items other than 'QV' are counted in packs
    // (quantity / pack, price x pack, both rounded to cents).
    bool packUnits = false;
    // First unit pass: a shipper in stock reports itself (promoted), not
    // its components.
    bool shippersInStockAsThemselves = false;
    UpcRule stockedUpc = UpcRule::AsIs;  // units of the items in stock (not their components)
    UpcRule soldUpc = UpcRule::AsIs;     // units of keys that only sold
    PlainDescriptions plainDescriptions = PlainDescriptions::None;
    KeyLineChoice soldKeyLine = KeyLineChoice::First;
};

struct ExtractRequest {
    // Inventory.Project_Identifier of the items reported: the programme's
    // code, or the codes of a combined file.
    std::vector<std::string> programmes;
    platform::Date startDate{};
    platform::Date endDate{};
    bool quarterStock = false;  // report Inventory_Quarterly in place of Inventory_Onhand
    ExtractRules rules{};
    // With packUnits: filled with the lines of code U that stayed as sold
    // because their item has no pack (0 or empty), one text each; nullptr:
    // not wanted.
    std::vector<std::string>* unconvertedUnits = nullptr;
};

// The week's sales lines of the programmes with their items' code,
// promotion code and pack, both ends of the week included: the selection
// that fills QVItemTracking.
struct SalesQuery {
    std::string sql;
    platform::Params params;
};
SalesQuery weekSalesQuery(const ExtractRequest& request);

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

// The five work tables, empty, private to the connection `db`; the run's
// statements name them as usual.
void createWorkTables(platform::Database& db);

// The week's sales lines of the programmes into QVItemTracking, the
// component totals into QVPromoTotal, and the reportable lines with their
// keys into QVExtractTable. Returns the number of QVExtractTable rows (0:
// nothing to report; the run stops there).
std::int64_t extractSalesLines(platform::Database& db, const ExtractRequest& request, platform::Progress& progress);

// One QVRoiTable row per customer of the extract, with its chain account.
void buildCustomerRows(platform::Database& db, platform::Progress& progress);

// The reported units into QVUirTable: the programmes' stocked items (by
// item number and then component number), then every key of the week's
// sales that has no unit yet (by key), each key once; then the class
// descriptions. Returns the number of units (ttlUIR).
std::int64_t buildUnitRows(platform::Database& db, const ExtractRequest& request, platform::Progress& progress);

}  // namespace mfrfiles
