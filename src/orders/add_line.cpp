/*
 * Adds one line to the current order. addNewItem asks its questions first (the open promotion and
 * return to stock). Then, inside a transaction, it checks again that the order exists, prices the
 * item or its pricing components, numbers the line and inserts it into the order detail table.
 * Lookups come from the sets entry has already loaded. The message builders give the texts of the
 * questions and notices. On success entry.lastLine moves to the new number, which the next line
 * builds on.
 */
#include "orders/add_line.h"

#include "orders/line_pricing.h"
#include "orders/recall_list.h"
#include "orders/row_values.h"
#include "platform/table_writes.h"
#include "schema/order_tables.h"
#include "shell/format_routines.h"

#include <algorithm>
#include <vector>

namespace orders {

namespace {

using platform::Row;
using platform::Value;

std::string promotionOf(const LookupSets& lookups, double itemNumber)
{
    // The first matching promotion row wins; an item with no row gets an empty promotion.
    for (const Row& r : lookups.invPromo)
        if (numberOf(r, "Item_Number") == itemNumber)
            return textOf(r, "Promotion");
    return {};
}

std::optional<Row> headerOf(platform::Database& db, std::int32_t order)
{
    return db.queryFirst("SELECT * FROM Order_Header WHERE Order_Number = ?", {order});
}

std::optional<Row> itemOf(platform::Database& db, const Value& itemNumber)
{
    return db.queryFirst("SELECT * FROM Inventory WHERE Item_Number = ?", {itemNumber});
}

struct Component {
    // The component's Inventory row, with the Quantity taken from its component row.
    Row item;
    double quantity = 0;
};

// The components of a code-3 item that count in pricing and are in the
// catalogue, in component number order; a missing one is reported and adds
// nothing. `any` tells whether the item has components that count at all.
std::vector<Component> pricingComponents(OrderEntry& entry, double itemNumber, bool& any)
{
    std::vector<Component> found;
    any = false;
    for (const Row& r : entry.lookups.invComponents) {
        // Rows of other items, and rows not used in pricing, are skipped. any becomes true even
        // when the component is missing from Inventory, so the item is still priced by its
        // components and the missing one adds 0.
        if (numberOf(r, "Item_Number") != itemNumber || !flagOf(r, "Use_In_Pricing"))
            continue;
        any = true;
        if (auto component = itemOf(entry.db(), r["Component_Number"]))
            found.push_back({std::move(*component), numberOf(r, "Quantity")});
        else
            platform::messages().show(componentMissingMessage(r["Component_Number"].toInt64()));
    }
    return found;
}

PricingContext pricingContext(OrderEntry& entry, const Row& header)
{
    PricingContext ctx;
    ctx.pricingOption = entry.settings.pricingOption;
    ctx.invoiceDate = entry.invoiceDate;
    // Without a customer row, caseDiscount and customerClass keep their defaults.
    ctx.cashOrder = flagOf(header, "CashFlag");
    if (const auto customer = entry.customerRow()) {
        ctx.caseDiscount = flagOf(*customer, "C_CaseDiscount");
        ctx.customerClass = static_cast<int>(numberOf(*customer, "C_Class"));
    }
    ctx.custPricing = &entry.custPricing;
    ctx.qtyDiscounts = &entry.lookups.qtyDiscounts;
    ctx.subClass = &entry.lookups.subClass;
    return ctx;
}

}  // namespace

platform::MessageRequest componentMissingMessage(std::int64_t component)
{
    return {"The component item number: " + std::to_string(component) + " was not found.",
            "Invalid Component Item Number", platform::Buttons::OK, platform::Icon::Information};
}

platform::MessageRequest retailWithoutPackMessage(std::int64_t item)
{
    return {"Item " + std::to_string(item) +
                " has no Pack, so its retail price cannot be worked out.  The line's retail is 0.",
            "Missing Pack", platform::Buttons::OK, platform::Icon::Information};
}

platform::MessageRequest returnToStockQuestion()
{
    return {"Return to stock ?", "Credit Item", platform::Buttons::YesNo};
}

platform::MessageRequest orderGoneMessage(std::int32_t order)
{
    return {"Order " + std::to_string(order) + " no longer exists.", "Order Entry", platform::Buttons::OK,
            platform::Icon::Information};
}

std::optional<std::int32_t> addNewItem(OrderEntry& entry, const Row& item, double nQty, const std::string& dChar,
                                       const PromoChooser& chooser, const CreditQuestion& returnToStock)
{
    platform::Database& db = entry.db();
    const auto header = headerOf(db, entry.currentOrder);
    if (!header) {
        platform::messages().show(orderGoneMessage(entry.currentOrder));
        return std::nullopt;
    }
    const double itemNumber = numberOf(item, "Item_Number");
    const double promoCode = numberOf(item, "Cig_Promo_Code");
    // Codes 2 and 3 mark a promoted line; an open promotion the clerk picks also sets the flag
    // further down.
    bool pFlag = promoCode == 2 || promoCode == 3;

    // What the clerk is asked comes first, so that no question is open
    // while the line is being written.
    bool componentPriced = false;
    const std::vector<Component> components =
        promoCode == 3 ? pricingComponents(entry, itemNumber, componentPriced) : std::vector<Component>{};
    std::optional<OpenPromoChoice> chosen;
    // Open promotions are offered only for delivery character P with a chooser; a choice that
    // returns nothing leaves chosen empty.
    if (dChar == "P" && chooser) {
        const OpenPromoList list = openPromoList(entry.lookups.openPromo, static_cast<std::int64_t>(promoCode), 0);
        if (const auto picked = chooser(list))
            chosen = openPromoChosen(*picked, entry.lookups.openPromo);
    }
    pFlag = pFlag || chosen.has_value();
    bool toStock = false;
    // Only a credit (negative quantity) asks about return to stock. The given question function is
    // used first, and the message box only when there is none.
    if (nQty < 0)
        toStock = returnToStock ? returnToStock(returnToStockQuestion())
                                : platform::messages().show(returnToStockQuestion()) == platform::Answer::Yes;

    platform::Transaction tx(db);
    // The order is read again under the transaction, since it may have been deleted while a
    // question was open. Returning here leaves the transaction uncommitted.
    if (!headerOf(db, entry.currentOrder)) {
        platform::messages().show(orderGoneMessage(entry.currentOrder));
        return std::nullopt;
    }
    const PricingContext ctx = pricingContext(entry, *header);
    LinePrice price;
    bool withoutPack = false;
    // The price is the sum of quantity times price over the components: 2 at 1.50 and 1 at 3.00
    // give 6.00. The reference price and the retail are those of the last component.
    if (componentPriced) {
        // Price 0, reference price 0 and retail 0 when no component is found.
        double sum = 0;
        for (const Component& c : components) {
            const LinePrice p = priceAndTake(db, ctx, c.item, c.quantity);
            sum += c.quantity * p.price;
            price.price2 = p.price2;
            price.retail = p.retail;
            withoutPack = withoutPack || p.retailWithoutPack;
        }
        price.price = sum;
    } else {
        // Otherwise the item itself is priced for the ordered quantity.
        price = priceAndTake(db, ctx, item, nQty);
        withoutPack = price.retailWithoutPack;
    }

    // Another workstation may have added lines to the order since this
    // screen numbered its last one: the new line goes above both, read under
    // the write lock so that no one else takes the number meanwhile.
    const std::int32_t lineNumber = std::max(entry.lastLine, highestLine(db, entry.currentOrder)) + 1;
    platform::FieldValues line{{"Order_Number", entry.currentOrder}, {"Line_Number", lineNumber},
                               {"Promo_Code", item["Cig_Promo_Code"]}};
    for (const char* f : {"Section", "Location", "Pack", "Cig_Pack", "Cig_Sticks", "DepositAmount", "Item_Number"})
        line.emplace_back(f, item[f]);
    // A chosen open promotion's text comes first; otherwise codes 2 and 3 take the item's
    // promotion text, which may be empty.
    if (chosen)
        line.emplace_back("Promotion", chosen->text);
    else if (promoCode == 2 || promoCode == 3)
        line.emplace_back("Promotion", promotionOf(entry.lookups, itemNumber));
    line.emplace_back("Description", item["Description"]);
    line.emplace_back("Size", item["Size"]);
    line.emplace_back("Quantity_Ordered", nQty);
    line.emplace_back("Quantity_Shipped", nQty);
    line.emplace_back("Price", price.price);
    line.emplace_back("Price_Reference", price.price2);
    line.emplace_back("Retail", price.retail);
    line.emplace_back("Cost", item["BaseCost"]);
    for (const char* f : {"Sales_Category", "Price_Class", "Price_Subclass", "Cig_Total", "Item_Message"})
        line.emplace_back(f, item[f]);
    if (chosen)
        line.emplace_back("Promo_Number", chosen->number);
    // P replaces the clerk's character; M, D and U are kept; any other character leaves
    // Delivery_Code unset.
    if (pFlag)
        line.emplace_back("Delivery_Code", "P");
    else if (dChar == "M" || dChar == "D" || dChar == "U")
        line.emplace_back("Delivery_Code", dChar);

    // A line is taxed when the clerk typed T, or when the order has a tax code and the item is
    // taxable. A header rate of 0 falls back to the default rate.
    const bool taxed = dChar == "T" || (numberOf(*header, "TaxCode") != 0 && flagOf(item, "Taxable"));
    if (taxed) {
        const double headerRate = numberOf(*header, "TaxRate");
        const double rate = headerRate != 0 ? headerRate : entry.lookups.defaultTaxRate;
        line.emplace_back("Taxable", true);
        line.emplace_back("Sales_Tax", shell::CalcSalesTax(price.price, nQty, rate));
    }
    if (toStock)
        line.emplace_back("Credit_ReturnToStock", true);

    platform::insertRow(db, schema::kOrderDetail, line);
    // lastLine advances only after the commit, so an insert that throws leaves the numbering as it
    // was.
    tx.commit();
    entry.lastLine = lineNumber;
    // The missing-pack notice comes after the commit, when the line is already written with the
    // retail it was priced at.
    if (withoutPack)
        platform::messages().show(retailWithoutPackMessage(static_cast<std::int64_t>(itemNumber)));
    return lineNumber;
}

}  // namespace orders
