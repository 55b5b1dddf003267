#include "mfrfiles/weekly_extract.h"

#include "mfrfiles/sku_rows.h"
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

bool isBlank(const Value& v)
{
    return v.isNull() || v.isEmpty() || trimBlanks(v.toText()).empty();
}

double numberOr0(const Value& v)
{
    return v.isNull() || v.isEmpty() ? 0.0 : v.toDouble();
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
          category(column(rows, prefix + "MSA_Category_Code"))
    {
    }
    std::size_t itemNumber, upc, upcRef, description, altDesc, sticks, pack, size, unitOunces, priceClass, category;
};

// From a Row, or from the row a cursor stands on: a pass then reads the
// columns it needs, not all of them.
template <class Source>
Unit unitFromItem(const Source& r, const ItemFields& f)
{
    Unit u;
    const Value& upcRef = r.at(f.upcRef);
    const Value& upc = isBlank(upcRef) ? r.at(f.upc) : upcRef;
    if (upc.isNull() || upc.isEmpty())
        u.upc = Value::null();
    else if (upc.isNumeric())
        u.upc = Value(upc.toDouble());
    else
        u.upc = upc;  // the writer refuses it, naming it with every other row its file cannot hold
    u.itemDesc = isBlank(r.at(f.altDesc)) ? r.at(f.description) : r.at(f.altDesc);
    u.sticks = shell::ZeroPad(r.at(f.sticks), 4);
    u.pack = shell::ZeroPad(r.at(f.pack), 4);
    u.size = r.at(f.size);
    u.unitOunces = r.at(f.unitOunces);
    u.priceClass = r.at(f.priceClass);
    u.priceClassDesc = r.at(f.category);
    return u;
}

std::string itemColumns(const std::string& table, const std::string& prefix)
{
    std::string sql;
    for (const char* f : {"Item_Number", "Upc_Number", "Cig_Upc_Ref", "Description", "AltDesc", "Cig_Sticks", "Pack",
                          "Size", "UnitOunces", "Price_Class", "MSA_Category_Code"})
        sql += ", " + table + "." + f + " AS " + prefix + f;
    return sql;
}

// The units of a run in the order they are added, searchable by key.
using UnitList = SkuRows<Unit>;

// The item a pass is at, shown every so many rows: the text of every row
// cost more than the row.
template <class Source>
void statusItem(Progress& progress, const char* pass, const Source& r, const ItemFields& f, std::size_t& count)
{
    if (count++ % kItemStatusEvery == 0)
        progress.status(std::string(pass) + r.at(f.itemNumber).textOr("") + "  " + r.at(f.description).textOr("") +
                        " ...");
}

// First pass: the programme's stocked items. An item made of components
// (code 3) reports one unit per component, its stock times the component's
// quantity; any other item reports itself once, whatever component rows it
// has, so that its stock is counted once.
void addStockedItems(Database& db, const ExtractRequest& request, Progress& progress, UnitList& list)
{
    const std::string stock = request.quarterStock ? "i.Inventory_Quarterly" : "i.Inventory_Onhand";
    const std::string sql = "SELECT i.Cig_Promo_Code, " + stock +
                            " AS Stock, c.Component_Number, c.Quantity, p.Promotion" + itemColumns("i", "") +
                            itemColumns("k", "K_") +
                            " FROM Inventory i"
                            " LEFT JOIN Inventory_Components c ON c.Item_Number = i.Item_Number AND i.Cig_Promo_Code = 3"
                            " LEFT JOIN Inventory k ON k.Item_Number = c.Component_Number"
                            " LEFT JOIN Inventory_Promotion p ON p.Item_Number = i.Item_Number"
                            " WHERE i.Project_Identifier = ? AND " +
                            stock + " > 0 ORDER BY i.Item_Number, c.Component_Number";
    platform::Cursor rows(db, sql, {Value(request.code)});
    const ItemFields item(rows, "");
    const ItemFields part(rows, "K_");
    const std::size_t codeAt = column(rows, "Cig_Promo_Code"), stockAt = column(rows, "Stock"),
                      componentAt = column(rows, "Component_Number"), quantityAt = column(rows, "Quantity"),
                      promotionAt = column(rows, "Promotion");
    std::size_t count = 0;
    while (rows.step()) {
        const platform::Cursor& r = rows;
        statusItem(progress, "UIR 1 Item: ", r, item, count);
        const double stockQty = numberOr0(r.at(stockAt));
        const Value& code = r.at(codeAt);
        const bool components = !code.isNull() && code.isNumeric() && code.toDouble() == 3;
        if (components) {
            if (r.at(part.itemNumber).isNull())
                continue;  // no component, or one missing from the item master
            const std::string sku = skuNumber(r.at(item.itemNumber), r.at(componentAt));
            const double qty = stockQty * numberOr0(r.at(quantityAt));
            if (Unit* found = list.find(sku)) {
                found->inventory += qty;
                continue;
            }
            Unit u = unitFromItem(r, part);
            u.inventory = qty;
            u.sku = sku;
            u.promoCode = "Y";
            u.promoDescription = r.at(promotionAt);
            list.add(std::move(u));
            continue;
        }
        const bool promotional = !code.isNull() && code.isNumeric() && code.toDouble() == 2;
        const std::string sku = skuNumber(promotional ? r.at(item.itemNumber) : Value(0), r.at(item.itemNumber));
        if (list.find(sku))
            continue;
        Unit u = unitFromItem(r, item);
        u.inventory = stockQty;
        u.sku = sku;
        u.promoCode = promotional ? "Y" : "";
        u.promoDescription = promotional ? r.at(promotionAt) : Value("");
        list.add(std::move(u));
    }
}

// Second pass: every key of the week's sales that has no unit yet gets one,
// with no stock, from the key's first line whose item is in the master.
void addSoldKeys(Database& db, Progress& progress, UnitList& list)
{
    const auto sold = soldKeysWithoutUnit(db, itemColumns("i", ""), KeyLineChoice::First,
                                          [&](const std::string& sku) { return list.find(sku) != nullptr; });
    if (sold.empty())
        return;
    const ItemFields item(sold.front().item.columns(), "");
    std::size_t count = 0;
    for (const SoldKey& key : sold) {
        statusItem(progress, "UIR 2 Item: ", key.item, item, count);
        Unit u = unitFromItem(key.item, item);
        u.inventory = 0;
        u.sku = key.sku;
        const Value& promotion = key.promotion;
        u.promoDescription = promotion.isNull() ? promotion : Value(trimBlanks(promotion.toText()));
        u.promoCode = numberOr0(key.promoNumber) != 0 ? "Y" : " ";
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
                       "Price_ClassDesc, Inventory, SKU_Number, Promo_Code, Promo_Description) VALUES ",
                       12);
    for (const Unit& u : units)
        insert.add({u.upc, u.itemDesc, u.sticks, u.pack, u.size, u.unitOunces, u.priceClass, u.priceClassDesc,
                    u.inventory, u.sku, u.promoCode, u.promoDescription});
    insert.finish();
}

// Promotion texts in ORDER BY order: none first.
bool promotionBefore(const Value& a, const Value& b)
{
    if (b.isNull())
        return false;
    return a.isNull() || platform::compareNoCase(a.toText(), b.toText()) < 0;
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

std::string skuNumber(const Value& promoNumber, const Value& itemNumber)
{
    return shell::ZeroPad(promoNumber, 6) + shell::ZeroPad(itemNumber, 6);
}

platform::Error skuTooWide(const std::string& sku, const Value& itemNumber)
{
    return platform::Error(platform::err::Overflow, "The reporting key " + sku + " of item " +
                                                        itemNumber.textOr("") + " does not fit its 12 digits.");
}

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

std::string skuExpression(const std::string& promo, const std::string& item)
{
    // One number of thirteen digits, its leading 1 cut off: the two
    // zero-filled six-digit halves in one conversion to text.
    return "CASE WHEN " + promo + " BETWEEN 0 AND 999999 AND " + item +
           " BETWEEN 0 AND 999999 THEN SUBSTR(CAST(1000000000000 + " + promo + " * 1000000 + " + item +
           " AS TEXT), 2) END";
}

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

SalesQuery weekSalesQuery(const ExtractRequest& request)
{
    // The week's lines are read through the date index and then matched to
    // their items (the cross join keeps that order): the week is a small,
    // contiguous part of years of sales. A line with a time of day on the
    // last day still counts.
    return {"SELECT t.C_Number, COALESCE(t.Promo_Number, 0), t.Item_Number, t.Quantity_Shipped, t.Invoice_Date, "
            "t.Price, i.Project_Identifier, i.Cig_Promo_Code "
            "FROM Item_Tracking t CROSS JOIN Inventory i "
            "WHERE i.Item_Number = t.Item_Number AND t.Invoice_Date >= ? AND t.Invoice_Date < ? "
            "AND i.Project_Identifier = ?",
            {Value(request.startDate), Value(platform::dates::addDays(request.endDate, 1)), Value(request.code)}};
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
            "Project_Identifier, Cig_Promo_Code) " +
                week.sql,
            week.params);

    progress.status("Extracting Data (QVPromoTotal) ....");
    db.exec("INSERT INTO QVPromoTotal (Item_Number, QuantityTotal) "
            "SELECT Item_Number, SUM(Quantity) FROM Inventory_Components GROUP BY Item_Number");
    progress.status("Extracting Data (Update QVPromoTotal) ....");
    // Prices are divided by the total: a total of 0 (or of no quantities at
    // all) counts as 1.
    db.exec("UPDATE QVPromoTotal SET QuantityTotal = 1 WHERE QuantityTotal = 0 OR QuantityTotal IS NULL");

    const std::string lineSku = skuExpression("q.Promo_Number", "q.Item_Number");
    const std::string itemSku = skuExpression("q.Item_Number", "q.Item_Number");
    const std::string componentSku = skuExpression("q.Item_Number", "c.Component_Number");

    progress.status("Extracting Data (QVExtractTable-NonPromo) ....");
    db.exec(kExtractInsert +
                std::string("SELECT q.C_Number, q.Promo_Number, q.Item_Number, q.Quantity_Shipped, q.Invoice_Date, "
                            "q.Price, q.Cig_Promo_Code, ?, ") +
                lineSku + " FROM QVItemTracking q WHERE q.Promo_Number = 0 AND q.Cig_Promo_Code = 0",
            {Value("")});

    progress.status("Extracting Data (QVExtractTable-Promo1) ....");
    db.exec(kExtractInsert +
            std::string("SELECT q.C_Number, q.Promo_Number, q.Item_Number, q.Quantity_Shipped, q.Invoice_Date, "
                        "q.Price, q.Cig_Promo_Code, o.OpenPromotion, ") +
            lineSku +
            " FROM QVItemTracking q LEFT JOIN Inventory_OpenPromo o ON o.Item_Number = q.Promo_Number"
            " WHERE q.Promo_Number <> 0");

    progress.status("Extracting Data (QVExtractTable-Promo2) ....");
    db.exec(kExtractInsert +
            std::string("SELECT q.C_Number, q.Item_Number, q.Item_Number, q.Quantity_Shipped, q.Invoice_Date, "
                        "q.Price, q.Cig_Promo_Code, p.Promotion, ") +
            itemSku +
            " FROM QVItemTracking q LEFT JOIN Inventory_Promotion p ON p.Item_Number = q.Item_Number"
            " WHERE q.Cig_Promo_Code = 2 AND q.Promo_Number = 0");

    progress.status("Extracting Data (QVExtractTable-Promo3) ....");
    db.exec(kExtractInsert +
            std::string("SELECT q.C_Number, q.Item_Number, c.Component_Number, q.Quantity_Shipped * c.Quantity, "
                        "q.Invoice_Date, q.Price / t.QuantityTotal, q.Cig_Promo_Code, p.Promotion, ") +
            componentSku +
            " FROM QVItemTracking q"
            " CROSS JOIN QVPromoTotal t CROSS JOIN Inventory_Components c"
            " LEFT JOIN Inventory_Promotion p ON p.Item_Number = q.Item_Number"
            " WHERE c.Item_Number = q.Item_Number AND t.Item_Number = q.Item_Number"
            " ORDER BY c.rowid, q.rowid");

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
    addSoldKeys(db, progress, list);
    progress.status("Update Class Description ....");
    fillClassDescriptions(db, list.rows());
    storeUnits(db, list.rows());
    return static_cast<std::int64_t>(list.rows().size());
}

}  // namespace mfrfiles
