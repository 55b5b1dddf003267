/*
 * Recomputes an item's costs and prices from its pricing formulas and runs the markdown and bulk
 * delete of selected items. A PriceMaintenance object keeps the formulas, the working values (net,
 * cost, w, price, pack), the last substituted formula and the okUpdate flag. Each change handler
 * calls step for its formulas in a fixed chain, and a failed evaluation stops the chain. step puts
 * working values into the formula text, evaluates it, rounds the result to two places and writes
 * it to the item's Inventory row. markdownSelected asks all its questions before one transaction
 * writes the specials, and deleteSelectedItems confirms once and then deletes item by item.
 */
#include "items/price_maintenance.h"

#include "items/formula_eval.h"
#include "items/item_delete.h"
#include "platform/database.h"
#include "platform/table_writes.h"
#include "platform/text_compare.h"
#include "shell/format_routines.h"
#include "shell/trim.h"


namespace items {

using platform::Value;

namespace {

// Formulas are matched in upper case, so "cost*1.1" finds COST.
std::string trimmedUpper(std::string_view s) { return platform::upperAscii(shell::trimBlanks(s)); }

// Every occurrence, one after the other, as replaceMe is called until it
// finds none.
std::string replaceEvery(std::string formula, std::string_view find, double value)
{
    // The value is written as plain number text: 10 becomes "10" and 2.50 becomes "2.5".
    const std::string text = platform::numbers::toText(value);
    bool allClear = false;
    for (;;) {
        formula = replaceMe(formula, find, text, allClear);
        if (allClear)
            return formula;
    }
}

platform::Criteria itemIs(std::int32_t item)
{
    return platform::Criteria("Item_Number", platform::CompareOp::Eq, Value(item));
}


}  // namespace

std::string replaceMe(std::string_view formula, std::string_view find, std::string_view replace, bool& allClear)
{
    // An empty search text counts as not found, so a caller's loop ends at once.
    const auto at = find.empty() ? std::string_view::npos : formula.find(find);
    if (at == std::string_view::npos) {
        allClear = true;
        return std::string(formula);
    }
    allClear = false;
    std::string out(formula.substr(0, at));
    out += replace;
    out += formula.substr(at + find.size());
    return out;
}

PriceMaintenance::PriceMaintenance(platform::Database& db, platform::Messages& messages)
    : db_(db), messages_(messages)
{
}

void PriceMaintenance::createFormulaNet(std::string_view formula)
{
    std::string f = replaceEvery(std::string(formula), "NET", working.net);
    f = replaceEvery(std::move(f), "COST", working.cost);
    myNewFormula = replaceEvery(std::move(f), "W", working.w);
}

void PriceMaintenance::createFormulaRetail(std::string_view formula)
{
    std::string f = replaceEvery(std::string(formula), "PRICE", working.price);
    myNewFormula = replaceEvery(std::move(f), "PACK", working.pack);
}

void PriceMaintenance::createFormulaCost(std::string_view formula)
{
    const std::string number = platform::numbers::toText(working.cost);
    bool allClear = false;
    // Only the first COST is replaced. A negative cost goes in as its own text, and any other cost
    // goes in after one blank.
    myNewFormula = replaceMe(formula, "COST", working.cost < 0 ? number : " " + number, allClear);
}

double PriceMaintenance::evaluateFormula(std::string_view formula)
{
    try {
        return evaluateExpression(formula);
    } catch (const FormulaError&) {
        // The message names the substituted formula, with the working values already in place.
        messages_.show("Invalid pricing formula: " + std::string(formula), kInvalidFormulaTitle);
        okUpdate = false;
        // The caller reads -1 together with okUpdate being false; the -1 itself is never stored.
        return -1;
    }
}

bool PriceMaintenance::step(std::int32_t item, const std::string& slot, const char* field, Substitution how,
                            double* result)
{
    const std::string formula = trimmedUpper(slot);
    // A blank or one-character formula skips the field and reports success, so the chain goes on
    // to its next formula.
    if (formula.size() < 2)
        return true;
    // Reset for each formula, so only this evaluation decides whether the field is written.
    okUpdate = true;
    if (how == Substitution::PricePack) {
        createFormulaRetail(formula);
    } else {
        createFormulaNet(formula);
        // The chained formulas may name PRICE and PACK as well as NET, COST and W; the price and
        // pack values come from readPriceAndPack.
        if (how == Substitution::NetCostWThenPricePack)
            createFormulaRetail(myNewFormula);
    }
    // Example: with cost 10 and formula "COST*1.1", the text becomes "10*1.1", evaluates to 11 and
    // is stored as 11.
    const double value = shell::Round2(Value(evaluateFormula(myNewFormula)));
    if (!okUpdate)
        return false;
    platform::updateRows(db_, "Inventory", {{field, Value(value)}}, itemIs(item));
    // The result lets later formulas in the chain see this value: net for BaseCost, cost and price
    // for Price1.
    if (result)
        *result = value;
    return true;
}

void PriceMaintenance::readPriceAndPack(std::int32_t item, bool price)
{
    const auto row = db_.queryFirst("SELECT Price1, Pack FROM Inventory WHERE Item_Number = ?", {Value(item)});
    // A missing item raises the database's no-current-record error instead of pricing from zeroes.
    if (!row)
        throw platform::Error(platform::err::NoCurrentRecord, platform::errorDescription(platform::err::NoCurrentRecord));
    // When price is false, working.price keeps its earlier value.
    if (price)
        working.price = (*row)["Price1"].toDoubleOr0();
    working.pack = (*row)["Pack"].toDoubleOr0();
}

void PriceMaintenance::pricesFromFirstPrice(std::int32_t item)
{
    // Price1 is read back from the row, so the value step just stored for it is used.
    readPriceAndPack(item, true);
    // The order is fixed: Price2, Price3, Price4, unit price, then Retail1; the first failed
    // formula stops the rest.
    for (const auto& [slot, field] : {std::pair{&formulas.strPriceFormula2, "Price2"},
                                      {&formulas.strPriceFormula3, "Price3"},
                                      {&formulas.strPriceFormula4, "Price4"},
                                      {&formulas.strUnitFormula, "Unit_Price"},
                                      {&formulas.strRetailFormula, "Retail1"}})
        if (!step(item, *slot, field, Substitution::NetCostWThenPricePack))
            return;
}

void PriceMaintenance::baseCostChange(std::int32_t item)
{
    // The net cost is computed first, and Price1 is only computed from it when that succeeds.
    if (step(item, formulas.strNetFormula, "NetCost", Substitution::NetCostW, &working.net) &&
        step(item, formulas.strPriceFormula, "Price1", Substitution::NetCostW))
        pricesFromFirstPrice(item);
}

void PriceMaintenance::netCostChange(std::int32_t item)
{
    // The new base cost goes into working.cost before Price1 is computed, so the price formula
    // sees it.
    if (step(item, formulas.strBaseFormula, "BaseCost", Substitution::NetCostW, &working.cost) &&
        step(item, formulas.strPriceFormula, "Price1", Substitution::NetCostW, &working.price))
        pricesFromFirstPrice(item);
}

void PriceMaintenance::priceChange(std::int32_t item)
{
    // Only Pack is refreshed here; the price already in working.price is used.
    readPriceAndPack(item, false);
    step(item, formulas.strRetailFormula, "Retail1", Substitution::PricePack);
}

void PriceMaintenance::priceChangeDateUpdate(std::int32_t item, platform::Date today)
{
    // Only the change date is written; no formulas run here.
    platform::updateRows(db_, "Inventory", {{"Date_LastChange", Value(today)}}, itemIs(item));
}

// --- markdowns ------------------------------------------------------------

std::string markdownSummary(const Markdown& m, int count)
{
    // For example "<start> thru <end> : 1.99: Records added or modified = 3", with dates and price
    // written as text.
    return platform::dates::toText(m.startDate) + " thru " + platform::dates::toText(m.endDate) + " : " +
           platform::numbers::toText(m.spPrice) + ": Records added or modified = " + std::to_string(count);
}

std::optional<int> markdownSelected(platform::Database& db, platform::Messages& messages,
                                    const std::vector<std::int32_t>& selected,
                                    const std::function<std::optional<Markdown>()>& askMarkdown)
{
    if (selected.empty()) {
        messages.show("No items have been selected", "Please select item(s)");
        return std::nullopt;
    }
    const std::optional<Markdown> m = askMarkdown();
    // A cancelled dialog ends the run with nothing written.
    if (!m)
        return std::nullopt;

    // Asked first, written after: no question waits while the database is
    // locked, and the run goes in whole or not at all.
    struct Write {
        std::int32_t item;
        std::optional<std::int64_t> rowid;  // the row overwritten; none: a new row
    };
    std::vector<Write> writes;
    for (std::int32_t item : selected) {
        // When an item has several specials, the lowest rowid is the one overwritten.
        const Value found =
            db.scalar("SELECT rowid FROM Inventory_Specials WHERE Item_Number = ? ORDER BY rowid", {Value(item)});
        if (found.isNull()) {
            writes.push_back({item, std::nullopt});
            continue;
        }
        // Declining skips the item: it is neither written nor counted.
        if (messages.askYesNo("A markdown is already set up for item: " + std::to_string(item) +
                                  "\rDo you wish to over-write with this new markdown ?",
                              "Existing Markdown", platform::Icon::None))
            writes.push_back({item, found.toInt64()});
    }

    // All inserts and updates commit together, after every question has been answered.
    platform::Transaction tx(db);
    for (const auto& w : writes) {
        const platform::FieldValues values = {
            {"Item_Number", Value(w.item)},        {"Start_Date", Value(m->startDate)},
            {"End_Date", Value(m->endDate)},       {"Price", Value(m->spPrice)},
            {"Subtract_From_List", Value(m->subtractP)}, {"Unlimited", Value(m->unlimitedQ)},
            {"Units_Limit", Value(m->spQty)},      {"special_message", Value(m->spMess)},
        };
        if (w.rowid)
            platform::updateRows(db, "Inventory_Specials", values,
                                 platform::Criteria::sql("rowid = ?", {Value(*w.rowid)}));
        else
            platform::insertRow(db, "Inventory_Specials", values);
    }
    tx.commit();
    // The count covers new rows and overwritten rows alike.
    const int count = static_cast<int>(writes.size());
    messages.show(markdownSummary(*m, count), "Process Complete");
    return count;
}

std::vector<ItemDeleteResult> deleteSelectedItems(platform::Database& db, platform::Messages& messages,
                                                  const std::vector<std::int32_t>& selected, platform::Date today)
{
    std::vector<ItemDeleteResult> results;
    // A single confirmation covers the whole selection; declining returns an empty list.
    if (!messages.askYesNo("Are you sure that you want to delete these selected items?", "Confirm Item Delete"))
        return results;
    ItemDeleteOptions options;
    options.nameItemNumber = true;
    // askFinalQuestion is off, so no item asks again once the run is confirmed.
    options.askFinalQuestion = false;
    options.removeSalesLines = false;
    // Items are deleted in selection order, one result each.
    for (std::int32_t item : selected)
        results.push_back(deleteItem(db, item, options, messages, today));
    return results;
}

}  // namespace items
