/*
 * Turns the customer entry of the order screen into a search plan and writes a new order's header
 * row from the customer's row and the session inputs. It also reads the header back and stores its
 * reference and invoice number. The read functions for typed text return either the value or a
 * refusal message. startNewOrder and setOrderReference each write inside a transaction and commit
 * only after their writes succeed.
 */
#include "orders/new_order.h"

#include "platform/db_errors.h"
#include "platform/error.h"
#include "platform/long_date.h"
#include "platform/table_writes.h"
#include "schema/order_tables.h"
#include "shell/format_routines.h"
#include "shell/trim.h"

#include <limits>

namespace orders {

using platform::Criteria;
using platform::CompareOp;
using platform::Value;

namespace {

// Null or empty reads as 0, so a customer with no salesman, truck or stop still gets a header row.
std::int32_t wholeOr0(const Value& v) { return v.isNull() || v.isEmpty() ? 0 : v.toInt32(); }

Criteria orderCriteria(std::int32_t orderNumber) { return Criteria("Order_Number", CompareOp::Eq, orderNumber); }

}  // namespace

parties::SearchPlan orderCustomerSearch(std::string_view entry, bool useAltNumber, bool altNumFlag)
{
    parties::SearchPlan plan;
    const std::string text(entry);
    // The alternate number is searched only when both the screen tick and the site setting are on;
    // otherwise the entry must be numeric.
    const bool altSearch = useAltNumber && altNumFlag;
    // Empty text is refused in both modes. In alternate mode, any other text is taken as it
    // stands.
    if (text.empty() || (!altSearch && !platform::numbers::isNumeric(text))) {
        plan.refusal = platform::MessageRequest{"Invalid customer number.", "Non-Numeric Entry"};
        return plan;
    }
    if (altSearch) {
        plan.criteria = Criteria("C_AltNumber", CompareOp::Eq, text);
        return plan;
    }
    const double number = *platform::numbers::parse(text);
    // A customer number is a whole number of at most 6 digits: anything else
    // finds nobody rather than overflowing.
    if (number < 0 || number > 999999)
        return plan;
    plan.criteria = Criteria("C_Number", CompareOp::Eq, platform::numbers::toInt32(number));
    return plan;
}

platform::MessageRequest orderCustomerNotFound()
{
    return {"Customer number not found.", "Invalid Customer Number"};
}

OrderHeader startNewOrder(platform::Database& db, const LookupSets& lookups, std::int32_t customer,
                          const NewOrderInputs& in)
{
    platform::Transaction tx(db);
    // The customer is read inside the transaction that writes the header, so the salesman, truck,
    // stop and tax code are those stored at that moment.
    const auto c = db.queryFirst("SELECT * FROM Customer WHERE C_Number = ?", {customer});
    if (!c)
        throw platform::dbError(platform::err::NoCurrentRecord);

    OrderHeader h;
    h.customer = customer;
    h.orderDate = in.invoiceDate;
    h.taxCode = wholeOr0((*c)["C_SalesTaxCode"]);
    // The rate is looked up once from the customer's tax code and stored on the header, where
    // saveChangedLine later reads it.
    h.taxRate = lookups.taxRateOf(h.taxCode);

    platform::FieldValues fields{
        {"C_Number", customer},
        {"S_Number", wholeOr0((*c)["C_Salesman"])},
        {"C_Truck", wholeOr0((*c)["C_Truck"])},
        {"C_Stop", wholeOr0((*c)["C_Stop"])},
        {"Order_Date", Value(in.invoiceDate)},
        {"TaxCode", h.taxCode},
        {"TaxRate", h.taxRate},
    };
    // CashFlag is written only under kCashDeliveredPricing; under any other option the column is
    // left out of the insert.
    if (in.pricingOption == kCashDeliveredPricing)
        fields.emplace_back("CashFlag", Value::boolean(in.cash));
    // The result of insertRow is taken as the new order number.
    h.orderNumber = static_cast<std::int32_t>(platform::insertRow(db, schema::kOrderHeader, fields));

    // Without refFlag, order 1234 gets Reference "1234" and Invoice_Number 1234 in the same
    // transaction. With refFlag, the returned header keeps an empty reference and invoice number
    // 0.
    if (!in.refFlag) {
        h.reference = std::to_string(h.orderNumber);
        h.invoiceNumber = h.orderNumber;
        platform::updateRows(db, schema::kOrderHeader,
                             {{"Reference", h.reference}, {"Invoice_Number", h.invoiceNumber}},
                             orderCriteria(h.orderNumber));
    }
    tx.commit();
    return h;
}

std::optional<OrderHeader> readOrderHeader(platform::Database& db, std::int32_t orderNumber)
{
    const auto r = db.queryFirst("SELECT * FROM Order_Header WHERE Order_Number = ?", {orderNumber});
    if (!r)
        return std::nullopt;
    OrderHeader h;
    h.orderNumber = orderNumber;
    h.customer = wholeOr0((*r)["C_Number"]);
    // A null Order_Date leaves the default date, and a null TaxRate reads as 0.
    if (const Value& d = (*r)["Order_Date"]; !d.isNull())
        h.orderDate = d.toDateTime().date;
    h.taxCode = wholeOr0((*r)["TaxCode"]);
    h.taxRate = (*r)["TaxRate"].isNull() ? 0.0 : (*r)["TaxRate"].toDouble();
    h.reference = (*r)["Reference"].textOr();
    h.invoiceNumber = wholeOr0((*r)["Invoice_Number"]);
    return h;
}

std::optional<platform::MessageRequest> setOrderReference(platform::Database& db, std::int32_t orderNumber,
                                                          const std::string& reference)
{
    platform::Transaction tx(db);
    // Invoice_Number is the reference converted with toInt32, so the reference is expected as
    // whole-number text of the kind readReference returns.
    const int changed = platform::updateRows(
        db, schema::kOrderHeader, {{"Reference", reference}, {"Invoice_Number", Value(reference).toInt32()}},
        orderCriteria(orderNumber));
    // When no row changed, the order is gone and nothing is committed.
    if (changed == 0)
        return platform::MessageRequest{"Order " + std::to_string(orderNumber) + " no longer exists.",
                                        "Invoice Reference Number"};
    tx.commit();
    return std::nullopt;
}

std::variant<std::string, platform::MessageRequest> readReference(std::string_view typed, std::int32_t orderNumber)
{
    std::string text(shell::trimBlanks(typed));
    // Blank text falls back to the order number, so "  " for order 1234 gives "1234".
    if (text.empty())
        text = std::to_string(orderNumber);
    const platform::MessageRequest refusal{"Please enter a numeric Invoice Number Reference",
                                           "Invalid Reference Number"};
    if (!platform::numbers::isNumeric(text))
        return refusal;
    // ToLong throws platform::Error for a number beyond its range, and that error becomes the same
    // refusal.
    try {
        return platform::numbers::toText(shell::ToLong(Value(text)));
    } catch (const platform::Error&) {
        return refusal;  // beyond the range of an invoice number
    }
}

std::variant<platform::Date, platform::MessageRequest> readInvoiceDate(std::string_view typed)
{
    if (const auto d = platform::dates::parse(typed))
        return d->date;
    return platform::MessageRequest{"Invalid Date Entry", ""};
}

std::string invoiceDateLabel(platform::Date d) { return platform::dates::longDate(d); }

}  // namespace orders
