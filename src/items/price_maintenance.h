#pragma once
// Price maintenance of the quick MULTICAT fields grid: an item's costs and
// prices recalculated from the user's formulas, the date of the last price
// change, markdowns (rows of Inventory_Specials) for the selected items and
// the delete of the selected items. The screen keeps one PriceMaintenance
// for its life: the working values carry over from one call to the next.
//
// A formula is written in spreadsheet syntax without the leading "=" and may
// name the working values COST, NET, PRICE, PACK and W; they are replaced
// as plain text (also inside longer words) before the formula is evaluated
// by our own evaluator (formula_eval.h).

#include "platform/messages.h"
#include "platform/value.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Database;
}

namespace items {

struct ItemDeleteResult;

// The eight formula slots, one per target field.
struct PricingFormulas {
    std::string strBaseFormula;    // BaseCost
    std::string strNetFormula;     // NetCost
    std::string strPriceFormula;   // Price1
    std::string strPriceFormula2;  // Price2
    std::string strPriceFormula3;  // Price3
    std::string strPriceFormula4;  // Price4
    std::string strUnitFormula;    // Unit_Price
    std::string strRetailFormula;  // Retail1
};

// The working values the formulas name.
struct WorkingValues {
    double cost = 0;   // COST
    double net = 0;    // NET
    double price = 0;  // PRICE
    double pack = 0;   // PACK
    double w = 0;      // W: nothing sets it
};

// replaceMe: `formula` with the first `find` replaced by `replace`; sets
// `allClear` when there is none (the formula then comes back unchanged).
std::string replaceMe(std::string_view formula, std::string_view find, std::string_view replace, bool& allClear);

inline constexpr const char* kInvalidFormulaTitle = "Invalid Formula";

class PriceMaintenance {
public:
    PriceMaintenance(platform::Database& db, platform::Messages& messages);

    PricingFormulas formulas;
    WorkingValues working;
    std::string myNewFormula;  // the last formula after substitution
    bool okUpdate = true;      // the last evaluation gave a number

    // myNewFormula = the formula with every NET, then COST, then W replaced.
    void createFormulaNet(std::string_view formula);
    // ... with every PRICE, then PACK replaced.
    void createFormulaRetail(std::string_view formula);
    // ... with the first COST replaced, a value not below zero written with
    // a leading blank.
    void createFormulaCost(std::string_view formula);

    // The formula's value; -1 after reporting "Invalid pricing formula: "
    // and the formula (okUpdate false).
    double evaluateFormula(std::string_view formula);

    // The recalculations of the item, after the caller stored the changed
    // quantity in its working value (COST, NET or PRICE). Each field is
    // stored, rounded to cents, as its step computes it; a formula that
    // gives no number ends the routine and keeps what earlier steps stored.
    void baseCostChange(std::int32_t item);
    void netCostChange(std::int32_t item);
    void priceChange(std::int32_t item);

    // Date_LastChange of the item = today (the date alone).
    void priceChangeDateUpdate(std::int32_t item, platform::Date today);

private:
    enum class Substitution { NetCostW, NetCostWThenPricePack, PricePack };
    // One step; false when the routine has to end.
    bool step(std::int32_t item, const std::string& slot, const char* field, Substitution how,
              double* result = nullptr);
    void readPriceAndPack(std::int32_t item, bool price);
    // PRICE and PACK from the row, then Price2 to Retail1.
    void pricesFromFirstPrice(std::int32_t item);

    platform::Database& db_;
    platform::Messages& messages_;
};

// --- markdowns ------------------------------------------------------------

// What the markdown dialog fills.
struct Markdown {
    platform::Date startDate;
    platform::Date endDate;
    double spPrice = 0;
    std::string spMess;
    std::int32_t spQty = 0;
    bool subtractP = false;
    bool unlimitedQ = false;
};

// The markdown run over the selected items (in the order selected): no
// item selected -> "No items have been selected"; then the dialog
// (`askMarkdown`; nothing: not confirmed, nothing written). An item that
// has a specials row already is asked about; the rows are written after the
// questions, in one transaction, and the run's summary is shown. Returns
// the count of rows added or overwritten (cnt); nothing when nothing ran.
std::optional<int> markdownSelected(platform::Database& db, platform::Messages& messages,
                                    const std::vector<std::int32_t>& selected,
                                    const std::function<std::optional<Markdown>()>& askMarkdown);

// The summary text: startDate " thru " endDate " : " spPrice
// ": Records added or modified = " cnt.
std::string markdownSummary(const Markdown& markdown, int count);

// The delete of the selected items: one question for all of them, then the
// item delete's rules for each (naming the item, keeping its sales lines).
// Empty when the question was answered No.
std::vector<ItemDeleteResult> deleteSelectedItems(platform::Database& db, platform::Messages& messages,
                                                  const std::vector<std::int32_t>& selected, platform::Date today);

}  // namespace items
