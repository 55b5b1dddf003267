#include "mfrfiles/weekly_extract.h"

#include "mfrfiles/trim.h"
#include "platform/codec.h"
#include "platform/recordset.h"
#include "platform/text_compare.h"
#include "schema/create.h"
#include "shell/format_routines.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace mfrfiles {

using platform::Database;
using platform::Params;
using platform::Progress;
using platform::Row;
using platform::Value;

namespace {

const char* const kExtractInsert =
    "INSERT INTO QVExtractTable (C_Number, Promo_Number, Item_Number, Quantity_Shipped, Invoice_Date, Price, "
    "Cig_Promo_Code, Promotion, SKU_Number) ";

// The size that marks a code-3 item as a shipper: the asterisk is part of
// the text, not a pattern.
constexpr const char* kShipperSize = "SHIPPER*";

bool isBlank(const Value& v)
{
    return v.isNull() || v.isEmpty() || trimBlanks(v.toText()).empty();
}

// A promotion code that is no number marks no promoted item.
double codeOr0(const Value& v) { return v.isNumeric() ? v.toDouble() : 0.0; }

// ASCII case ignored, as SQLite's UPPER folds in the extract's statements.
bool isShipperSize(const Value& size)
{
    return !size.isNull() && !size.isEmpty() && platform::sameNameIgnoringCase(size.toText(), kShipperSize);
}

// "column IN (?, ?)" for the items of the request's programmes, the codes
// appended to `params`.
std::string programmeCondition(const std::string& column, const ExtractRequest& request, Params& params)
{
    std::string marks;
    for (const std::string& code : request.programmes) {
        marks += marks.empty() ? "?" : ", ?";
        params.emplace_back(code);
    }
    return column + " IN (" + marks + ")";
}

// The item passes show the item they are at once in so many rows.
constexpr std::size_t kItemStatusEvery = 50;

// The twelve-digit reporting key: the parent number and the item number,
// each zero-filled to 6 digits.
std::string skuNumber(const Value& promoNumber, const Value& itemNumber)
{
    return shell::ZeroPad(promoNumber, 6) + shell::ZeroPad(itemNumber, 6);
}

// Error(Overflow) of a key that does not fit its 12 digits (a parent or item
// number beyond six digits), naming the key and the item.
platform::Error skuTooWide(const std::string& sku, const Value& itemNumber)
{
    return platform::Error(platform::err::Overflow, "The reporting key " + sku + " of item " +
                                                        itemNumber.textOr("") + " does not fit its 12 digits.");
}

// The price classes' descriptions by class, each cut to its first six
// characters (Null where the class has none).
std::map<std::int64_t, Value> priceClassDescriptions(Database& db)
{
    std::map<std::int64_t, Value> classes;
    for (const Row& r : db.query("SELECT Price_Class, Class_Desc FROM Price_Classes")) {
        if (r["Price_Class"].isNull())
            continue;
        const Value& desc = r["Class_Desc"];
        classes.emplace(r["Price_Class"].toInt64(),
                        desc.isNull() ? desc : Value(std::string(platform::cutToCp1252(desc.toText(), 6))));
    }
    return classes;
}

// The key computed in SQL from two whole-number expressions, for the
// parents and items of at most six digits (all of them in practice); Null
// for the others, whose key keyRemainingLines gives.
std::string skuExpression(const std::string& promo, const std::string& item)
{
    // One number of thirteen digits, its leading 1 cut off: the two
    // zero-filled six-digit halves in one conversion to text.
    return "CASE WHEN " + promo + " BETWEEN 0 AND 999999 AND " + item +
           " BETWEEN 0 AND 999999 THEN SUBSTR(CAST(1000000000000 + " + promo + " * 1000000 + " + item +
           " AS TEXT), 2) END";
}

// Keys the QVExtractTable lines that have none yet (Null SKU_Number) by
// skuNumber, so that every key follows the one rule; error Overflow when one
// does not fit its 12 digits. Returns the number of QVExtractTable lines.
std::int64_t keyRemainingLines(Database& db)
{
    const auto counts = db.queryFirst("SELECT COUNT(*) AS AllRows, COUNT(SKU_Number) AS Keyed FROM QVExtractTable");
    const std::int64_t rows = (*counts)["AllRows"].toInt64();
    if ((*counts)["Keyed"].toInt64() == rows)
        return rows;
    platform::RecordSet odd = platform::RecordSet::table(
        db, "QVExtractTable", platform::TableOptions().where(platform::Criteria("SKU_Number", platform::CompareOp::IsNull)));
    while (!odd.eof()) {
        const std::string sku = skuNumber(odd["Promo_Number"], odd["Item_Number"]);
        if (sku.size() != 12)
            throw skuTooWide(sku, odd["Item_Number"]);
        odd.edit();
        odd.setField("SKU_Number", Value(sku));
        odd.update();
        odd.moveNext();
    }
    return rows;
}

// One reported unit, as QVUirTable holds it.
struct Unit {
    Value upc;
    Value itemDesc;
    std::string sticks;
    std::string pack;
    Value size;
    Value unitOunces;
    Value priceClass;
    Value priceClassDesc;
    double inventory = 0;
    std::string sku;
    std::string promoCode;
    Value promoDescription;
    Value projectId;
    Value categoryCode;
};

// The position of a column of a query's rows, looked up once per query.
std::size_t column(const platform::Cursor& rows, const std::string& name)
{
    return rows.column(name);
}

std::size_t column(const platform::RowColumns& columns, const std::string& name)
{
    return columns.position(name);
}

// Where an item's fields stand in the rows of a query that selected them
// with itemColumns under `prefix`.
struct ItemFields {
    ItemFields(const platform::Cursor& rows, const std::string& prefix) : ItemFields(*rows.columns(), prefix) {}
    ItemFields(const platform::RowColumns& rows, const std::string& prefix)
        : itemNumber(column(rows, prefix + "Item_Number")), upc(column(rows, prefix + "Upc_Number")),
          upcRef(column(rows, prefix + "Cig_Upc_Ref")), description(column(rows, prefix + "Description")),
          altDesc(column(rows, prefix + "AltDesc")), sticks(column(rows, prefix + "Cig_Sticks")),
          pack(column(rows, prefix + "Pack")), size(column(rows, prefix + "Size")),
          unitOunces(column(rows, prefix + "UnitOunces")), priceClass(column(rows, prefix + "Price_Class")),
          category(column(rows, prefix + "MSA_Category_Code")), project(column(rows, prefix + "Project_Identifier"))
    {
    }
    std::size_t itemNumber, upc, upcRef, description, altDesc, sticks, pack, size, unitOunces, priceClass, category,
        project;
};

Value chooseUpc(const Value& reference, const Value& upc, UpcRule rule)
{
    Value chosen = upc;
    if (!isBlank(reference)) {
        if (reference.isNumeric() || rule == UpcRule::AsIs)
            chosen = reference;
        else if (rule == UpcRule::NumericOrZero)
            chosen = Value(0);
    }
    if (chosen.isNull() || chosen.isEmpty())
        return Value::null();
    if (chosen.isNumeric())
        return Value(chosen.toDouble());
    return chosen;  // the writer refuses it, naming it with every other row its file cannot hold
}

// From a Row, or from the row a cursor stands on: a pass then reads the
// columns it needs, not all of them.
template <class Source>
Unit unitFromItem(const Source& r, const ItemFields& f, UpcRule upcRule, bool plainDescription)
{
    Unit u;
    u.upc = chooseUpc(r.at(f.upcRef), r.at(f.upc), upcRule);
    u.itemDesc = plainDescription || isBlank(r.at(f.altDesc)) ? r.at(f.description) : r.at(f.altDesc);
    u.sticks = shell::ZeroPad(r.at(f.sticks), 4);
    u.pack = shell::ZeroPad(r.at(f.pack), 4);
    u.size = r.at(f.size);
    u.unitOunces = r.at(f.unitOunces);
    u.priceClass = r.at(f.priceClass);
    // The ZR file's class column: the category code, else the class's
    // description (fillClassDescriptions).
    u.priceClassDesc = r.at(f.category);
    u.projectId = r.at(f.project);
    u.categoryCode = r.at(f.category);
    return u;
}

std::string itemColumns(const std::string& table, const std::string& prefix)
{
    std::string sql;
    for (const char* f : {"Item_Number", "Upc_Number", "Cig_Upc_Ref", "Description", "AltDesc", "Cig_Sticks", "Pack",
                          "Size", "UnitOunces", "Price_Class", "MSA_Category_Code", "Project_Identifier"})
        sql += ", " + table + "." + f + " AS " + prefix + f;
    return sql;
}

// The units of a run in the order they are added, searchable by key.
class UnitList {
public:
    Unit* find(const std::string& sku)
    {
        auto it = bySku_.find(sku);
        return it == bySku_.end() ? nullptr : &units_[it->second];
    }
    void add(Unit unit)
    {
        bySku_.emplace(unit.sku, units_.size());
        units_.push_back(std::move(unit));
    }
    std::vector<Unit>& rows() { return units_; }

private:
    std::vector<Unit> units_;
    std::unordered_map<std::string, std::size_t> bySku_;
};

// The item a pass is at, shown every so many rows: the text of every row
// cost more than the row.
template <class Source>
void statusItem(Progress& progress, const char* pass, const Source& r, const ItemFields& f, std::size_t& count)
{
    if (count++ % kItemStatusEvery == 0)
        progress.status(std::string(pass) + r.at(f.itemNumber).textOr("") + "  " + r.at(f.description).textOr("") +
                        " ...");
}

// First pass: the programmes' stocked items. An item made of components
// (code 3) reports one unit per component found in Inventory, its stock
// times the component's quantity; a shipper reported as itself and any
// other item report themselves once, so that their stock is counted once.
void addStockedItems(Database& db, const ExtractRequest& request, Progress& progress, UnitList& list)
{
    const ExtractRules& rules = request.rules;
    const std::string stock = request.quarterStock ? "i.Inventory_Quarterly" : "i.Inventory_Onhand";
    Params params;
    const std::string sql = "SELECT i.Cig_Promo_Code, " + stock +
                            " AS Stock, c.Component_Number, c.Quantity, p.Promotion" + itemColumns("i", "") +
                            itemColumns("k", "K_") +
                            " FROM Inventory i"
                            " LEFT JOIN Inventory_Components c ON c.Item_Number = i.Item_Number AND i.Cig_Promo_Code = 3"
                            " LEFT JOIN Inventory k ON k.Item_Number = c.Component_Number"
                            " LEFT JOIN Inventory_Promotion p ON p.Item_Number = i.Item_Number"
                            " WHERE " +
                            programmeCondition("i.Project_Identifier", request, params) + " AND " + stock +
                            " > 0 ORDER BY i.Item_Number, c.Component_Number";
    platform::Cursor rows(db, sql, params);
    const ItemFields item(rows, "");
    const ItemFields part(rows, "K_");
    const std::size_t codeAt = column(rows, "Cig_Promo_Code"), stockAt = column(rows, "Stock"),
                      componentAt = column(rows, "Component_Number"), quantityAt = column(rows, "Quantity"),
                      promotionAt = column(rows, "Promotion");
    const bool plainAll = rules.plainDescriptions == PlainDescriptions::All;
    std::size_t count = 0;
    while (rows.step()) {
        const platform::Cursor& r = rows;
        statusItem(progress, "UIR 1 Item: ", r, item, count);
        const double stockQty = r.at(stockAt).toDoubleOr0();
        const double code = codeOr0(r.at(codeAt));
        const bool shipper = code == 3 && rules.shippersInStockAsThemselves && isShipperSize(r.at(item.size));
        if (code == 3 && !shipper) {
            if (r.at(part.itemNumber).isNull())
                continue;  // no component, or one missing from the item master
            const std::string sku = skuNumber(r.at(item.itemNumber), r.at(componentAt));
            const double qty = stockQty * r.at(quantityAt).toDoubleOr0();
            if (Unit* found = list.find(sku)) {
                found->inventory += qty;
                continue;
            }
            Unit u = unitFromItem(r, part, UpcRule::AsIs, plainAll);
            u.inventory = qty;
            u.sku = sku;
            u.promoCode = "Y";
            u.promoDescription = r.at(promotionAt);
            list.add(std::move(u));
            continue;
        }
        const bool promotional = shipper || code == 2;
        const std::string sku = skuNumber(promotional ? r.at(item.itemNumber) : Value(0), r.at(item.itemNumber));
        if (list.find(sku))
            continue;  // a shipper's further component rows
        const bool plain = shipper ? rules.plainDescriptions != PlainDescriptions::None : plainAll;
        Unit u = unitFromItem(r, item, rules.stockedUpc, plain);
        u.inventory = stockQty;
        u.sku = sku;
        u.promoCode = promotional ? "Y" : "";
        u.promoDescription = promotional ? r.at(promotionAt) : Value("");
        list.add(std::move(u));
    }
}

// Second pass: every key of the week's sales that has no unit yet gets one,
// with no stock, from the key's line that the rules choose among its lines
// whose item is in the master.
void addSoldKeys(Database& db, const ExtractRules& rules, Progress& progress, UnitList& list)
{
    const auto sold = soldKeysWithoutUnit(db, itemColumns("i", ""), rules.soldKeyLine,
                                          [&](const std::string& sku) { return list.find(sku) != nullptr; });
    if (sold.empty())
        return;
    const ItemFields item(sold.front().item.columns(), "");
    const bool plain = rules.plainDescriptions == PlainDescriptions::All;
    std::size_t count = 0;
    for (const SoldKey& key : sold) {
        statusItem(progress, "UIR 2 Item: ", key.item, item, count);
        Unit u = unitFromItem(key.item, item, rules.soldUpc, plain);
        u.inventory = 0;
        u.sku = key.sku;
        const Value& promotion = key.promotion;
        u.promoDescription = promotion.isNull() ? promotion : Value(trimBlanks(promotion.toText()));
        u.promoCode = key.promoNumber.toDoubleOr0() != 0 ? "Y" : " ";
        list.add(std::move(u));
    }
}

// Units without a category code take the first six characters of their
// price class's description.
void fillClassDescriptions(Database& db, std::vector<Unit>& units)
{
    const auto classes = priceClassDescriptions(db);
    for (Unit& u : units) {
        const Value& d = u.priceClassDesc;
        if (!(d.isNull() || d.isEmpty() || (d.isText() && d.asText().empty())))
            continue;
        if (u.priceClass.isNull() || !u.priceClass.isNumeric())
            continue;
        if (auto it = classes.find(u.priceClass.toInt64()); it != classes.end())
            u.priceClassDesc = it->second;
    }
}

void storeUnits(Database& db, const std::vector<Unit>& units)
{
    platform::BatchInsert insert(db,
                       "INSERT INTO QVUirTable (UPC_Number, Item_Desc, Sticks, Pack, Size, UnitOunces, Price_Class, "
                       "Price_ClassDesc, Inventory, SKU_Number, Promo_Code, Promo_Description, Project_ID, "
                       "MSA_Category_Code) VALUES ",
                       14);
    for (const Unit& u : units)
        insert.add({u.upc, u.itemDesc, u.sticks, u.pack, u.size, u.unitOunces, u.priceClass, u.priceClassDesc,
                    u.inventory, u.sku, u.promoCode, u.promoDescription, u.projectId, u.categoryCode});
    insert.finish();
}

// Promotion texts in ORDER BY order: none first.
bool promotionBefore(const Value& a, const Value& b)
{
    if (b.isNull())
        return false;
    return a.isNull() || platform::compareNoCase(a.toText(), b.toText()) < 0;
}

// Lines of code U of items other than 'QV' were sold by the unit: the file
// counts them in packs. A line whose item has no pack (0 or empty) cannot be
// converted: it stays as sold and is named in `unconverted`.
void countInPacks(Database& db, std::vector<std::string>& unconverted)
{
    platform::RecordSet lines = platform::RecordSet::table(
        db, "QVItemTracking",
        platform::TableOptions().where(platform::Criteria("Delivery_Code", platform::CompareOp::Eq, Value("U"))
                                           .also("Project_Identifier", platform::CompareOp::Ne, Value("QV"))));
    while (!lines.eof()) {
        const Value pack = lines["Pack"];
        if (pack.isNull() || !pack.isNumeric() || pack.toDouble() == 0) {
            unconverted.push_back("Item " + lines["Item_Number"].textOr("") + ", customer " +
                                  lines["C_Number"].textOr("") + ": " + lines["Quantity_Shipped"].textOr("") +
                                  " units");
            lines.moveNext();
            continue;
        }
        const double p = pack.toDouble();
        const Value quantity = lines["Quantity_Shipped"];
        const Value price = lines["Price"];
        // An empty quantity or price stays empty, which Round2 takes as 0.
        lines.edit();
        lines.setField("Quantity_Shipped",
                       Value(shell::Round2(quantity.isNull() ? Value::null() : Value(quantity.toDouble() / p))));
        lines.setField("Price", Value(shell::Round2(price.isNull() ? Value::null() : Value(p * price.toDouble()))));
        lines.update();
        lines.moveNext();
    }
}

// The items of the week's lines, each read once.
class ItemLookup {
public:
    ItemLookup(Database& db, const std::string& itemColumns)
        : select_(db, "SELECT i.Item_Number" + itemColumns + " FROM Inventory i WHERE i.Item_Number = ?")
    {
    }
    // Null when the line names no item of the item master.
    const Row* find(const Value& itemNumber)
    {
        if (itemNumber.isNull())
            return nullptr;
        if (itemNumber.kind() != Value::Kind::Long) {  // never cached: not a plain item number
            other_ = select_.first({itemNumber});
            return other_ ? &*other_ : nullptr;
        }
        auto [it, added] = items_.try_emplace(itemNumber.asLong());
        if (added)
            it->second = select_.first({itemNumber});
        return it->second ? &*it->second : nullptr;
    }

private:
    platform::Statement select_;
    std::unordered_map<std::int64_t, std::optional<Row>> items_;
    std::optional<Row> other_;
};

}  // namespace

std::vector<SoldKey> soldKeysWithoutUnit(Database& db, const std::string& itemColumns, KeyLineChoice choice,
                                         const std::function<bool(const std::string&)>& hasUnit)
{
    // One walk over the lines in their order keeps, for each key without a
    // unit, the line chosen so far: what sorting the distinct lines that
    // meet their items by key (and promotion) and taking each key's first
    // gives, without the sort of every line.
    constexpr std::size_t kHasUnit = static_cast<std::size_t>(-1);
    ItemLookup items(db, itemColumns);
    std::unordered_map<std::string, std::size_t> keyAt;
    std::vector<SoldKey> keys;
    std::vector<bool> chosen;
    platform::Cursor lines(db, "SELECT SKU_Number, Promo_Number, Promotion, Item_Number FROM QVExtractTable");
    std::string sku;
    while (lines.step()) {
        sku.assign(lines.isNull(0) ? std::string_view() : lines.text(0));
        auto it = keyAt.find(sku);
        if (it == keyAt.end()) {
            const bool skip = hasUnit(sku);
            it = keyAt.emplace(sku, skip ? kHasUnit : keys.size()).first;
            if (!skip) {
                keys.push_back({sku, {}, {}, {}});
                chosen.push_back(false);
            }
        }
        if (it->second == kHasUnit)
            continue;
        SoldKey& key = keys[it->second];
        const bool isChosen = chosen[it->second];
        if (isChosen && choice == KeyLineChoice::First)
            continue;
        Value promotion = lines.at(2);
        if (isChosen && !promotionBefore(promotion, key.promotion))
            continue;
        const Row* item = items.find(lines.at(3));
        if (!item)
            continue;
        key.promoNumber = lines.at(1);
        key.promotion = std::move(promotion);
        key.item = *item;
        chosen[it->second] = true;
    }

    std::vector<SoldKey> out;
    out.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (chosen[i])
            out.push_back(std::move(keys[i]));
    std::sort(out.begin(), out.end(),
              [](const SoldKey& a, const SoldKey& b) { return platform::compareNoCase(a.sku, b.sku) < 0; });
    return out;
}

SalesQuery weekSalesQuery(const ExtractRequest& request)
{
    // The week's lines are read through the date index and then matched to
    // their items (the cross join keeps that order): the week is a small,
    // contiguous part of years of sales. A line with a time of day on the
    // last day still counts; one without a promotion number has none.
    Params params{Value(request.startDate), Value(platform::dates::addDays(request.endDate, 1))};
    const std::string programmes = programmeCondition("i.Project_Identifier", request, params);
    return {"SELECT t.C_Number, COALESCE(t.Promo_Number, 0), t.Item_Number, t.Quantity_Shipped, t.Invoice_Date, "
            "t.Price, i.Project_Identifier, i.Cig_Promo_Code, i.Pack, t.Delivery_Code "
            "FROM Item_Tracking t CROSS JOIN Inventory i "
            "WHERE i.Item_Number = t.Item_Number AND t.Invoice_Date >= ? AND t.Invoice_Date < ? AND " +
                programmes,
            std::move(params)};
}

void createWorkTables(Database& db)
{
    // In memory: a week's work is a few megabytes, and in a file every
    // statement of the run wrote, read back and truncated its pages.
    db.exec("PRAGMA temp_store = MEMORY");
    for (const char* table : {"QVItemTracking", "QVExtractTable", "QVRoiTable", "QVUirTable", "QVPromoTotal"}) {
        schema::TableDef def = schema::catalog().table(schema::DatabaseKind::Main, table);
        // The week's lines are read whole by every step after the first: an
        // index kept up while they go in cost more than it ever saved.
        if (def.name == "QVItemTracking")
            def.indexes.clear();
        schema::createTemporaryTable(db, def);
    }
}

std::int64_t extractSalesLines(Database& db, const ExtractRequest& request, Progress& progress)
{
    progress.status("Extracting Data (QVItemTracking) ....");
    const SalesQuery week = weekSalesQuery(request);
    db.exec("INSERT INTO QVItemTracking (C_Number, Promo_Number, Item_Number, Quantity_Shipped, Invoice_Date, Price, "
            "Project_Identifier, Cig_Promo_Code, Pack, Delivery_Code) " +
                week.sql,
            week.params);
    if (request.rules.packUnits) {
        std::vector<std::string> unconverted;
        countInPacks(db, unconverted);
        if (request.unconvertedUnits)
            *request.unconvertedUnits = std::move(unconverted);
    }

    progress.status("Extracting Data (QVPromoTotal) ....");
    db.exec("INSERT INTO QVPromoTotal (Item_Number, QuantityTotal) "
            "SELECT Item_Number, SUM(Quantity) FROM Inventory_Components GROUP BY Item_Number");
    progress.status("Extracting Data (Update QVPromoTotal) ....");
    // Prices are divided by the total: a total of 0 (or of no quantities at
    // all) counts as 1.
    db.exec("UPDATE QVPromoTotal SET QuantityTotal = 1 WHERE QuantityTotal = 0 OR QuantityTotal IS NULL");

    // Each line's key is set as it is added, from its parent and its item.
    const std::string lineSku = skuExpression("q.Promo_Number", "q.Item_Number");
    const std::string componentSku = skuExpression("q.Item_Number", "c.Component_Number");
    const std::string lineColumns = "q.C_Number, q.Promo_Number, q.Item_Number, q.Quantity_Shipped, q.Invoice_Date, "
                                    "q.Price, q.Cig_Promo_Code";
    // A line reported under its own item as the promotion, with the item's
    // promotion text.
    const std::string asItsOwnPromotion =
        "SELECT q.C_Number, q.Item_Number, q.Item_Number, q.Quantity_Shipped, q.Invoice_Date, q.Price, "
        "q.Cig_Promo_Code, p.Promotion, " +
        skuExpression("q.Item_Number", "q.Item_Number") +
        " FROM QVItemTracking q LEFT JOIN Inventory_Promotion p ON p.Item_Number = q.Item_Number";

    progress.status("Extracting Data (QVExtractTable-NonPromo) ....");
    db.exec(kExtractInsert + ("SELECT " + lineColumns + ", ?, " + lineSku) +
                " FROM QVItemTracking q WHERE q.Promo_Number = 0 AND q.Cig_Promo_Code = 0",
            {Value("")});

    // A line sold under an open-stock promotion is reported under it whatever
    // its item's code; a line of an item with components is reported through
    // them as well (below).
    progress.status("Extracting Data (QVExtractTable-Promo1) ....");
    db.exec(kExtractInsert + ("SELECT " + lineColumns + ", o.OpenPromotion, " + lineSku) +
            " FROM QVItemTracking q LEFT JOIN Inventory_OpenPromo o ON o.Item_Number = q.Promo_Number"
            " WHERE q.Promo_Number <> 0");

    progress.status("Extracting Data (QVExtractTable-Promo2) ....");
    db.exec(kExtractInsert + asItsOwnPromotion + " WHERE q.Cig_Promo_Code = 2 AND q.Promo_Number = 0");

    progress.status("Extracting Data (QVExtractTable-Promo3) ....");
    const ComponentLines components = request.rules.componentLines;
    if (components == ComponentLines::PromotionsAndShippers)
        db.exec("UPDATE QVItemTracking SET Cig_Promo_Code = 4 WHERE Cig_Promo_Code = 3 AND Item_Number IN "
                "(SELECT Item_Number FROM Inventory WHERE UPPER(Size) = ?)",
                {Value(kShipperSize)});
    if (components != ComponentLines::None)
        db.exec(kExtractInsert +
                std::string("SELECT q.C_Number, q.Item_Number, c.Component_Number, q.Quantity_Shipped * c.Quantity, "
                            "q.Invoice_Date, q.Price / t.QuantityTotal, q.Cig_Promo_Code, p.Promotion, ") +
                componentSku +
                " FROM QVItemTracking q"
                " CROSS JOIN QVPromoTotal t CROSS JOIN Inventory_Components c"
                " LEFT JOIN Inventory_Promotion p ON p.Item_Number = q.Item_Number"
                " WHERE c.Item_Number = q.Item_Number AND t.Item_Number = q.Item_Number" +
                (components == ComponentLines::PromotionsAndShippers ? " AND q.Cig_Promo_Code = 3" : "") +
                " ORDER BY c.rowid, q.rowid");
    if (components == ComponentLines::PromotionsAndShippers)
        db.exec(kExtractInsert + asItsOwnPromotion + " WHERE q.Cig_Promo_Code = 4");

    return keyRemainingLines(db);
}

void buildCustomerRows(Database& db, Progress& progress)
{
    progress.status("Creating Customer Records ....");
    // The chain account's two address lines go in the reverse order of the
    // customer's own.
    db.exec("INSERT INTO QVRoiTable (C_Number, C_ClassOfTrade, C_Name, C_Address1, C_Address2, C_City, C_State, "
            "C_Zip, C_StatementAccount, Ch_Name, Ch_Address1, Ch_Address2, Ch_City, Ch_State, Ch_Zip) "
            "SELECT c.C_Number, c.C_ClassOfTrade, c.C_Name, c.C_Address, c.C_CoName, c.C_City, c.C_State, c.C_Zip, "
            "c.C_StatementAccount, ch.C_Name, ch.C_CoName, ch.C_Address, ch.C_City, ch.C_State, ch.C_Zip "
            "FROM Customer c LEFT JOIN Customer ch ON ch.C_Number = c.C_StatementAccount "
            "WHERE c.C_Number IN (SELECT C_Number FROM QVExtractTable) ORDER BY c.C_Number");
}

std::int64_t buildUnitRows(Database& db, const ExtractRequest& request, Progress& progress)
{
    progress.status("Creating Inventory Records ....");
    UnitList list;
    addStockedItems(db, request, progress, list);
    addSoldKeys(db, request.rules, progress, list);
    progress.status("Update Class Description ....");
    fillClassDescriptions(db, list.rows());
    storeUnits(db, list.rows());
    return static_cast<std::int64_t>(list.rows().size());
}

}  // namespace mfrfiles
