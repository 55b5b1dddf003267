#include "multicat/multicat_writer.h"

#include "mfrfiles/row_errors.h"
#include "mfrfiles/trim.h"
#include "mfrfiles/weekly_writer.h"
#include "multicat/multicat_layouts.h"
#include "multicat/onhand_listing.h"
#include "platform/clock.h"
#include "platform/codec.h"
#include "platform/db_errors.h"
#include "platform/text_compare.h"
#include "shell/format_routines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace multicat {

using mfrfiles::RecordValues;
using platform::Database;
using platform::Row;
using platform::Value;

namespace {

constexpr std::size_t kUpcWidth = 14;

std::string trimmedText(const Value& v)
{
    return v.isNull() || v.isEmpty() ? std::string() : mfrfiles::trimBlanks(v.toText());
}

// Two address lines in one field: the first in 32 columns, a blank, the
// second; the whole without its outer blanks.
Value addressLines(const Value& first, const Value& second)
{
    return Value(mfrfiles::trimBlanks(shell::PadRight(first, 32) + " " + second.textOr("")));
}

// The BID UPC: right-justified in its 14 columns; a longer one keeps its
// last 14 characters.
std::string upcField(const Value& upc)
{
    const std::string text = shell::PadLeft(upc, static_cast<int>(kUpcWidth));
    const std::size_t length = platform::cp1252Length(text);
    if (length <= kUpcWidth)
        return text;
    return platform::cp1252ToUtf8(platform::utf8ToCp1252(text).substr(length - kUpcWidth));
}

// ---- BID ------------------------------------------------------------------

// What a row's SKU number says about it.
struct SkuParts {
    std::int64_t promotion = 0;
    std::int64_t item = 0;
    int kind = 0;              // 0 none, 2 promoted item, 3 component, 4 shipper
    std::int64_t lookup = 0;   // the item the category and promotion code are found under
};

SkuParts skuParts(const Value& sku, const Value& size)
{
    const std::string digits = shell::ZeroPad(sku, 14);
    SkuParts p;
    if (digits.size() == 14) {
        p.promotion = Value(digits.substr(2, 6)).toInt64();
        p.item = Value(digits.substr(8, 6)).toInt64();
    }
    const bool shipperSize = platform::upperAscii(size.textOr("")) == "SHIPPER*";
    if (p.promotion == 0)
        p.kind = 0;
    else if (p.item == p.promotion)
        p.kind = shipperSize ? 4 : 2;
    else
        p.kind = 3;
    p.lookup = p.kind == 3 ? p.promotion : p.item;
    return p;
}

// The MULTICAT promotion code and component mark of every promoted item,
// read once for the BID records.
struct PromotionMarks {
    Value code;
    bool component = false;
};

std::unordered_map<std::int64_t, PromotionMarks> promotionMarks(Database& db)
{
    std::unordered_map<std::int64_t, PromotionMarks> marks;
    platform::Cursor rows(db, "SELECT Item_Number, MSA_Promotion_Code, MSA_Component FROM Inventory_Promotion");
    while (rows.next()) {
        const Row& r = rows.row();
        const Value& component = r.at(2);
        marks.emplace(r.at(0).toInt64(), PromotionMarks{r.at(1), !component.isNull() && component.toBool()});
    }
    return marks;
}

class BidWriter {
public:
    BidWriter(WriterContext& ctx, mfrfiles::RecordFileWriter& file, platform::TextFileWriter& listing,
              mfrfiles::RowProblems& problems)
        : ctx_(ctx), db_(ctx.db), file_(file), listing_(listing), problems_(problems), promotions_(promotionMarks(ctx.db)),
          msaDescription_(ctx.db, "SELECT MSA_Description FROM Inventory WHERE Item_Number = ?"),
          categoryCode_(ctx.db, "SELECT MSA_Category_Code FROM Inventory WHERE Item_Number = ?")
    {
    }

    void write()
    {
        ctx_.progress.status("Writing BID Records ....");
        // Stored order: the order in which the extract added the rows.
        platform::Cursor rows(db_, "SELECT UPC_Number, SKU_Number, Item_Desc, Sticks, Pack, Promo_Code, "
                                   "Promo_Description, Inventory, Size, Project_ID, MSA_Category_Code FROM QVUirTable");
        while (rows.next())
            problems_.check("Unit " + rows.row().at(Sku).textOr(""), [&] { writeOne(rows.row()); });
    }

private:
    // The columns of an item row, as write() selects them.
    enum Column : std::size_t {
        Upc, Sku, ItemDesc, Sticks, Pack, PromoCode, PromoDescription, Inventory, Size, ProjectId, CategoryCode
    };

    // A field of the item an item row belongs to, Null when it has none.
    static Value itemField(platform::Statement& query, std::int64_t item)
    {
        const auto row = query.first({Value(item)});
        return row ? row->at(0) : Value::null();
    }

    void writeOne(const Row& r)
    {
        const FileVariant& v = ctx_.variant;
        const SkuParts sku = skuParts(r.at(Sku), r.at(Size));
        const auto found = promotions_.find(sku.lookup);
        const PromotionMarks* promotion = found == promotions_.end() ? nullptr : &found->second;
        const bool componentMark = promotion && promotion->component;

        const std::string upc = upcField(r.at(Upc));
        bid_.set("UPC_Number", Value(upc))
            .set("SKU_Number", r.at(Sku))
            .set("Item_Desc", description(r, sku))
            .set("Promo_Description", r.at(PromoDescription))
            .set("Units", v.unitField == UnitField::Pack ? r.at(Pack) : r.at(Sticks))
            .set("Promo_Code", r.at(PromoCode))
            .set("Category", category(r, sku))
            .set("Component", Value(componentFlag(sku, componentMark, r.at(PromoDescription))))
            .set("MSA_Promotion_Code", promotion ? promotion->code : Value::null())
            .set("Inventory", r.at(Inventory));
        file_.write(bidLayout(), bid_);
        ctx_.run.ttlOnHand += shell::Round2(r.at(Inventory));

        const auto& layout = bidLayout();
        auto shown = [&](const char* field) {
            return mfrfiles::formatField(fieldOf(layout, field), bid_.get(field), layout.name);
        };
        listing_.writeLine(listingLine(upc, shown("SKU_Number"), shown("Item_Desc"), shown("Promo_Description"),
                                       shown("Inventory")));
    }

    Value description(const Row& r, const SkuParts& sku)
    {
        if (!ctx_.variant.msaDescription)
            return r.at(ItemDesc);
        // A component of a shipper is described as its shipper.
        const std::int64_t item = sku.kind == 3 && platform::upperAscii(r.at(Size).textOr("")) == "SHIPPER*"
                                      ? sku.promotion
                                      : sku.item;
        const Value text = itemField(msaDescription_, item);
        const std::string trimmed = trimmedText(text);
        return trimmed.empty() ? r.at(ItemDesc) : Value(trimmed);
    }

    Value category(const Row& r, const SkuParts& sku)
    {
        switch (ctx_.variant.category) {
        case CategoryRule::Cigarettes: return Value("003231");
        case CategoryRule::PepsiCo:
            return itemField(categoryCode_, sku.lookup);
        case CategoryRule::Combined: {
            const std::string own = trimmedText(r.at(CategoryCode));
            if (!own.empty())
                return Value(own);
            const std::string project = trimmedText(r.at(ProjectId));
            return Value(project == "QV" ? "003231" : project == "US" ? "003211" : "000000");
        }
        }
        return Value("");
    }

    static std::string componentFlag(const SkuParts& sku, bool componentMark, const Value& promoDescription)
    {
        if ((sku.kind == 3 || sku.kind == 2) && componentMark)
            return "C";
        if ((sku.kind == 2 && platform::upperAscii(trimmedText(promoDescription)).rfind("SHIPPER", 0) == 0) ||
            sku.kind == 4)
            return "S";
        return " ";
    }

    WriterContext& ctx_;
    Database& db_;
    mfrfiles::RecordFileWriter& file_;
    platform::TextFileWriter& listing_;
    mfrfiles::RowProblems& problems_;
    const std::unordered_map<std::int64_t, PromotionMarks> promotions_;
    platform::Statement msaDescription_;
    platform::Statement categoryCode_;
    RecordValues bid_;
};

// ---- SID and PUR ----------------------------------------------------------

struct PurchaseGroup {
    Value sku;
    Value projectId;
    double units = 0;
    double dollars = 0;
};

// Two values of a column without a collation as SQLite orders them: Null,
// then numbers by value, then texts byte by byte.
int columnOrder(const Value& a, const Value& b)
{
    const auto rank = [](const Value& v) { return v.isNull() ? 0 : v.isText() ? 2 : 1; };
    if (rank(a) != rank(b))
        return rank(a) < rank(b) ? -1 : 1;
    if (a.isNull())
        return 0;
    if (a.isText())
        return a.asText().compare(b.asText()) < 0 ? -1 : a.asText() == b.asText() ? 0 : 1;
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : x > y ? 1 : 0;
}

// A key as the NOCASE work tables match it (and as Value::compare orders
// texts): ASCII capitals as small letters.
void foldKey(std::string& key)
{
    for (char& c : key)
        c = platform::lowerAscii(c);
}

// A line of the week paired with a customer row and an item row of its key.
struct GroupLine {
    std::int64_t customer;
    bool returns;
    std::size_t skuRank;  // the key's place among the keys in order
    const Value* sku;     // the line's key as it stands
    const Value* projectId;
    const Value* upc;
    double units;
    std::optional<double> dollars;
};

// The item rows of one key, and the key's place among the keys.
struct KeyRows {
    std::vector<std::size_t> rows;
    std::size_t rank = 0;
};

// The week's lines with a quantity, each paired with every customer row of
// its customer and every item row of its key, sorted by customer, sign (zero
// or more units first), key (ASCII case ignored) and UPC; lines that sort
// alike keep the table's order. This is the order in which a join of the
// three tables sorted by those columns gives them (its sort keeps the order
// of the join, which walks the lines in the table's order and the item rows
// of a key in theirs); done here without its temporary b-tree, which cost a
// quarter of the run. Keys are compared by their place in the keys' order,
// found once, not text by text.
std::vector<GroupLine> groupLines(Database& db, std::vector<std::pair<Value, Value>>& itemRows,
                                  std::unordered_map<std::string, Value>& skus)
{
    std::unordered_map<std::string, KeyRows> itemsOf;  // by folded key
    platform::Cursor items(db,
                           "SELECT SKU_Number, Project_ID, UPC_Number FROM QVUirTable WHERE SKU_Number IS NOT NULL");
    std::string key;
    while (items.next()) {
        key = items.row().at(0).textOr("");
        foldKey(key);
        itemsOf[key].rows.push_back(itemRows.size());
        itemRows.emplace_back(items.row().at(1), items.row().at(2));
    }
    {
        std::vector<std::pair<const std::string*, KeyRows*>> keys;
        for (auto& [folded, rows] : itemsOf)
            keys.emplace_back(&folded, &rows);
        std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
        for (std::size_t i = 0; i < keys.size(); ++i)
            keys[i].second->rank = i;
    }

    std::unordered_map<std::int64_t, int> customerRows;
    platform::Cursor customers(db, "SELECT C_Number FROM QVRoiTable WHERE C_Number IS NOT NULL");
    while (customers.next())
        ++customerRows[customers.row().at(0).toInt64()];

    std::vector<GroupLine> lines;
    platform::Cursor rows(db, "SELECT C_Number, SKU_Number, Quantity_Shipped, Price FROM QVExtractTable "
                              "WHERE Quantity_Shipped IS NOT NULL AND C_Number IS NOT NULL AND SKU_Number IS NOT NULL");
    while (rows.step()) {
        const auto pairs = customerRows.find(rows.int64(0));
        if (pairs == customerRows.end())
            continue;
        key = rows.text(1);
        foldKey(key);
        const auto units = itemsOf.find(key);
        if (units == itemsOf.end())
            continue;
        const double quantity = rows.real(2);
        std::optional<double> dollars;  // Null as in SQL: of no price, or not a number (0 x infinity)
        if (!rows.isNull(3) && !std::isnan(rows.real(3) * quantity))
            dollars = rows.real(3) * quantity;
        const std::string_view text = rows.text(1);
        auto sku = skus.find(std::string(text));
        if (sku == skus.end())
            sku = skus.emplace(std::string(text), rows.at(1)).first;
        for (std::size_t item : units->second.rows)
            for (int n = 0; n < pairs->second; ++n)
                lines.push_back({pairs->first, quantity < 0, units->second.rank, &sku->second, &itemRows[item].first,
                                 &itemRows[item].second, quantity, dollars});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const GroupLine& a, const GroupLine& b) {
        if (a.customer != b.customer)
            return a.customer < b.customer;
        if (a.returns != b.returns)
            return !a.returns;
        if (a.skuRank != b.skuRank)
            return a.skuRank < b.skuRank;
        return columnOrder(*a.upc, *b.upc) < 0;
    });
    return lines;
}

// The purchase groups by customer: within a customer first the groups of
// lines of zero or more units, then those of negative units, each by SKU
// number. Lines of customers without a customer row or of SKUs without an
// item row take no part; a line without a quantity falls in neither group.
// Each group's lines are summed in their order.
std::map<std::int64_t, std::vector<PurchaseGroup>> purchaseGroups(Database& db, std::int32_t& groupCount)
{
    std::map<std::int64_t, std::vector<PurchaseGroup>> groups;
    groupCount = 0;
    std::vector<std::pair<Value, Value>> itemRows;  // Project_ID and UPC_Number of each item row
    std::unordered_map<std::string, Value> skus;      // the keys of the lines, each held once
    PurchaseGroup* group = nullptr;
    std::int64_t customer = 0;
    bool returns = false;
    std::size_t skuRank = 0;
    for (const GroupLine& line : groupLines(db, itemRows, skus)) {
        if (!group || line.customer != customer || line.returns != returns || line.skuRank != skuRank) {
            auto& mine = groups[line.customer];
            mine.push_back({*line.sku, *line.projectId, 0.0, 0.0});
            group = &mine.back();
            customer = line.customer;
            returns = line.returns;
            skuRank = line.skuRank;
            ++groupCount;
        }
        group->units += line.units;
        if (line.dollars)
            group->dollars += *line.dollars;
    }
    return groups;
}

std::string classOfTrade(const Value& code)
{
    const std::string first = trimmedText(code).substr(0, 3);
    if (first == "001")
        return "Distributor";
    if (first == "002")
        return "Other";
    return "Retail";
}

// A blank state with a city held as "Springfield, IL": the state is the
// city's last two characters and the city what comes before its last four.
void takeStateFromCity(Value& city, Value& state)
{
    if (!mfrfiles::trimBlanks(shell::PadRight(state, 2)).empty())
        return;
    const std::string bytes = platform::utf8ToCp1252(trimmedText(city));
    if (bytes.size() <= 4)
        return;
    state = Value(platform::cp1252ToUtf8(bytes.substr(bytes.size() - 2)));
    city = Value(platform::cp1252ToUtf8(bytes.substr(0, bytes.size() - 4)));
}

class CustomerWriter {
public:
    CustomerWriter(WriterContext& ctx, mfrfiles::RecordFileWriter& file, mfrfiles::RowProblems& problems)
        : ctx_(ctx), file_(file), problems_(problems)
    {
    }

    void write()
    {
        MulticatRun& run = ctx_.run;
        ctx_.progress.status("Writing SID Records ....");
        std::int32_t groupCount = 0;
        const auto groups = purchaseGroups(ctx_.db, groupCount);
        run.ttlPCH = ctx_.variant.skipZeroUnitGroups ? 0 : groupCount;
        run.ttlROI = ctx_.db.scalar("SELECT COUNT(*) FROM QVRoiTable").toInt64();

        platform::Cursor customers(
            ctx_.db, "SELECT r.C_Number, r.C_ClassOfTrade, r.C_Name, r.C_Address1, r.C_Address2, r.C_City, "
                     "r.C_State, r.C_Zip, c.C_Number AS Known, c.C_AuthorizedOnly, c.taxcodecounty "
                     "FROM QVRoiTable r LEFT JOIN Customer c ON c.C_Number = r.C_Number ORDER BY r.C_Number");
        while (customers.next()) {
            const Row& r = customers.row();
            problems_.check(mfrfiles::customerSubject(r["C_Number"]), [&] {
                writeCustomer(r);
                if (r["C_Number"].isNull())
                    return;
                const auto it = groups.find(r["C_Number"].toInt64());
                if (it == groups.end())
                    return;
                for (const PurchaseGroup& g : it->second)
                    writePurchase(r["C_Number"], g);
            });
        }
    }

private:
    bool acceptsPromotions(const Row& r) const
    {
        // A customer no longer in the master accepts promotions.
        if (r["Known"].isNull())
            return true;
        const Value& flag =
            r[ctx_.variant.promotions == PromotionsRule::TaxCodeCounty ? "taxcodecounty" : "C_AuthorizedOnly"];
        return !flag.isNull() && !flag.isEmpty() && flag.toBool();
    }

    void writeCustomer(const Row& r)
    {
        const bool promotions = acceptsPromotions(r);
        const Value& number = r["C_Number"];
        Value city = r["C_City"];
        Value state = r["C_State"];
        if (ctx_.variant.stateFromCity)
            takeStateFromCity(city, state);
        sid_.set("C_Number", number)
            .set("C_Number2", number)
            .set("C_Name", r["C_Name"])
            .set("Address", addressLines(r["C_Address1"], r["C_Address2"]))
            .set("C_City", city)
            .set("C_State", state)
            .set("C_Zip", shell::RemoveFirstDash(r["C_Zip"]))
            .set("TaxState", ctx_.run.excludeTaxJurisdiction ? Value("") : r["C_State"])
            .set("ClassOfTrade", Value(classOfTrade(r["C_ClassOfTrade"])))
            .set("Promotions", Value(promotions ? "Y" : "N"));
        file_.write(sidLayout(ctx_.variant.taxStateColumn), sid_);
    }

    // The dollars a group carries and adds to the run's total.
    double dollarsOf(const PurchaseGroup& g) const
    {
        switch (ctx_.variant.dollars) {
        case DollarRule::None:
        case DollarRule::Sum: return g.dollars;
        case DollarRule::PriceOption:
            if (ctx_.msaIncludePrices == 2)
                return 0;
            if (ctx_.msaIncludePrices == 1)
                return g.dollars;
            return trimmedText(g.projectId) == "QV" ? 0 : g.dollars;
        }
        return 0;
    }

    void writePurchase(const Value& customer, const PurchaseGroup& g)
    {
        MulticatRun& run = ctx_.run;
        const double dollars = dollarsOf(g);
        run.ttlQuantity += g.units;
        run.ttlDollars += dollars;

        const auto& layout = purLayout(ctx_.variant.withDollars());
        pur_.set("C_Number", customer)
            .set("C_Number2", customer)
            .set("SKU_Number", g.sku)
            .set("Units", Value(g.units))
            .set("Dollars", Value(dollars));
        if (ctx_.variant.skipZeroUnitGroups) {
            // Units that read as zero in the file are not reported.
            if (mfrfiles::formatField(fieldOf(layout, "Units"), Value(g.units), layout.name) == "00000000.00")
                return;
            ++run.ttlPCH;
        }
        file_.write(layout, pur_);
    }

    WriterContext& ctx_;
    mfrfiles::RecordFileWriter& file_;
    mfrfiles::RowProblems& problems_;
    RecordValues sid_;
    RecordValues pur_;
};

}  // namespace

void PendingFiles::commit()
{
    std::vector<platform::AtomicFile*> set;
    if (file)
        set.push_back(&file->file());
    if (listing)
        set.push_back(&listing->file());
    platform::commitTogether(set);
}

PendingFiles writeQV(WriterContext& ctx)
{
    MulticatRun& run = ctx.run;
    Database& db = ctx.db;

    run.strShortFileName = mfrfiles::weeklyFileName(run.endDate, ctx.variant.extension);
    run.strFileName = ctx.outputFolder / platform::pathFromUtf8(run.strShortFileName);
    run.listingFileName = listingPath(ctx.dataPath, run.endDate, ctx.variant.extension);

    PendingFiles files;
    platform::removeTemporaryLeftovers(run.strFileName);
    platform::removeTemporaryLeftovers(run.listingFileName);
    files.file = std::make_unique<mfrfiles::RecordFileWriter>(run.strFileName);
    files.listing = std::make_unique<platform::TextFileWriter>(run.listingFileName);
    for (const std::string& line : listingHeader(platform::now(), run.endDate))
        files.listing->writeLine(line);
    run.ttlOnHand = 0;

    ctx.progress.status("Writing HID Record ....");
    const Row distributor = mfrfiles::distributorRecord(db, "HID and TOT");
    const Value weekEnding(run.endDate);
    RecordValues hid;
    for (const char* f : {"QV_ID", "D_Name", "D_City", "D_State", "D_Zip", "D_Lcontact", "D_Fcontact", "D_Phone",
                          "D_Fax"})
        hid.set(f, distributor[f]);
    hid.set("MulticatID", Value(run.MulticatID))
        .set("MulticatTest", Value(run.MulticatTest))
        .set("MulticatInterval", Value(run.MulticatInterval))
        .set("WeekEnding", weekEnding)
        .set("Address", addressLines(distributor["D_Addr1"], distributor["D_Addr2"]))
        .set("measuresBID", Value(run.measuresBID))
        .set("measuresSID", Value(run.measuresSID))
        .set("measuresPUR", Value(run.measuresPUR))
        .set("CreationDate", Value(platform::today()))
        .set("Overwrite", Value(run.overwrite ? "1" : " "));
    mfrfiles::RowProblems problems;
    problems.check("Distributor", [&] { files.file->write(hidLayout(), hid); });

    BidWriter(ctx, *files.file, *files.listing, problems).write();
    CustomerWriter(ctx, *files.file, problems).write();

    ctx.progress.status("Writing TTL Record ....");
    run.ttlOnHand = shell::Round2(Value(run.ttlOnHand));
    RecordValues tot;
    tot.set("QV_ID", distributor["QV_ID"])
        .set("WeekEnding", weekEnding)
        .set("ttlUIR", Value(run.ttlUIR))
        .set("ttlROI", Value(run.ttlROI))
        .set("ttlPCH", Value(run.ttlPCH))
        .set("ttlQuantity", Value(shell::Round2(Value(run.ttlQuantity))))
        .set("ttlDollars", Value(shell::Round2(Value(run.ttlDollars))))
        .set("ttlOnHand", Value(run.ttlOnHand));
    problems.check("Totals", [&] { files.file->write(totLayout(ctx.variant.withDollars()), tot); });
    problems.throwIfAny();
    return files;
}

}  // namespace multicat
