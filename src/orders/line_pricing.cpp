/*
 * Works out an order line's price, reference price and retail from an Inventory row, the
 * customer's pricing rows and the item's specials, and takes a special's units in the database.
 * priceLine first picks the base price by the customer's level. It then applies, in this order,
 * the level adjustment, quantity or case discounts, a covering special, the retail and the
 * subclass discount, and it may swap price and reference price for cigarette lines. priceAndTake
 * joins the pricing and the database: it reads the specials, prices the line and tries to take the
 * special's units. If that update changes no row, it prices the line again with no specials.
 */
#include "orders/line_pricing.h"

#include "orders/order_setup.h"
#include "orders/row_values.h"

#include <algorithm>
#include <cmath>

namespace orders {

namespace {

using platform::Currency;
using platform::Row;

struct PriceLevel {
    int level = 1;
    double adjustment = 0;
    // True: the adjustment is a percent of the level price. False: it is an amount added to that
    // price.
    bool adjustmentPct = false;
    int retailLevel = 1;
};

// The customer's row for the item's price class; without one, level 1 with
// no adjustment and retail level 1.
PriceLevel priceLevelOf(const PricingContext& ctx, const Row& item)
{
    PriceLevel p;
    if (!ctx.custPricing)
        return p;
    const double priceClass = numberOf(item, "Price_Class");
    // The first row with the item's price class decides. A row missing Price_Level or Retail_Level
    // gets 1 for it.
    for (const Row& r : *ctx.custPricing) {
        if (numberOf(r, "Price_Class") != priceClass)
            continue;
        p.level = static_cast<int>(numberOr(r, "Price_Level", 1));
        p.adjustment = numberOf(r, "Price_Adjustment");
        p.adjustmentPct = flagOf(r, "Price_Adj_Pct");
        p.retailLevel = static_cast<int>(numberOr(r, "Retail_Level", 1));
        break;
    }
    return p;
}

// Level 9 is the base cost. Levels 1 to 4 fall back to the next lower
// non-zero price; a level above 4 (other than 9) starts at level 4 and one
// below 1 is level 1, so that every stored level names a price.
double levelPrice(const Row& item, int level)
{
    if (level == 9)
        return moneyOf(item, "BaseCost").toDouble();
    // Level 6 starts at Price4: with Price4 0 and Price3 2.50, the result is 2.50. When all four
    // prices are 0, the result is 0.
    for (int l = std::clamp(level, 1, 4); l >= 1; --l) {
        const double p = moneyOf(item, "Price" + std::to_string(l)).toDouble();
        if (p != 0)
            return p;
    }
    return 0;
}

double afterQuantityDiscounts(const PricingContext& ctx, const Row& item, double price, double quantity)
{
    // Breaks are compared with the absolute quantity, so a credit of -24 reaches the same break as
    // a sale of 24.
    const double a = std::abs(quantity);
    std::vector<const Row*> breaks;
    if (ctx.qtyDiscounts) {
        const double itemNumber = numberOf(item, "Item_Number");
        for (const Row& r : *ctx.qtyDiscounts)
            if (numberOf(r, "Item_Number") == itemNumber)
                breaks.push_back(&r);
    }
    if (!breaks.empty()) {
        // Sorted from the highest break down, so the first break the quantity reaches is the
        // largest. With breaks of 10 at 0.05 and 24 at 0.10, a quantity of 30 takes 0.10 and a
        // price of 2.00 becomes 1.80.
        std::stable_sort(breaks.begin(), breaks.end(), [](const Row* x, const Row* y) {
            return numberOf(*x, "BreakQty") > numberOf(*y, "BreakQty");
        });
        for (const Row* r : breaks)
            if (a >= numberOf(*r, "BreakQty"))
                return price - numberOf(*r, "BreakDiscount") * price;
        // An item with break rows never falls through to the case discount, even when the quantity
        // reaches no break.
        return price;
    }
    const double casePct = numberOf(item, "CaseDiscount_Pct");
    // CaseDiscount_Pct 0.10 with CaseCount 12 turns 2.00 into 1.80 for 12 or more units.
    if (casePct != 0 && a >= numberOf(item, "CaseCount"))
        return price - casePct * price;
    return price;
}

bool covers(const Row& special, platform::Date day)
{
    const platform::Value& start = special["Start_Date"];
    const platform::Value& end = special["End_Date"];
    // A special with either date missing covers no day. When both dates are present, both ends
    // count as covered.
    if (start.isNull() || start.isEmpty() || end.isNull() || end.isEmpty())
        return false;
    return start.toDateTime().date <= day && day <= end.toDateTime().date;
}

Currency retailOf(const Row& item, int retailLevel, double price, bool& withoutPack)
{
    if (retailLevel <= 0)
        return {};
    // Retail levels 1 to 3 read Retail1 to Retail3. Level 4 and above is a percentage: level 80
    // with a price of 40.00 gives 50.00, and with Pack 10 the retail is 5.00.
    if (retailLevel < 4)
        return moneyOf(item, "Retail" + std::to_string(retailLevel));
    const Currency perPack = Currency::fromDouble(price / (retailLevel / 100.0));
    const double pack = numberOf(item, "Pack");
    if (pack == 0) {
        withoutPack = true;
        return {};
    }
    return Currency::fromDouble(perPack.toDouble() / pack);
}

double subclassDiscount(const PricingContext& ctx, const Row& item)
{
    const std::string subclass = textOf(item, "Price_Subclass");
    // Only customer classes 1 to 9 have a discount column; class 3 reads Discount03.
    if (ctx.customerClass <= 0 || ctx.customerClass > 9 || subclass.empty() || !ctx.subClass)
        return 0;
    for (const Row& r : *ctx.subClass) {
        // The first row for the subclass decides. It counts when UnlimitedFlag is set or
        // Cutoff_Date is on or after the invoice date; otherwise the discount is 0 and later rows
        // for the same subclass are not looked at.
        if (textOf(r, "Price_Subclass") != subclass)
            continue;
        const platform::Value& cutoff = r["Cutoff_Date"];
        const bool current = flagOf(r, "UnlimitedFlag") ||
                             (!cutoff.isNull() && !cutoff.isEmpty() && cutoff.toDateTime().date >= ctx.invoiceDate);
        return current ? moneyOf(r, "Discount0" + std::to_string(ctx.customerClass)).toDouble() : 0;
    }
    return 0;
}

}  // namespace

std::vector<Row> readSpecials(platform::Database& db, std::int32_t item)
{
    // rowid is exposed as SpecialId so that takeSpecialUnits updates the very row the price used.
    return db.query("SELECT rowid AS SpecialId, * FROM Inventory_Specials WHERE Item_Number = ? ORDER BY rowid",
                    {item});
}

LinePrice priceLine(const PricingContext& ctx, const Row& item, double quantity, const std::vector<Row>& specials)
{
    LinePrice out;
    // Under kCashDeliveredPricing the price is Price1 for a cash order and Price2 otherwise, with
    // the same value as reference. Levels, discounts, specials, retail and subclass discounts are
    // all skipped.
    if (ctx.pricingOption == kCashDeliveredPricing) {
        out.price = moneyOf(item, ctx.cashOrder ? "Price1" : "Price2").toDouble();
        out.price2 = out.price;
        return out;
    }

    out.price2 = moneyOf(item, "Price1").toDouble();
    const PriceLevel level = priceLevelOf(ctx, item);
    const double base = levelPrice(item, level.level);
    double price = base;
    // A base of 10.00 with an adjustment of 5 gives 10.50 as a percent and 15.00 as an amount.
    if (level.adjustment != 0)
        price = level.adjustmentPct ? base + base * (level.adjustment / 100) : base + level.adjustment;
    if (ctx.caseDiscount)
        price = afterQuantityDiscounts(ctx, item, price, quantity);

    const auto special = std::find_if(specials.begin(), specials.end(),
                                      [&](const Row& s) { return covers(s, ctx.invoiceDate); });
    if (special != specials.end()) {
        const bool unlimited = flagOf(*special, "Unlimited");
        // A limited special applies only to a quantity above 0 and up to Units_Limit, so a credit
        // never uses one. With Units_Limit 5, a quantity of 6 gets no special at all.
        if (unlimited || (quantity <= numberOf(*special, "Units_Limit") && quantity > 0)) {
            const double specialPrice = moneyOf(*special, "Price").toDouble();
            // With Subtract_From_List, the special's Price is taken off the price so far;
            // otherwise it replaces that price.
            price = flagOf(*special, "Subtract_From_List") ? price - specialPrice : specialPrice;
            out.special = SpecialUse{(*special)["SpecialId"].toInt64(), quantity, unlimited};
        }
    }

    // Retail is worked out from the price before the subclass discount.
    out.retail = retailOf(item, level.retailLevel, price, out.retailWithoutPack);
    // The subclass discount is subtracted as an amount.
    price -= subclassDiscount(ctx, item);
    out.price = price;
    // For a cigarette line, the computed price goes to price2 and the list Price1 becomes the
    // price.
    if (ctx.pricingOption == kDiscountedCigarettePricing && numberOf(item, "Sales_Category") == 1)
        std::swap(out.price, out.price2);
    return out;
}

bool takeSpecialUnits(platform::Database& db, const SpecialUse& use)
{
    // This update has no condition on the count, so it succeeds whenever the row exists.
    if (use.unlimited)
        return db.exec("UPDATE Inventory_Specials SET Units_Limit = Units_Limit - ? WHERE rowid = ?",
                       {use.quantity, use.specialId}) > 0;
    // The limit check and the decrement run as one statement. With 5 units left and two
    // workstations each taking 3, one succeeds (leaving 2) and the other changes no row.
    return db.exec("UPDATE Inventory_Specials SET Units_Limit = Units_Limit - ? "
                   "WHERE rowid = ? AND Unlimited = 0 AND Units_Limit >= ?",
                   {use.quantity, use.specialId, use.quantity}) > 0;
}

LinePrice priceAndTake(platform::Database& db, const PricingContext& ctx, const Row& item, double quantity)
{
    const std::vector<Row> specials = readSpecials(db, static_cast<std::int32_t>(numberOf(item, "Item_Number")));
    LinePrice p = priceLine(ctx, item, quantity, specials);
    if (p.special && !takeSpecialUnits(db, *p.special))
        p = priceLine(ctx, item, quantity, {});
    return p;
}

}  // namespace orders
