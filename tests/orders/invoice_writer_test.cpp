// The invoice of an order: totals per category, cartons, the cigarette
// discount, re-invoicing, the receivable check, and all-or-nothing writing.

#include "order_fixture.h"
#include "common/error_number.h"
#include "orders/invoice_writer.h"

#include <gtest/gtest.h>

namespace {

using namespace ordertests;
using orders::AppliedCheck;
using orders::InvoiceRequest;

// Each test starts from customer 7 and the header of order 500: salesman 4, tax code 3, dated
// kToday, with invoice number 0, meaning not yet invoiced.
class InvoiceData : public OrderData {
public:
    InvoiceData()
    {
        customer(7);
        platform::insertRow(*db, "Order_Header",
                            {{"Order_Number", 500}, {"C_Number", 7}, {"S_Number", 4}, {"TaxCode", 3},
                             {"Order_Date", kToday}, {"Invoice_Number", 0}});
    }
    struct Line {
        int category;
        double shipped, price, reference, cost, retail;
        int pack;
        // cigTotal goes to Cig_Total and serves as the carton group: group 2 fills Cartons02, and
        // the tests treat groups such as 12 as no carton group.
        double tax, deposit, cigTotal, sticks;
        const char* code;
    };
    void add(const Line& l)
    {
        platform::insertRow(*db, "Order_Detail",
                            {{"Order_Number", 500}, {"Line_Number", ++lines}, {"Sales_Category", l.category},
                             {"Quantity_Shipped", l.shipped}, {"Price", l.price}, {"Price_Reference", l.reference},
                             {"Cost", l.cost}, {"Retail", l.retail}, {"Pack", l.pack}, {"Sales_Tax", l.tax},
                             {"DepositAmount", l.deposit}, {"Cig_Total", l.cigTotal}, {"Cig_Sticks", l.sticks},
                             {"Delivery_Code", l.code}});
    }
    // Invoices order 500 for customer 7 today with the given option text and returns the new
    // invoice number.
    std::int32_t invoice(const char* option = "")
    {
        return orders::writeInvoice(*db, InvoiceRequest{500, 7, kToday, option});
    }
    platform::Row invoiceRow(std::int32_t number)
    {
        return *db->queryFirst("SELECT * FROM Invoices WHERE Invoice_Number = ?", {number});
    }
    double receivable(std::int32_t number)
    {
        return db->scalar("SELECT Amount FROM Cust_Receivables WHERE C_Number = 7 AND Invoice_Number = ?", {number})
            .toDouble();
    }
    int lines = 0;
};

// Category 1 sums to sales 10×30 + 3×31 + 1×20 = 413, cost 10×25 + 3×26 + 18 = 346, and retail as
// shipped × retail × pack: 10×4.00×10 + 3×4.10×10 = 523. Category 3 gives sales 4×2.50 = 10 and
// retail 12×4×0.99. Group 2 cartons are 10 + 3 = 13. Previous-delivery cartons count only the
// category-1 "D" and "M" lines, 10 + 1 = 11. Sticks are 2000 + 600 + 200. The category-13 line's
// 45, its tax and its deposit are left out.
TEST(InvoiceWriter, TotalsASmallOrderPerCategory)
{
    InvoiceData t;
    // category, shipped, price, reference, cost, retail, pack, tax, deposit, group, sticks, code
    t.add({1, 10, 30.00, 28.50, 25, 4.00, 10, 0, 0, 2, 2000, "D"});
    t.add({1, 3, 31.00, 31.00, 26, 4.10, 10, 0, 0, 2, 600, ""});
    t.add({1, 1, 20.00, 20.00, 18, 0, 10, 0, 0, 12, 200, "M"});  // no carton group
    t.add({3, 4, 2.50, 0, 1.5, 0.99, 12, 0.70, 0.40, 0, 0, "D"});
    t.add({13, 5, 9.00, 0, 8, 1, 1, 3.00, 2.00, 0, 0, ""});  // no category: counts nowhere

    // The second pass invoices the same order again, so it also checks that re-invoicing gives the
    // same totals; only the option "WZT" brings the expected 15.00 cigarette discount off the
    // total and the receivable.
    for (const char* option : {"", "WZT"}) {
        SCOPED_TRACE(option);
        const std::int32_t number = t.invoice(option);
        const platform::Row r = t.invoiceRow(number);
        EXPECT_EQ(r["Invoice_Order_Number"].toInt32(), 500);
        EXPECT_EQ(r["C_Number"].toInt32(), 7);
        EXPECT_EQ(r["S_Number"].toInt32(), 4);
        EXPECT_EQ(r["SalesTax_Code"].toInt32(), 3);
        EXPECT_DOUBLE_EQ(r["Sales01"].toDouble(), 300 + 93 + 20);
        EXPECT_DOUBLE_EQ(r["Cost01"].toDouble(), 250 + 78 + 18);
        EXPECT_DOUBLE_EQ(r["Retail01"].toDouble(), 400 + 123);
        EXPECT_DOUBLE_EQ(r["Sales03"].toDouble(), 10);
        EXPECT_DOUBLE_EQ(r["Retail03"].toDouble(), 12 * 4 * 0.99);
        EXPECT_DOUBLE_EQ(r["Sales12"].toDouble(), 0);
        EXPECT_DOUBLE_EQ(r["Cartons02"].toDouble(), 13);
        EXPECT_DOUBLE_EQ(r["Cartons00"].toDouble(), 0);
        EXPECT_DOUBLE_EQ(r["Cartons_PreviousDelivery"].toDouble(), 11);  // the category-3 "D" line does not count
        EXPECT_DOUBLE_EQ(r["Cig_Sticks"].toDouble(), 2800);
        EXPECT_DOUBLE_EQ(r["Invoice_SalesTax"].toDouble(), 0.70);
        EXPECT_DOUBLE_EQ(r["Invoice_Deposit"].toDouble(), 0.40);
        const double discount = std::string(option) == "WZT" ? 15.0 : 0.0;
        EXPECT_DOUBLE_EQ(r["Invoice_CigDiscount"].toDouble(), discount);
        EXPECT_DOUBLE_EQ(r["Invoice_Total"].toDouble(), 423 + 0.70 + 0.40 - discount);
        EXPECT_DOUBLE_EQ(t.receivable(number), 423 + 0.70 + 0.40 - discount);
        EXPECT_EQ(t.header(500)["Invoice_Number"].toInt32(), number);
    }
}

// With no detail lines, every total, the receivable and Invoice_ChangedTo are 0.
TEST(InvoiceWriter, AnOrderWithoutLinesGivesAZeroInvoice)
{
    InvoiceData t;
    const std::int32_t number = t.invoice();
    const platform::Row r = t.invoiceRow(number);
    for (const char* field : {"Sales01", "Sales12", "Cartons09", "Invoice_SalesTax", "Invoice_Total"})
        EXPECT_DOUBLE_EQ(r[field].toDouble(), 0) << field;
    EXPECT_DOUBLE_EQ(t.receivable(number), 0);
    EXPECT_EQ(r["Invoice_ChangedTo"].toInt32(), 0);
}

// Order 500 already carries invoice 120. The new invoice must get a higher number and be recorded
// in invoice 120's Invoice_ChangedTo. Customer 7's receivable for 120 is deleted while customer
// 8's stays, and the new receivable is 2 × 5.00 = 10.
TEST(InvoiceWriter, ReinvoicingReplacesTheOldInvoiceAndItsReceivable)
{
    InvoiceData t;
    t.add({2, 2, 5.0, 0, 4, 0, 1, 0, 0, 0, 0, ""});
    t.db->exec("INSERT INTO Invoices (Invoice_Number, Invoice_Order_Number, C_Number) VALUES (120, 500, 7)");
    t.db->exec("UPDATE Order_Header SET Invoice_Number = 120");
    // The old receivable, and another customer's for the same number, which stays.
    for (int customer : {7, 8})
        platform::insertRow(*t.db, "Cust_Receivables",
                            {{"C_Number", customer}, {"Invoice_Number", 120}, {"AR_Type", "I"}, {"Amount", 99}});

    const std::int32_t number = t.invoice();
    EXPECT_GT(number, 120);
    EXPECT_EQ(t.invoiceRow(120)["Invoice_ChangedTo"].toInt32(), number);
    EXPECT_EQ(t.db->scalar("SELECT COUNT(*) FROM Cust_Receivables WHERE Invoice_Number = 120").toInt64(), 1);
    EXPECT_EQ(t.db->scalar("SELECT C_Number FROM Cust_Receivables WHERE Invoice_Number = 120").toInt32(), 8);
    EXPECT_DOUBLE_EQ(t.receivable(number), 10);
    EXPECT_EQ(t.header(500)["Invoice_Number"].toInt32(), number);
}

TEST(InvoiceWriter, AFailureAfterTheInvoiceRowLeavesNothingWritten)
{
    InvoiceData t;
    t.add({2, 2, 5.0, 0, 4, 0, 1, 0, 0, 0, 0, ""});
    // The header is written last: make that step fail.
    t.db->exec("CREATE TRIGGER refuse BEFORE UPDATE ON Order_Header BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_ANY_THROW(t.invoice());
    EXPECT_EQ(t.count("Invoices"), 0);
    EXPECT_EQ(t.count("Cust_Receivables"), 0);
    EXPECT_EQ(t.header(500)["Invoice_Number"].toInt32(), 0);
}

TEST(InvoiceWriter, AGoneOrderIsReported)
{
    InvoiceData t;
    t.db->exec("DELETE FROM Order_Header");
    // A missing order header is raised as NoCurrentRecord, and no invoice is written.
    EXPECT_EQ(testsupport::errorNumber([&] { t.invoice(); }), platform::err::NoCurrentRecord);
    EXPECT_EQ(t.count("Invoices"), 0);
}

TEST(CheckApplied, TellsMissingOpenAndPaidReceivables)
{
    InvoiceData t;
    platform::insertRow(*t.db, "Cust_Receivables", {{"C_Number", 8}, {"Invoice_Number", 40}, {"Amount", 10}});
    platform::insertRow(*t.db, "Cust_Receivables",
                        {{"C_Number", 9}, {"Invoice_Number", 41}, {"Amount", 10}, {"Applied", 2.5}});
    t.db->exec("INSERT INTO Cust_Receivables (C_Number, Invoice_Number, Applied) VALUES (9, 42, NULL)");
    // Invoice 39 has no receivable and gives NotFound. Invoice 40 has no Applied value and is
    // Open. Invoice 41, with 2.5 applied, has payments. Invoice 42, whose Applied is Null, also
    // counts as Open.
    const std::pair<int, AppliedCheck> cases[] = {
        {39, AppliedCheck::NotFound}, {40, AppliedCheck::Open}, {41, AppliedCheck::HasPayments}, {42, AppliedCheck::Open}};
    for (const auto& [invoice, expected] : cases)
        EXPECT_EQ(orders::checkApplied(*t.db, invoice), expected) << invoice;
    EXPECT_EQ(orders::invoiceNotFoundMessage().title, "Receivable/Order Discrepancy");
}

}  // namespace
