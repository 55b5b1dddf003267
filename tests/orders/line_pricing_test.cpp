/*
 * Tests line pricing, mostly through priceLine run on rows built in memory, so each rule can be
 * checked against a hand-worked price. makeRow turns name/value lists into Rows, and merged lays a
 * case's item overrides over baseItem. The table test fills a PricingContext that points at the
 * case's own pricing, break and subclass rows, then compares the price, the second price, the
 * retail, the special taken and the without-pack flag. The last two tests use a real database to
 * show how readSpecials, takeSpecialUnits and priceAndTake share a special's Units_Limit between
 * connections and across credits.
 */
#include "orders/line_pricing.h"

#include "order_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace orders;
using platform::Currency;
using platform::Row;
using platform::Value;

namespace {

using Fields = std::vector<std::pair<std::string, Value>>;

// Specials and subclass cut-offs are dated against this invoice day and the days either side of
// it, so inclusive and exclusive edges can both be checked.
const platform::Date kInvoice = platform::dates::make(2026, 12, 14);
const platform::Date kDayBefore = platform::dates::make(2026, 12, 13);
const platform::Date kDayAfter = platform::dates::make(2026, 12, 15);

Row makeRow(const Fields& fields)
{
    // The column list is shared by pointer with the Row, and every column is typed Natural.
    auto cols = std::make_shared<platform::RowColumns>();
    std::vector<Value> values;
    for (const auto& [name, value] : fields) {
        cols->names.push_back(name);
        cols->types.push_back(platform::FieldType::Natural);
        values.push_back(value);
    }
    return Row(cols, values);
}

// Fields of `overrides` replace those of `base`; new ones are added.
Fields merged(Fields base, const Fields& overrides)
{
    // Every field with a matching name takes the override, and names not found are appended. Field
    // order from base is kept.
    for (const auto& [name, value] : overrides) {
        bool found = false;
        for (auto& [n, v] : base)
            if (n == name) {
                v = value;
                found = true;
            }
        if (!found)
            base.emplace_back(name, value);
    }
    return base;
}

Currency money(double v) { return Currency::fromDouble(v); }

// Price class 5, list price 10.00, Price2 9.00, no Price3/Price4, base cost
// 7.00, retails 1.50 / 1.40 / 1.30, packs of 10, a 3 % discount on cases of 12.
Fields baseItem()
{
    // Item 500 is in price class 5, matching pricingRow. Price3 and Price4 are 0 so levels 3 and 4
    // fall back, Pack 10 drives the retail percentages, and CaseCount 12 with 3 % gives the case
    // price of 9.70.
    return {{"Item_Number", 500},
            {"Price_Class", 5},
            {"Sales_Category", 2},
            {"Price_Subclass", Value::null()},
            {"Price1", money(10)},
            {"Price2", money(9)},
            {"Price3", money(0)},
            {"Price4", money(0)},
            {"BaseCost", money(7)},
            {"Retail1", money(1.5)},
            {"Retail2", money(1.4)},
            {"Retail3", money(1.3)},
            {"Pack", 10},
            {"CaseCount", 12},
            {"CaseDiscount_Pct", 0.03}};
}

Row pricingRow(int level, double adjustment = 0, bool pct = false, int retailLevel = 1)
{
    // The row is for customer 1 and class 5, so it only applies to items of price class 5. A
    // positive adjustment with pct set is a percentage, otherwise an amount.
    return makeRow({{"C_Number", 1},
                    {"Price_Class", 5},
                    {"Price_Level", level},
                    {"Price_Adjustment", adjustment},
                    {"Price_Adj_Pct", Value::boolean(pct)},
                    {"Retail_Level", retailLevel}});
}

Row special(platform::Date from, platform::Date to, double price, double limit, bool unlimited, bool subtract,
            std::int64_t id = 1)
{
    // Units_Limit is the number of units still available. Unlimited and Subtract_From_List choose
    // between a capped or uncapped special, and between replacing the price or taking the special
    // price off it.
    return makeRow({{"SpecialId", id},
                    {"Item_Number", 500},
                    {"Start_Date", Value(from)},
                    {"End_Date", Value(to)},
                    {"Price", money(price)},
                    {"Units_Limit", limit},
                    {"Unlimited", Value::boolean(unlimited)},
                    {"Subtract_From_List", Value::boolean(subtract)}});
}

std::vector<Row> twoBreaks()
{
    // Listed highest first. Worked examples: 30 units take the 8 % break, 10 x 0.92 = 9.2, and 12
    // units take the 5 % break, 9.5, ahead of the 3 % case discount.
    return {makeRow({{"Item_Number", 500}, {"BreakQty", 25.0}, {"BreakDiscount", 0.08}}),
            makeRow({{"Item_Number", 500}, {"BreakQty", 10.0}, {"BreakDiscount", 0.05}}),
            // Another item's break never applies.
            makeRow({{"Item_Number", 501}, {"BreakQty", 1.0}, {"BreakDiscount", 0.5}})};
}

Row subclassRow(platform::Date cutoff, bool unlimited)
{
    // Discount02 is 0.25 and the others are 0.01 times their number. Customer class 2 therefore
    // gets 10 - 0.25 = 9.75.
    Fields f{{"Price_Subclass", "A"}, {"Cutoff_Date", Value(cutoff)}, {"UnlimitedFlag", Value::boolean(unlimited)}};
    for (int c = 1; c <= 9; ++c)
        f.emplace_back("Discount0" + std::to_string(c), money(c == 2 ? 0.25 : 0.01 * c));
    return makeRow(f);
}

struct Case {
    // quantity is the line quantity. price, price2 and retail are the expected results, and
    // specialTaken is the special quantity expected, or none when no special may be taken. The
    // remaining fields feed the context, and withoutPack is the expected flag.
    const char* name;
    double quantity;
    double price;
    double price2;
    double retail;
    std::optional<double> specialTaken = std::nullopt;  // units the caller takes
    Fields item = {};
    std::vector<Row> pricing = {};
    std::vector<Row> breaks = {};
    std::vector<Row> specials = {};
    std::vector<Row> subclasses = {};
    bool caseDiscount = false;
    int customerClass = 0;
    const char* option = "";
    bool cash = false;
    bool withoutPack = false;
};

TEST(LinePricing, EachRuleAndSchemeGivesTheHandWorkedPrice)
{
    const Row level3 = pricingRow(3);
    const Fields subclassA{{"Price_Subclass", "A"}};
    const std::vector<Row> limited10{special(kInvoice, kDayAfter, 8, 10, false, false)};
    const std::vector<Row> replacing8{special(kInvoice, kInvoice, 8, 0, true, false)};
    const Case cases[] = {
        // Levels and their fallback.
        {"no pricing row: Price1, Retail1", 5, 10, 10, 1.5},
        {"level 2", 5, 9, 10, 1.5, {}, {}, {pricingRow(2)}},
        {"level 3 falls back to Price2", 5, 4.10, 10, 1.5, {}, {{"Price2", money(4.10)}}, {level3}},
        {"levels 1-3 all 0", 5, 0, 0, 1.5, {}, {{"Price1", money(0)}, {"Price2", money(0)}}, {level3}},
        {"level 9 is the base cost", 5, 7, 10, 1.5, {}, {}, {pricingRow(9)}},
        {"level 9 without base cost has no fallback", 5, 0, 10, 1.5, {}, {{"BaseCost", money(0)}}, {pricingRow(9)}},
        {"pricing row of another class ignored", 5, 10, 10, 1.5, {}, {{"Price_Class", 6}}, {pricingRow(2)}},
        // Adjustments.
        {"plus 5 percent", 5, 10.5, 10, 1.5, {}, {}, {pricingRow(1, 5, true)}},
        {"minus 0.25 as an amount", 5, 9.75, 10, 1.5, {}, {}, {pricingRow(1, -0.25, false)}},
        // Quantity breaks (highest first) and the case discount.
        {"break of 25", 30, 9.2, 10, 1.5, {}, {}, {}, twoBreaks(), {}, {}, true},
        {"break of 10, not the case discount", 12, 9.5, 10, 1.5, {}, {}, {}, twoBreaks(), {}, {}, true},
        {"below every break", 5, 10, 10, 1.5, {}, {}, {}, twoBreaks(), {}, {}, true},
        {"credit uses the absolute quantity", -30, 9.2, 10, 1.5, {}, {}, {}, twoBreaks(), {}, {}, true},
        {"breaks need C_CaseDiscount", 30, 10, 10, 1.5, {}, {}, {}, twoBreaks(), {}, {}, false},
        {"case of 12", 12, 9.7, 10, 1.5, {}, {}, {}, {}, {}, {}, true},
        {"one short of a case", 11, 10, 10, 1.5, {}, {}, {}, {}, {}, {}, true},
        {"case discount needs C_CaseDiscount", 12, 10, 10, 1.5},
        // Specials.
        {"limited special within its units", 4, 8, 10, 1.5, 4, {}, {}, {}, limited10},
        {"limited special, all its units", 10, 8, 10, 1.5, 10, {}, {}, {}, limited10},
        {"over the limit", 11, 10, 10, 1.5, {}, {}, {}, {}, limited10},
        {"limited special never on a credit", -2, 10, 10, 1.5, {}, {}, {}, {}, limited10},
        {"unlimited special on a credit", -2, 8, 10, 1.5, -2, {}, {}, {}, {special(kDayBefore, kInvoice, 8, 0, true, false)}},
        {"special ending the day before", 4, 10, 10, 1.5, {}, {}, {}, {}, {special(kDayBefore, kDayBefore, 8, 0, true, false)}},
        {"special starting the day after", 4, 10, 10, 1.5, {}, {}, {}, {}, {special(kDayAfter, kDayAfter, 8, 0, true, false)}},
        {"an expired row does not hide the current one", 4, 8.5, 10, 1.5, 4, {}, {}, {},
         {special(kDayBefore, kDayBefore, 8, 0, true, false, 1), special(kInvoice, kInvoice, 8.5, 0, true, false, 2)}},
        {"replacing special after a break", 12, 8, 10, 1.5, 12, {}, {}, twoBreaks(), replacing8, {}, true},
        {"subtracting special after a break", 12, 9, 10, 1.5, 12, {}, {}, twoBreaks(), {special(kInvoice, kInvoice, 0.5, 0, true, true)}, {}, true},
        // Retail levels (4 decimals, halves to even).
        {"retail level 0", 5, 10, 10, 0, {}, {}, {pricingRow(1, 0, false, 0)}},
        {"retail level 2", 5, 10, 10, 1.4, {}, {}, {pricingRow(1, 0, false, 2)}},
        {"retail level 3", 5, 10, 10, 1.3, {}, {}, {pricingRow(1, 0, false, 3)}},
        {"retail 75 percent", 5, 30, 30, 4, {}, {{"Price1", money(30)}}, {pricingRow(1, 0, false, 75)}},
        {"retail 100 percent, a half to even", 5, 2.5, 2.5, 0.1562, {}, {{"Price1", money(2.5)}, {"Pack", 16}},
         {pricingRow(1, 0, false, 100)}},
        {"retail after the special", 4, 7.5, 10, 1, 4, {}, {pricingRow(1, 0, false, 75)}, {},
         {special(kInvoice, kInvoice, 7.5, 0, true, false)}},
        // Subclass discount.
        {"class 2 on the cut-off day", 5, 9.75, 10, 1.5, {}, subclassA, {}, {}, {}, {subclassRow(kInvoice, false)}, false, 2},
        {"class 2 after the cut-off", 5, 10, 10, 1.5, {}, subclassA, {}, {}, {}, {subclassRow(kDayBefore, false)}, false, 2},
        {"class 2, no cut-off", 5, 9.75, 10, 1.5, {}, subclassA, {}, {}, {}, {subclassRow(kDayBefore, true)}, false, 2},
        {"class 0 never", 5, 10, 10, 1.5, {}, subclassA, {}, {}, {}, {subclassRow(kInvoice, true)}, false, 0},
        {"retail before the subclass discount", 5, 29.75, 30, 4, {}, merged(subclassA, {{"Price1", money(30)}}),
         {pricingRow(1, 0, false, 75)}, {}, {}, {subclassRow(kInvoice, false)}, false, 2},
        // Schemes.
        {"WZT cigarette: list price first", 5, 10, 9, 1.5, {}, {{"Sales_Category", 1}}, {pricingRow(2)}, {}, {}, {}, false, 0, "WZT"},
        {"WZT other category", 5, 9, 10, 1.5, {}, {}, {pricingRow(2)}, {}, {}, {}, false, 0, "WZT"},
        {"wzt is not WZT", 5, 9, 10, 1.5, {}, {{"Sales_Category", 1}}, {pricingRow(2)}, {}, {}, {}, false, 0, "wzt"},
        {"VXO cash", 5, 10, 10, 0, {}, {}, {pricingRow(2)}, {}, {special(kInvoice, kInvoice, 1, 0, true, false)}, {}, false, 0, "VXO", true},
        {"VXO delivered", 5, 9, 9, 0, {}, {}, {pricingRow(1, 5, true)}, twoBreaks(), {}, {}, true, 0, "VXO", false},
        // A credit line keeps the unit price.
        {"credit line", -3, 9.75, 10, 1.5, {}, {}, {pricingRow(1, -0.25, false)}},
        // A percentage retail without a Pack is 0, reported.
        {"retail percent without a pack", 5, 30, 30, 0, {}, {{"Price1", money(30)}, {"Pack", 0}},
         {pricingRow(1, 0, false, 75)}, {}, {}, {}, false, 0, "", false, true},
    };
    // The context holds pointers to the case's vectors, and these stay valid because the cases
    // array outlives the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PricingContext ctx;
        ctx.pricingOption = c.option;
        ctx.invoiceDate = kInvoice;
        ctx.cashOrder = c.cash;
        ctx.caseDiscount = c.caseDiscount;
        ctx.customerClass = c.customerClass;
        ctx.custPricing = &c.pricing;
        ctx.qtyDiscounts = &c.breaks;
        ctx.subClass = &c.subclasses;
        const LinePrice p = priceLine(ctx, makeRow(merged(baseItem(), c.item)), c.quantity, c.specials);
        EXPECT_DOUBLE_EQ(p.price, c.price);
        EXPECT_DOUBLE_EQ(p.price2, c.price2);
        // Retail is compared as Currency, so the four-decimal rounding must match exactly.
        EXPECT_EQ(p.retail, money(c.retail)) << p.retail.toString();
        EXPECT_EQ(p.special.has_value(), c.specialTaken.has_value());
        if (p.special && c.specialTaken) {
            EXPECT_EQ(p.special->quantity, *c.specialTaken);
        }
        EXPECT_EQ(p.retailWithoutPack, c.withoutPack);
    }
}

TEST(LinePricing, TheCurrentSpecialRowIsTheOneTaken)
{
    // The expired special (id 7) must be skipped in favour of the current, limited one (id 9),
    // even though 3 units use its whole limit.
    const std::vector<Row> specials{special(kDayBefore, kDayBefore, 8, 0, true, false, 7),
                                    special(kInvoice, kInvoice, 8.5, 3, false, false, 9)};
    PricingContext ctx;
    ctx.invoiceDate = kInvoice;
    const LinePrice p = priceLine(ctx, makeRow(baseItem()), 3, specials);
    ASSERT_TRUE(p.special);
    EXPECT_EQ(p.special->specialId, 9);
    EXPECT_FALSE(p.special->unlimited);
}

TEST(LinePricing, TwoWorkstationsTakingTheLastUnitsOfALimitedSpecial)
{
    ordertests::OrderData data;
    platform::Database& first = *data.db;
    // A second connection to the same file stands in for another workstation sharing the special.
    platform::Database second(data.path);
    platform::insertRow(first, "Inventory", {{"Item_Number", 500}, {"Price1", money(10)}, {"Price_Class", 5}});
    platform::insertRow(first, "Inventory_Specials",
                        {{"Item_Number", 500}, {"Start_Date", Value(ordertests::kToday)},
                         {"End_Date", Value(ordertests::kToday)}, {"Price", money(8)}, {"Units_Limit", 5.0}});
    PricingContext ctx;
    ctx.invoiceDate = ordertests::kToday;
    const Row item = *first.queryFirst("SELECT * FROM Inventory WHERE Item_Number = 500");

    // Both price the line from what they read before either took the units.
    const LinePrice seenByFirst = priceLine(ctx, item, 5, readSpecials(first, 500));
    const LinePrice seenBySecond = priceLine(ctx, item, 5, readSpecials(second, 500));
    ASSERT_TRUE(seenByFirst.special && seenBySecond.special);
    // The first take reduces Units_Limit from 5 to 0. The second take, priced from the same
    // earlier read, finds too few units and returns false.
    EXPECT_TRUE(takeSpecialUnits(first, *seenByFirst.special));
    EXPECT_FALSE(takeSpecialUnits(second, *seenBySecond.special));

    // Priced again, the second gets the price without the special.
    const LinePrice second2 = priceAndTake(second, ctx, item, 5);
    EXPECT_DOUBLE_EQ(second2.price, 10);
    EXPECT_FALSE(second2.special);
    EXPECT_EQ(first.scalar("SELECT Units_Limit FROM Inventory_Specials").toDouble(), 0);
}

TEST(LinePricing, UnlimitedSpecialCountsEveryQuantityTaken)
{
    ordertests::OrderData data;
    platform::insertRow(*data.db, "Inventory", {{"Item_Number", 500}, {"Price1", money(10)}});
    platform::insertRow(*data.db, "Inventory_Specials",
                        {{"Item_Number", 500}, {"Start_Date", Value(ordertests::kToday)},
                         {"End_Date", Value(ordertests::kToday)}, {"Price", money(0.5)}, {"Units_Limit", 3.0},
                         {"Unlimited", true}, {"Subtract_From_List", true}});
    PricingContext ctx;
    ctx.invoiceDate = ordertests::kToday;
    const Row item = *data.db->queryFirst("SELECT * FROM Inventory WHERE Item_Number = 500");
    // The subtracting special gives 10 - 0.5 = 9.5 for the sale and for the credit.
    EXPECT_DOUBLE_EQ(priceAndTake(*data.db, ctx, item, 5).price, 9.5);
    EXPECT_DOUBLE_EQ(priceAndTake(*data.db, ctx, item, -1).price, 9.5);  // a credit gives a unit back
    // Units_Limit starts at 3. The sale of 5 takes it to -2 and the credit of 1 gives one back,
    // leaving -1, so an unlimited special keeps counting below zero.
    EXPECT_EQ(data.db->scalar("SELECT Units_Limit FROM Inventory_Specials").toDouble(), -1);
}

}  // namespace
