/*
 * Fills the change-line screen from a stored Order_Detail row, checks and rounds what the clerk
 * types, and writes the changed line back; it also changes the order's date for the header line. A
 * save runs in a fixed order. First checkChangedLine refuses any box that holds no number. Then,
 * inside one transaction, the line is read again and compared field by field with the row the
 * screen was filled from (asRead). Only when the line is still there and unchanged are the new
 * values written and the transaction committed. A save refused for a change hands back the row as
 * now stored, so the screen can take it as its new asRead.
 */
#include "orders/line_changes.h"

#include "orders/add_line.h"
#include "orders/row_values.h"
#include "platform/recordset.h"
#include "platform/table_writes.h"
#include "schema/order_tables.h"
#include "shell/format_routines.h"

#include <cmath>

namespace orders {

using platform::MessageRequest;
using platform::Row;
using platform::Value;

namespace {

// The "WZT" scheme keeps a second, discounted price on cigarette lines.
constexpr const char* kListPricePricing = "WZT";
constexpr int kCigaretteCategory = 1;

// Selects the line by order and line number, the same key that findOrderLine reads by; it serves
// as the update criteria of a save.
platform::Criteria lineCriteria(std::int32_t order, std::int32_t lineNumber)
{
    return platform::Criteria{{"Order_Number", platform::CompareOp::Eq, order},
                              {"Line_Number", platform::CompareOp::Eq, lineNumber}};
}

// A null or absent number shows as "0" rather than as empty text, so checkChangedLine accepts the
// box when the clerk leaves it alone.
std::string numberText(const Row& line, const char* field)
{
    const Value& v = line[field];
    return missing(v) ? "0" : v.toText();
}

// The fields the save writes, compared as stored to find a change made on
// another workstation meanwhile.
constexpr const char* kWrittenFields[] = {"Description", "Price", "Price_Reference", "Cost",
                                          "Quantity_Ordered", "Quantity_Shipped", "Taxable", "Sales_Tax",
                                          "Promo_Number", "Promotion"};

// True as soon as any written field differs from the row the screen was filled from. Fields the
// save never writes are not compared, so a change to them elsewhere does not block the save.
bool changedSince(const Row& asRead, const Row& now)
{
    for (const char* f : kWrittenFields)
        if (!platform::sameStored(asRead[f], now[f]))
            return true;
    return false;
}

// Dereferences the parse result without a check, so it is used only on boxes that checkChangedLine
// has already accepted as numeric.
double numberIn(const std::string& text) { return *platform::numbers::parse(text); }

}  // namespace

MessageRequest lineNotFoundMessage() { return {"Line Number Not Found", "Invalid Line Number"}; }

// ORDER BY rowid makes the earliest stored row win if the same order and line number were stored
// twice.
std::optional<Row> findOrderLine(platform::Database& db, std::int32_t order, std::int32_t lineNumber)
{
    return db.queryFirst("SELECT * FROM Order_Detail WHERE Order_Number = ? AND Line_Number = ? ORDER BY rowid",
                         {order, lineNumber});
}

std::string lineNumberCaption(std::int32_t lineNumber) { return "Line Number:  " + std::to_string(lineNumber); }

ChangeLineForm changeLineForm(const Row& line, const std::string& pricingOption, const std::vector<Row>& openPromo)
{
    ChangeLineForm f;
    f.lineNumber = static_cast<std::int32_t>(numberOf(line, "Line_Number"));
    f.text[kItemBox] = textOf(line, "Item_Number");
    f.text[kSizeBox] = textOf(line, "Size");
    f.text[kDescriptionBox] = textOf(line, "Description");
    f.text[kPriceBox] = numberText(line, "Price");
    f.text[kCostBox] = numberText(line, "Cost");
    f.text[kOrderedBox] = numberText(line, "Quantity_Ordered");
    f.text[kShippedBox] = numberText(line, "Quantity_Shipped");
    f.text[kCigPriceBox] = numberText(line, "Price_Reference");
    f.taxable = flagOf(line, "Taxable");
    const auto promoCode = static_cast<std::int64_t>(numberOf(line, "Promo_Code"));
    // Promo_Code 2 or 3 shows the promotion caption; a code of 0 or 1 hides it.
    f.showPromotion = promoCode > 1;
    f.promotionCaption = "Promotion: " + textOf(line, "Promotion");
    // The discounted-price box shows only under kListPricePricing, and only for a line of
    // Sales_Category 1.
    f.showCigPrice =
        pricingOption == kListPricePricing && numberOf(line, "Sales_Category") == kCigaretteCategory;
    // The list is built with the line's own promo code and promotion number, so the line's current
    // promotion can be preselected.
    f.promoList = openPromoList(openPromo, promoCode, static_cast<std::int64_t>(numberOf(line, "Promo_Number")));
    return f;
}

std::string roundedBoxText(std::string_view text)
{
    // Text that is not numeric comes back untouched. A numeric text such as "3.456" goes through
    // Round2 (3.46) and is then turned back into text.
    if (!platform::numbers::isNumeric(text))
        return std::string(text);
    return platform::numbers::toText(shell::Round2(Value(std::string(text))));
}

std::optional<BoxRefusal> checkChangedLine(const ChangedLine& typed)
{
    // The order of this table decides which box is reported when several are wrong; for example, a
    // bad quantity shipped is reported before a bad price. The description box is not in the
    // table, so any text there passes.
    static const std::pair<int, const char*> checks[] = {
        {kOrderedBox, "Quantity Ordered"}, {kShippedBox, "Quantity Shipped"}, {kPriceBox, "Price"},
        {kCostBox, "Cost"},                {kCigPriceBox, "Cigarette Discounted Price"},
    };
    for (const auto& [box, name] : checks)
        if (!platform::numbers::isNumeric(typed.text[static_cast<std::size_t>(box)]))
            return BoxRefusal{box, {std::string("Invalid Data:  ") + name, "Invalid Entry"}};
    return std::nullopt;
}

LineSave saveChangedLine(platform::Database& db, const Row& asRead, const ChangedLine& typed,
                         const LookupSets& lookups)
{
    const std::int32_t order = static_cast<std::int32_t>(numberOf(asRead, "Order_Number"));
    const std::int32_t lineNumber = static_cast<std::int32_t>(numberOf(asRead, "Line_Number"));
    LineSave out;
    // The entries are checked before the transaction opens, so a refused entry never touches the
    // database.
    if (const auto refusal = checkChangedLine(typed)) {
        out.refusal = refusal->message;
        return out;
    }
    const auto& t = typed.text;
    // Price, cost and discounted price are stored as absolute values, so a typed -1.25 is stored
    // as 1.25. The tax below is worked out from that same absolute price.
    const double price = std::abs(numberIn(t[kPriceBox]));
    // Rounded once here and used both for the tax and for Quantity_Shipped, so the two always
    // agree.
    const double shipped = shell::Round2(Value(t[kShippedBox]));

    platform::Transaction tx(db);
    // Read again inside the transaction, so the comparison below and the update both work on the
    // same stored row.
    const auto now = findOrderLine(db, order, lineNumber);
    if (!now) {
        out.refusal = MessageRequest{"Line " + std::to_string(lineNumber) + " of order " + std::to_string(order) +
                                         " no longer exists.",
                                     "Invalid Line Number"};
        // Returns without calling commit, so nothing is written.
        return out;
    }
    if (changedSince(asRead, *now)) {
        out.refusal = MessageRequest{"Line " + std::to_string(lineNumber) +
                                         " was changed on another workstation meanwhile.  Nothing was saved; "
                                         "O&K again saves your entries over that change.",
                                     "Line Changed"};
        // The caller can take this row as its new asRead; the next O&K then compares against it
        // and writes the clerk's values if nothing changed again.
        out.stored = now;
        return out;
    }

    platform::FieldValues fields;
    if (typed.taxable) {
        // A header TaxRate of 0.07 is used as it stands. A rate of 0, or no header row at all,
        // falls back to lookups.defaultTaxRate.
        const auto header = db.queryFirst("SELECT TaxRate FROM Order_Header WHERE Order_Number = ?", {order});
        const double headerRate = header ? numberOf(*header, "TaxRate") : 0.0;
        const double rate = headerRate != 0 ? headerRate : lookups.defaultTaxRate;
        fields.emplace_back("Taxable", true);
        fields.emplace_back("Sales_Tax", shell::CalcSalesTax(price, shipped, rate));
    } else {
        fields.emplace_back("Taxable", false);
        // A non-taxable line stores a zero Sales_Tax rather than keeping the old amount.
        fields.emplace_back("Sales_Tax", platform::Currency{});
    }
    fields.emplace_back("Price", price);
    fields.emplace_back("Price_Reference", std::abs(numberIn(t[kCigPriceBox])));
    fields.emplace_back("Cost", std::abs(numberIn(t[kCostBox])));
    fields.emplace_back("Description", t[kDescriptionBox]);
    fields.emplace_back("Quantity_Ordered", shell::Round2(Value(t[kOrderedBox])));
    fields.emplace_back("Quantity_Shipped", shipped);
    // Promo_Number and Promotion are written only when the selected entry names an open promotion;
    // otherwise the update leaves the line's own values in place.
    if (const auto chosen = openPromoChosen(typed.promoEntry, lookups.openPromo)) {
        fields.emplace_back("Promo_Number", chosen->number);
        fields.emplace_back("Promotion", chosen->text);
    }
    platform::updateRows(db, schema::kOrderDetail, fields, lineCriteria(order, lineNumber));
    tx.commit();
    return out;
}

std::string orderDateBoxText(platform::Date d) { return platform::dates::mdyyyy(d); }

std::variant<platform::Date, MessageRequest> readOrderDate(std::string_view typed)
{
    if (const auto d = platform::dates::parse(typed))
        return d->date;
    return MessageRequest{"Invalid Order Date", "Invalid Entry"};
}

std::optional<MessageRequest> changeOrderDate(platform::Database& db, std::int32_t order, platform::Date date)
{
    platform::Transaction tx(db);
    const int changed = platform::updateRows(db, schema::kOrderHeader, {{"Order_Date", Value(date)}},
                                             platform::Criteria("Order_Number", platform::CompareOp::Eq, order));
    // Zero rows changed means the header row is gone. The function returns without commit and
    // hands the caller the message.
    if (changed == 0)
        return orderGoneMessage(order);
    tx.commit();
    return std::nullopt;
}

}  // namespace orders
