/*
 * Totals an order's detail lines per sales category and carton group, writes them as a new invoice
 * row, replaces the customer's receivable and stamps the order header, all inside one transaction.
 * It also reports whether an invoice's first receivable has payments applied. totalLines is a pure
 * pass over the rows. writeInvoice reads the header first, because its old Invoice_Number decides
 * whether the old invoice is chained to the new one and loses its receivable before the new
 * receivable is added.
 */
#include "orders/invoice_writer.h"

#include "platform/db_errors.h"
#include "platform/error.h"
#include "platform/table_writes.h"
#include "schema/customer_tables.h"
#include "schema/order_tables.h"

#include <array>
#include <cmath>
#include <optional>

namespace orders {

using platform::CompareOp;
using platform::Criteria;
using platform::Value;

namespace {

// Pads single digits so the column names come out as Sales01 to Sales12 and Cartons00 onward:
// twoDigits(7) is "07", twoDigits(12) is "12".
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A null field counts as 0 in every total.
double number(const Value& v) { return v.isNull() ? 0.0 : v.toDouble(); }

struct CategoryTotals {
    double sales = 0, cost = 0, retail = 0;
};

struct InvoiceTotals {
    std::array<CategoryTotals, schema::kInvoiceCategories> categories{};
    std::array<double, schema::kCartonGroups> cartons{};
    double previousDelivery = 0, sticks = 0, tax = 0, deposit = 0, cigDiscount = 0;

    double sales() const
    {
        double total = 0;
        for (const auto& c : categories)
            total += c.sales;
        return total;
    }
    // Sales of all categories plus tax and deposit, less the cigarette discount: sales 100, tax 8,
    // deposit 1.20 and discount 3 give 106.20.
    double invoiceTotal() const { return sales() + tax + deposit - cigDiscount; }
};

// The carton counter of a line's cigarette total group; none when the group
// is empty or no whole number from 0 to 9.
std::optional<int> cartonGroup(const Value& cigTotal)
{
    if (cigTotal.isNull() || cigTotal.isEmpty())
        return std::nullopt;
    const double g = cigTotal.toDouble();
    // A group of 2.5 or -1 is rejected, and so is one at or above kCartonGroups, which would index
    // past the cartons array.
    if (g != std::floor(g) || g < 0 || g >= schema::kCartonGroups)
        return std::nullopt;
    return static_cast<int>(g);
}

InvoiceTotals totalLines(const std::vector<platform::Row>& lines, bool wzt)
{
    InvoiceTotals t;
    for (const auto& line : lines) {
        const Value categoryValue = line["Sales_Category"];
        // A null category becomes 0, which the range test below skips.
        const int category = categoryValue.isNull() ? 0 : categoryValue.toInt32();
        // Lines outside the twelve categories count nowhere.
        if (category < 1 || category > schema::kInvoiceCategories)
            continue;
        const double shipped = number(line["Quantity_Shipped"]);
        const double price = number(line["Price"]);
        // Only category 1 lines feed the carton counts, the previous-delivery count, the sticks
        // and the discount; they still add to category 1's sales, cost and retail like any other
        // line.
        if (category == 1) {
            const std::string code = line["Delivery_Code"].textOr();
            if (code == "D" || code == "M")
                t.previousDelivery += shipped;
            if (const auto group = cartonGroup(line["Cig_Total"]))
                t.cartons[static_cast<std::size_t>(*group)] += shipped;
            t.sticks += number(line["Cig_Sticks"]);
            if (wzt)
                t.cigDiscount += shipped * (price - number(line["Price_Reference"]));
        }
        auto& c = t.categories[static_cast<std::size_t>(category - 1)];
        c.sales += shipped * price;
        c.cost += shipped * number(line["Cost"]);
        // Retail is counted per pack unit: Pack 10, 2 shipped and Retail 5.99 give 119.80.
        c.retail += number(line["Pack"]) * shipped * number(line["Retail"]);
        t.deposit += number(line["DepositAmount"]);
        t.tax += number(line["Sales_Tax"]);
    }
    return t;
}

}  // namespace

std::int32_t writeInvoice(platform::Database& db, const InvoiceRequest& request)
{
    platform::Transaction tx(db);
    const auto header = db.queryFirst("SELECT * FROM Order_Header WHERE Order_Number = ?", {request.orderNumber});
    if (!header)
        throw platform::dbError(platform::err::NoCurrentRecord);
    // A null Invoice_Number reads as 0, which means the order was never invoiced and skips the
    // chaining step below.
    const std::int32_t oldInvoice = (*header)["Invoice_Number"].isNull() ? 0 : (*header)["Invoice_Number"].toInt32();

    const auto lines = db.query("SELECT * FROM Order_Detail WHERE Order_Number = ? ORDER BY Line_Number",
                                {request.orderNumber});
    // Only the exact text "WZT" turns on the cigarette discount.
    const InvoiceTotals t = totalLines(lines, request.pricingOption == "WZT");

    platform::FieldValues row{
        {"Invoice_Date", request.invoiceDate},
        {"Invoice_Order_Number", request.orderNumber},
        {"C_Number", (*header)["C_Number"]},
        {"S_Number", (*header)["S_Number"]},
        {"SalesTax_Code", (*header)["TaxCode"]},
    };
    for (int category = 1; category <= schema::kInvoiceCategories; ++category) {
        const auto& c = t.categories[static_cast<std::size_t>(category - 1)];
        row.emplace_back("Sales" + twoDigits(category), c.sales);
        row.emplace_back("Cost" + twoDigits(category), c.cost);
        row.emplace_back("Retail" + twoDigits(category), c.retail);
    }
    for (int group = 0; group < schema::kCartonGroups; ++group)
        row.emplace_back("Cartons" + twoDigits(group), t.cartons[static_cast<std::size_t>(group)]);
    row.emplace_back("Cartons_PreviousDelivery", t.previousDelivery);
    row.emplace_back("Cig_Sticks", t.sticks);
    row.emplace_back("Invoice_SalesTax", t.tax);
    row.emplace_back("Invoice_Deposit", t.deposit);
    row.emplace_back("Invoice_CigDiscount", t.cigDiscount);
    row.emplace_back("Invoice_Total", t.invoiceTotal());
    // The new invoice number is the id insertRow returns, cast to 32 bits.
    const auto newInvoice = static_cast<std::int32_t>(platform::insertRow(db, schema::kInvoices, row));

    if (oldInvoice != 0) {
        // The old invoice row stays and points forward to its replacement.
        platform::updateRows(db, schema::kInvoices, {{"Invoice_ChangedTo", newInvoice}},
                             Criteria("Invoice_Number", CompareOp::Eq, oldInvoice));
        // Only the first receivable of the old invoice goes, as a record
        // source's first match would.
        db.exec("DELETE FROM Cust_Receivables WHERE rowid = (SELECT rowid FROM Cust_Receivables"
                " WHERE C_Number = ? AND Invoice_Number = ? ORDER BY rowid LIMIT 1)",
                {request.customer, oldInvoice});
    }
    // The receivable carries the same total as the invoice row, as Currency, and belongs to
    // request.customer rather than the header's C_Number.
    platform::insertRow(db, schema::kCustReceivables,
                        {{"C_Number", request.customer},
                         {"Invoice_Number", newInvoice},
                         {"AR_Type", "I"},
                         {"AR_Date", request.invoiceDate},
                         {"Amount", platform::Currency::fromDouble(t.invoiceTotal())}});
    // The header takes the new number last, so a later re-invoice finds this invoice as the old
    // one; commit follows only after this write.
    platform::updateRows(db, schema::kOrderHeader, {{"Invoice_Number", newInvoice}},
                         Criteria("Order_Number", CompareOp::Eq, request.orderNumber));
    tx.commit();
    return newInvoice;
}

platform::MessageRequest invoiceNotFoundMessage()
{
    return {"ERROR - Invoice Number Not Found", "Receivable/Order Discrepancy", platform::Buttons::OK};
}

AppliedCheck checkApplied(platform::Database& db, std::int32_t invoiceNumber)
{
    // Only the first receivable by rowid is read, whatever its customer; a null Applied counts as
    // 0 and gives Open.
    const auto receivable = db.queryFirst(
        "SELECT Applied FROM Cust_Receivables WHERE Invoice_Number = ? ORDER BY rowid LIMIT 1", {invoiceNumber});
    if (!receivable)
        return AppliedCheck::NotFound;
    return number((*receivable)["Applied"]) != 0 ? AppliedCheck::HasPayments : AppliedCheck::Open;
}

}  // namespace orders
