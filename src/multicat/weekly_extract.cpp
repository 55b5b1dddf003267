#include "multicat/weekly_extract.h"

#include "mfrfiles/sku_rows.h"
#include "mfrfiles/trim.h"
#include "mfrfiles/weekly_extract.h"
#include "platform/codec.h"
#include "platform/recordset.h"
#include "shell/format_routines.h"

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace multicat {

using platform::Database;
using platform::Params;
using platform::Progress;
using platform::Row;
using platform::Value;

namespace {

// The size that marks a code-3 item as a shipper: the asterisk is part of
// the text, not a pattern.
constexpr const char* kShipperSize = "SHIPPER*";

bool isBlank(const Value& v)
{
    return v.isNull() || v.isEmpty() || mfrfiles::trimBlanks(v.toText()).empty();
}

double numberOr0(const Value& v)
{
    return v.isNull() || v.isEmpty() || !v.isNumeric() ? 0.0 : v.toDouble();
}

bool isShipperSize(const Value& size)
{
    if (size.isNull() || size.isEmpty())
        return false;
    std::string text = size.toText();
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text == kShipperSize;
}

// The items of the file: one programme's, or the three of the combined files.
struct Selection {
    std::string condition;
    Params params;
};

Selection selection(const FileVariant& variant, const std::string& column)
{
    if (variant.combinedSelection)
        return {column + " IN (?, ?, ?)", {Value("QV"), Value("US"), Value("OT")}};
    return {column + " = ?", {Value(variant.programmeCode)}};
}

Params join(Params a, const Params& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const char* const kExtractColumns =
    "INSERT INTO QVExtractTable (C_Number, Promo_Number, Item_Number, Quantity_Shipped, Invoice_Date, Price, "
    "Cig_Promo_Code, Promotion, SKU_Number) ";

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

// ---- item rows ------------------------------------------------------------

// One row of QVUirTable.
struct ItemRow {
    Value upc;
    Value itemDesc;
    std::string sticks;
    std::string pack;
    Value size;
    Value unitOunces;
    Value priceClass;
    Value priceClassDesc;  // Null when the class is not in Price_Classes
    double inventory = 0;
    std::string sku;
    std::string promoCode;
    Value promoDescription;
    Value projectId;
    Value categoryCode;
};

// How an item row's UPC is taken from the item's reference UPC.
enum class UpcRule {
    AsIs,           // the reference when not blank, whatever it holds
    NumericOrZero,  // the reference when not blank, "0" when it is no number
    NumericOrUpc,   // the reference when numeric, else the item's UPC
};

Value chooseUpc(const Value& reference, const Value& upc, UpcRule rule)
{
    Value chosen = upc;
    if (!isBlank(reference)) {
        if (reference.isNumeric())
            chosen = reference;
        else if (rule == UpcRule::NumericOrZero)
            chosen = Value(0);
        else if (rule == UpcRule::AsIs)
            chosen = reference;
    }
    // A number is stored as a number; a reference of letters as its text.
    if (chosen.isText() && chosen.isNumeric())
        return Value(chosen.toDouble());
    return chosen;
}

// The fields an item row takes from an item record, in the order of
// kItemFields.
enum ItemField {
    ItemNumber, UpcNumber, Description, AltDesc, CigUpcRef, CigSticks, Pack, Size, UnitOunces, PriceClass,
    CategoryCode, ProjectIdentifier, ItemFieldCount
};
const char* const kItemFields[ItemFieldCount] = {
    "Item_Number", "Upc_Number", "Description", "AltDesc",     "Cig_Upc_Ref",       "Cig_Sticks",
    "Pack",        "Size",       "UnitOunces",  "Price_Class", "MSA_Category_Code", "Project_Identifier"};

std::string itemColumns(const std::string& alias, const std::string& prefix)
{
    std::string sql;
    for (const char* f : kItemFields)
        sql += ", " + alias + "." + f + " AS " + prefix + f;
    return sql;
}

// Where the item fields that itemColumns selected under `prefix` stand.
struct ItemColumns {
    ItemColumns(const platform::Cursor& rows, const std::string& prefix)
    {
        for (int f = 0; f < ItemFieldCount; ++f)
            at[f] = rows.column(prefix + kItemFields[f]);
    }
    explicit ItemColumns(const platform::RowColumns& rows)
    {
        for (int f = 0; f < ItemFieldCount; ++f)
            at[f] = rows.position(kItemFields[f]);
    }
    template <class Source>
    decltype(auto) of(const Source& r, ItemField f) const
    {
        return r.at(at[f]);
    }
    std::size_t at[ItemFieldCount];
};

// The fields an item row takes from an item record. `plainDescription`:
// altNumFlag keeps it on its plain description.
template <class Source>
ItemRow fromItem(const Source& r, const ItemColumns& c, UpcRule upcRule, bool plainDescription)
{
    auto get = [&](ItemField f) -> Value { return c.of(r, f); };
    ItemRow row;
    row.upc = chooseUpc(get(CigUpcRef), get(UpcNumber), upcRule);
    row.itemDesc = plainDescription || isBlank(get(AltDesc)) ? get(Description) : get(AltDesc);
    row.sticks = shell::ZeroPad(get(CigSticks), 4);
    row.pack = shell::ZeroPad(get(Pack), 4);
    row.size = get(Size);
    row.unitOunces = get(UnitOunces);
    row.priceClass = get(PriceClass);
    row.projectId = get(ProjectIdentifier);
    row.categoryCode = get(CategoryCode);
    return row;
}

// The rows of the run in the order they are added, found by SKU number.
using ItemRows = mfrfiles::SkuRows<ItemRow>;

// The item a pass is at, shown every so many rows: the text of every row
// cost more than the row.
template <class Source>
void itemStatus(Progress& progress, const char* pass, const Source& r, const ItemColumns& c, std::size_t& count)
{
    if (count++ % mfrfiles::kItemStatusEvery == 0)
        progress.status(std::string(pass) + c.of(r, ItemNumber).textOr("") + "  " + c.of(r, Description).textOr("") +
                        " ...");
}

// First pass: the selected items with stock on hand. A promotion of
// components reports each component found in Inventory, with the
// promotion's stock times the component's quantity; a shipper and any other
// item report themselves, once each however many component rows they have.
void addStockedItems(Database& db, const ExtractOptions& o, Progress& progress, ItemRows& rows)
{
    const Selection sel = selection(*o.variant, "i.Project_Identifier");
    const std::string sql = "SELECT i.Cig_Promo_Code, i.Inventory_Onhand, c.Component_Number, c.Quantity, "
                            "p.Promotion" +
                            itemColumns("i", "") + itemColumns("k", "K_") +
                            " FROM Inventory i"
                            " LEFT JOIN Inventory_Components c ON c.Item_Number = i.Item_Number"
                            " LEFT JOIN Inventory k ON k.Item_Number = c.Component_Number"
                            " LEFT JOIN Inventory_Promotion p ON p.Item_Number = i.Item_Number"
                            " WHERE " +
                            sel.condition + " AND i.Inventory_Onhand > 0 ORDER BY i.Item_Number, c.Component_Number";
    const bool altNumEverywhere = o.altNumFlag && o.variant->altNumForAll;
    platform::Cursor cursor(db, sql, sel.params);
    const ItemColumns item(cursor, "");
    const ItemColumns part(cursor, "K_");
    const std::size_t onHandAt = cursor.column("Inventory_Onhand"), codeAt = cursor.column("Cig_Promo_Code"),
                      componentAt = cursor.column("Component_Number"), quantityAt = cursor.column("Quantity"),
                      promotionAt = cursor.column("Promotion");
    std::size_t count = 0;
    while (cursor.step()) {
        const platform::Cursor& r = cursor;  // read column by column: only what the row needs
        itemStatus(progress, "UIR 1 Item: ", r, item, count);
        const double onHand = numberOr0(r.at(onHandAt));
        const double code = numberOr0(r.at(codeAt));
        const bool shipper = code == 3 && o.variant->shipperInStockAsItself && isShipperSize(item.of(r, Size));

        if (code == 3 && !shipper) {
            if (part.of(r, ItemNumber).isNull())
                continue;  // no component, or one that is not an item
            const std::string sku = mfrfiles::skuNumber(item.of(r, ItemNumber), r.at(componentAt));
            const double units = onHand * numberOr0(r.at(quantityAt));
            if (ItemRow* found = rows.find(sku)) {
                found->inventory += units;
                continue;
            }
            ItemRow row = fromItem(r, part, UpcRule::AsIs, altNumEverywhere);
            row.inventory = units;
            row.sku = sku;
            row.promoCode = "Y";
            row.promoDescription = r.at(promotionAt);
            rows.add(std::move(row));
            continue;
        }

        const bool promoted = shipper || code == 2;
        const std::string sku =
            mfrfiles::skuNumber(promoted ? item.of(r, ItemNumber) : Value(0), item.of(r, ItemNumber));
        // An item of any other code that still has component rows comes once
        // per component row: it is reported once, with its stock once.
        if (rows.find(sku))
            continue;
        ItemRow row = fromItem(r, item, UpcRule::NumericOrZero, shipper ? o.altNumFlag : altNumEverywhere);
        row.inventory = onHand;
        row.sku = sku;
        row.promoCode = promoted ? "Y" : "";
        row.promoDescription = promoted ? r.at(promotionAt) : Value("");
        rows.add(std::move(row));
    }
}

// Second pass: every SKU sold in the week that has no row yet, with no
// stock, from the SKU's line whose promotion text comes first.
void addSoldSkus(Database& db, const ExtractOptions& o, Progress& progress, ItemRows& rows)
{
    const auto sold =
        mfrfiles::soldKeysWithoutUnit(db, itemColumns("i", ""), mfrfiles::KeyLineChoice::LowestPromotion,
                                      [&](const std::string& sku) { return rows.find(sku) != nullptr; });
    if (sold.empty())
        return;
    const ItemColumns item(sold.front().item.columns());
    const UpcRule upcRule = o.variant->soldUpcNumericOnly ? UpcRule::NumericOrUpc : UpcRule::AsIs;
    const bool plain = o.altNumFlag && o.variant->altNumForAll;
    std::size_t count = 0;
    for (const mfrfiles::SoldKey& key : sold) {
        itemStatus(progress, "UIR 2 Item: ", key.item, item, count);
        ItemRow row = fromItem(key.item, item, upcRule, plain);
        row.inventory = 0;
        row.sku = key.sku;
        const Value& promotion = key.promotion;
        row.promoDescription = promotion.isNull() ? promotion : Value(mfrfiles::trimBlanks(promotion.toText()));
        row.promoCode = numberOr0(key.promoNumber) != 0 ? "Y" : " ";
        rows.add(std::move(row));
    }
}

// Every row of a class in Price_Classes takes the first six characters of
// the class's description.
void setClassDescriptions(Database& db, std::vector<ItemRow>& rows)
{
    const auto classes = mfrfiles::priceClassDescriptions(db);
    for (ItemRow& u : rows)
        if (!u.priceClass.isNull() && u.priceClass.isNumeric())
            if (auto it = classes.find(u.priceClass.toInt64()); it != classes.end())
                u.priceClassDesc = it->second;
}

void storeItemRows(Database& db, const std::vector<ItemRow>& rows)
{
    platform::BatchInsert insert(db,
                                 "INSERT INTO QVUirTable (UPC_Number, Item_Desc, Sticks, Pack, Size, UnitOunces, "
                                 "Price_Class, Price_ClassDesc, Inventory, SKU_Number, Promo_Code, Promo_Description, "
                                 "Project_ID, MSA_Category_Code) VALUES ",
                                 14);
    for (const ItemRow& u : rows)
        insert.add({u.upc, u.itemDesc, u.sticks, u.pack, u.size, u.unitOunces, u.priceClass, u.priceClassDesc,
                    u.inventory, u.sku, u.promoCode, u.promoDescription, u.projectId, u.categoryCode});
    insert.finish();
}

}  // namespace

mfrfiles::SalesQuery weekSalesQuery(const ExtractOptions& o)
{
    const Selection sel = selection(*o.variant, "i.Project_Identifier");
    // Both ends of the week included; a line with a time of day on the last
    // day still counts. A line without a promotion number has none.
    return {"SELECT t.C_Number, COALESCE(t.Promo_Number, 0), t.Item_Number, t.Quantity_Shipped, t.Invoice_Date, "
            "t.Price, i.Project_Identifier, i.Cig_Promo_Code, i.Pack, t.Delivery_Code "
            "FROM Item_Tracking t INNER JOIN Inventory i ON i.Item_Number = t.Item_Number "
            "WHERE t.Invoice_Date >= ? AND t.Invoice_Date < ? AND " +
                sel.condition,
            join({Value(o.startDate), Value(platform::dates::addDays(o.endDate, 1))}, sel.params)};
}

std::int64_t extractSales(Database& db, const ExtractOptions& o, Progress& progress)
{
    const FileVariant& variant = *o.variant;

    progress.status("Extracting Data (QVItemTracking) ....");
    const mfrfiles::SalesQuery week = weekSalesQuery(o);
    db.exec("INSERT INTO QVItemTracking (C_Number, Promo_Number, Item_Number, Quantity_Shipped, Invoice_Date, Price, "
            "Project_Identifier, Cig_Promo_Code, Pack, Delivery_Code) " +
                week.sql,
            week.params);
    if (variant.packUnits) {
        std::vector<std::string> unconverted;
        countInPacks(db, unconverted);
        if (o.unconvertedUnits)
            *o.unconvertedUnits = std::move(unconverted);
    }

    progress.status("Extracting Data (QVPromoTotal) ....");
    db.exec("INSERT INTO QVPromoTotal (Item_Number, QuantityTotal) "
            "SELECT Item_Number, SUM(Quantity) FROM Inventory_Components GROUP BY Item_Number");
    progress.status("Extracting Data (Update QVPromoTotal) ....");
    // Component prices are the line's price divided by the total: none of 0.
    db.exec("UPDATE QVPromoTotal SET QuantityTotal = 1 WHERE QuantityTotal = 0 OR QuantityTotal IS NULL");

    // Each line's SKU number is set as it is added, from its parent and item.
    const std::string lineSku = mfrfiles::skuExpression("q.Promo_Number", "q.Item_Number");
    const std::string ownSku = mfrfiles::skuExpression("q.Item_Number", "q.Item_Number");
    const std::string componentSku = mfrfiles::skuExpression("q.Item_Number", "c.Component_Number");
    const std::string lineColumns = "q.C_Number, q.Promo_Number, q.Item_Number, q.Quantity_Shipped, q.Invoice_Date, "
                                    "q.Price, q.Cig_Promo_Code";
    const std::string asItsOwnPromotion = "q.C_Number, q.Item_Number, q.Item_Number, q.Quantity_Shipped, "
                                          "q.Invoice_Date, q.Price, q.Cig_Promo_Code, p.Promotion, " +
                                          ownSku;

    progress.status("Extracting Data (QVExtractTable-NonPromo) ....");
    db.exec(kExtractColumns + ("SELECT " + lineColumns + ", ?, " + lineSku + " FROM QVItemTracking q") +
                " WHERE q.Promo_Number = 0 AND q.Cig_Promo_Code = 0",
            {Value("")});

    // A line sold under an open-stock promotion is reported under it whatever
    // its item's code; a code-3 or shipper line is reported through its
    // components or as itself besides (steps below).
    progress.status("Extracting Data (QVExtractTable-Promo1) ....");
    db.exec(kExtractColumns + ("SELECT " + lineColumns + ", o.OpenPromotion, " + lineSku + " FROM QVItemTracking q") +
            " LEFT JOIN Inventory_OpenPromo o ON o.Item_Number = q.Promo_Number WHERE q.Promo_Number <> 0");

    // Every line's item is in Inventory (the first step joined it), and its
    // code there is the line's, but for shippers, which keep their 4.
    const std::string ownPromotionFrom =
        " FROM QVItemTracking q LEFT JOIN Inventory_Promotion p ON p.Item_Number = q.Item_Number";
    progress.status("Extracting Data (QVExtractTable-Promo2) ....");
    db.exec(kExtractColumns + ("SELECT " + asItsOwnPromotion) + ownPromotionFrom +
            " WHERE q.Cig_Promo_Code = 2 AND q.Promo_Number = 0");

    progress.status("Extracting Data (QVExtractTable-Promo3) ....");
    if (o.shipperFlag) {
        db.exec("UPDATE QVItemTracking SET Cig_Promo_Code = 4 WHERE Cig_Promo_Code = 3 AND Item_Number IN "
                "(SELECT Item_Number FROM Inventory WHERE UPPER(Size) = ?)",
                {Value(kShipperSize)});
        db.exec(kExtractColumns +
                std::string("SELECT q.C_Number, q.Item_Number, c.Component_Number, q.Quantity_Shipped * c.Quantity, "
                            "q.Invoice_Date, q.Price / t.QuantityTotal, q.Cig_Promo_Code, p.Promotion, ") +
                componentSku + ownPromotionFrom +
                " INNER JOIN Inventory_Components c ON c.Item_Number = q.Item_Number"
                " INNER JOIN QVPromoTotal t ON t.Item_Number = q.Item_Number"
                " WHERE q.Cig_Promo_Code = 3");
        db.exec(kExtractColumns + ("SELECT " + asItsOwnPromotion) + ownPromotionFrom + " WHERE q.Cig_Promo_Code = 4");
    }

    return mfrfiles::keyRemainingLines(db);
}

std::int64_t buildItemRows(Database& db, const ExtractOptions& o, Progress& progress)
{
    progress.status("Creating Inventory Records ....");
    ItemRows rows;
    addStockedItems(db, o, progress, rows);
    addSoldSkus(db, o, progress, rows);
    progress.status("Update Class Description ....");
    setClassDescriptions(db, rows.rows());
    storeItemRows(db, rows.rows());
    return static_cast<std::int64_t>(rows.rows().size());
}

}  // namespace multicat
