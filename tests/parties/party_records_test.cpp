/*
 * Tests record-level work on customers and vendors against a fresh main database in each test.
 * addCustomer writes the customer together with 99 pricing rows and 12 sales history rows, and a
 * taken number is refused with DuplicateKey. The delete path is checkCustomerDelete,
 * runCustomerDelete with its question and refusal boxes, deleteCustomer and runVendorDelete. The
 * tests queue answers on ScriptedMessages and read back the boxes shown. MeanwhileMessages lets a
 * second connection write while a question is open. Triggers force failures midway to show that
 * nothing is left half done.
 */
#include "parties/party_records.h"

#include "common/error_number.h"
#include "common/temp_folder.h"
#include "platform/db.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace parties;
using platform::Answer;
using platform::Currency;
using platform::Database;
using platform::ScriptedMessages;

namespace {

// folder is declared first, so it exists when db is built from it and is destroyed only after db.
struct PartiesDb {
    testsupport::TempFolder folder;
    Database db{testsupport::createMainDatabase(folder)};

    std::int64_t count(const std::string& table, std::int32_t customer)
    {
        return db.scalar("SELECT COUNT(*) FROM " + table + " WHERE C_Number = ?", {customer}).toInt64();
    }
    // Inserts one invoice row, with invoice number 1 and type 'I'. Equal amount and applied values
    // mean no balance; amount "0" with applied "5.00" is a credit. Both strings must parse,
    // because the optionals are dereferenced.
    void receivable(std::int32_t customer, const char* amount, const char* applied)
    {
        db.exec("INSERT INTO Cust_Receivables (C_Number, Invoice_Number, AR_Type, Amount, Applied) "
                "VALUES (?, 1, 'I', ?, ?)",
                {customer, *Currency::parse(amount), *Currency::parse(applied)});
    }
    // Only updates the existing category 3 row, so the customer must first be made by addCustomer.
    void salesYtd(std::int32_t customer, const char* amount)
    {
        db.exec("UPDATE Cust_Sales_History SET Sales_YTD = ? WHERE C_Number = ? AND Sales_Category = 3",
                {*Currency::parse(amount), customer});
    }
};

// addCustomer returns the new row's rowid. C_Zip is empty text, C_AuthorizedOnly is true and
// C_Name stays Null. Price classes 1 to 99 each start at level 1 with no adjustment. Sales
// categories 1 to 12 start at zero currency.
TEST(PartyRecords, ANewCustomerComesWithItsPriceLevelsAndSalesHistoryAtTheDefaults)
{
    PartiesDb t;
    const std::int64_t rowid = addCustomer(t.db, 4711);

    auto row = t.db.queryFirst("SELECT rowid, * FROM Customer WHERE C_Number = 4711");
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["rowid"].toInt64(), rowid);
    EXPECT_EQ((*row)["C_Zip"].kind(), platform::Value::Kind::Text);  // empty text, not Null
    EXPECT_EQ((*row)["C_Zip"].toText(), "");
    EXPECT_TRUE((*row)["C_AuthorizedOnly"].toBool());
    EXPECT_TRUE((*row)["C_Name"].isNull());

    auto pricing = t.db.query("SELECT * FROM Cust_Pricing WHERE C_Number = 4711 ORDER BY rowid");
    ASSERT_EQ(pricing.size(), 99u);
    for (std::size_t i = 0; i < pricing.size(); ++i) {
        EXPECT_EQ(pricing[i]["Price_Class"].toInt64(), static_cast<std::int64_t>(i + 1));
        EXPECT_EQ(pricing[i]["Price_Level"].toInt64(), 1);
        EXPECT_EQ(pricing[i]["Price_Adjustment"].toDouble(), 0.0);
        EXPECT_FALSE(pricing[i]["Price_Adj_Pct"].toBool());
        EXPECT_EQ(pricing[i]["Retail_Level"].toInt64(), 1);
    }
    auto history = t.db.query("SELECT * FROM Cust_Sales_History WHERE C_Number = 4711 ORDER BY rowid");
    ASSERT_EQ(history.size(), 12u);
    for (std::size_t i = 0; i < history.size(); ++i) {
        EXPECT_EQ(history[i]["Sales_Category"].toInt64(), static_cast<std::int64_t>(i + 1));
        for (const char* f : {"Sales_MTD", "Cost_MTD", "Sales_YTD", "Cost_YTD"})
            EXPECT_EQ(history[i][f].toCurrency(), Currency{}) << f;
    }
}

// After the refused second add, pricing still has 99 rows, not 198, so nothing from the second
// attempt stayed.
TEST(PartyRecords, AddingATakenNumberAddsNothing)
{
    PartiesDb t;
    addCustomer(t.db, 7);
    EXPECT_EQ(testsupport::errorNumber([&] { addCustomer(t.db, 7); }), platform::err::DuplicateKey);
    EXPECT_EQ(t.count("Customer", 7), 1);
    EXPECT_EQ(t.count("Cust_Pricing", 7), 99);

    addVendor(t.db, 12);
    EXPECT_EQ(testsupport::errorNumber([&] { addVendor(t.db, 12); }), platform::err::DuplicateKey);
    EXPECT_EQ(t.db.scalar("SELECT COUNT(*) FROM Vendor").toInt64(), 1);
}

// The trigger fires after the customer, all 99 pricing rows and six history rows are written, yet
// every count for customer 20 is zero afterwards.
TEST(PartyRecords, ACustomerIsAddedWhollyOrNotAtAll)
{
    PartiesDb t;
    // The database refuses the seventh sales history row.
    t.db.execScript("CREATE TRIGGER refuse BEFORE INSERT ON Cust_Sales_History WHEN NEW.Sales_Category = 7 "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_THROW(addCustomer(t.db, 20), platform::Error);
    EXPECT_EQ(t.count("Customer", 20), 0);
    EXPECT_EQ(t.count("Cust_Pricing", 20), 0);
    EXPECT_EQ(t.count("Cust_Sales_History", 20), 0);
}

// A stale pricing row (class 5, level 4) is replaced rather than kept: there are exactly 99 rows,
// and class 5 is back at level 1.
TEST(PartyRecords, CompanionRowsLeftUnderTheNumberAreReplaced)
{
    PartiesDb t;
    t.db.exec("INSERT INTO Cust_Pricing (C_Number, Price_Class, Price_Level) VALUES (30, 5, 4)");
    addCustomer(t.db, 30);
    EXPECT_EQ(t.count("Cust_Pricing", 30), 99);
    EXPECT_EQ(t.db.scalar("SELECT Price_Level FROM Cust_Pricing WHERE C_Number = 30 AND Price_Class = 5").toInt64(),
              1);
}

// A plain INSERT with nothing but the number still has C_AuthorizedOnly true, so the default comes
// from the table itself.
TEST(PartyRecords, ACustomerAddedByAnyOtherPathAcceptsPromotions)
{
    PartiesDb t;
    t.db.exec("INSERT INTO Customer (C_Number) VALUES (12)");
    EXPECT_TRUE(t.db.scalar("SELECT C_AuthorizedOnly FROM Customer WHERE C_Number = 12").toBool());
}

// Customer 1 applied exactly what it owed and may be deleted. Customer 2 holds a credit, so one
// exclamation box is shown and its customer and receivable rows stay.
TEST(PartyRecords, ABalanceEitherWayForbidsTheDelete)
{
    PartiesDb t;
    addCustomer(t.db, 1);
    t.receivable(1, "12.50", "12.50");
    EXPECT_TRUE(checkCustomerDelete(t.db, 1).allowed());

    addCustomer(t.db, 2);
    t.receivable(2, "0", "5.00");  // a credit of 5.00
    ScriptedMessages boxes;
    EXPECT_FALSE(runCustomerDelete(t.db, 2));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().request.text,
              "Customer delete not allowed.  This customer still\r\nhas an outstanding balance or credit due.");
    EXPECT_EQ(boxes.last().request.title, "Invalid Customer Delete");
    EXPECT_EQ(boxes.last().request.icon, platform::Icon::Exclamation);
    EXPECT_EQ(t.count("Customer", 2), 1);
    EXPECT_EQ(t.count("Cust_Receivables", 2), 1);

    // Without receivables the sum is Null: no balance.
    addCustomer(t.db, 3);
    EXPECT_TRUE(checkCustomerDelete(t.db, 3).allowed());
}

// Customer 1 has 100 in YTD sales, which makes the question two lines long. The answer No returns
// false and deletes nothing. Yes clears the customer from five tables but leaves Item_Tracking.
// QVExtractTable is checked to be empty in total, although its only row was customer 2's. Customer
// 2's own rows are untouched.
TEST(PartyRecords, TheDeleteAsksAndRemovesTheCustomerWithItsRowsOnly)
{
    PartiesDb t;
    addCustomer(t.db, 1);
    addCustomer(t.db, 2);
    t.salesYtd(1, "100");
    t.receivable(1, "10", "10");
    t.db.exec("INSERT INTO Cust_Authorized (C_Number, Item_Number) VALUES (1, 500), (2, 500)");
    t.db.exec("INSERT INTO Item_Tracking (C_Number, Item_Number, Quantity_Shipped) VALUES (1, 500, 3)");
    t.db.exec("INSERT INTO QVExtractTable (C_Number, Item_Number) VALUES (2, 500)");

    ScriptedMessages boxes;
    boxes.answer(Answer::No);
    EXPECT_FALSE(runCustomerDelete(t.db, 1));
    EXPECT_EQ(boxes.last().request.text,
              "This customer has YTD sales activity.\r\nAre you sure that you want to delete this customer ?");
    EXPECT_EQ(boxes.last().request.title, "Confirm Customer Delete");
    EXPECT_EQ(boxes.last().request.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(boxes.last().request.icon, platform::Icon::None);
    EXPECT_EQ(t.count("Customer", 1), 1);

    boxes.answer(Answer::Yes);
    EXPECT_TRUE(runCustomerDelete(t.db, 1));
    for (const char* table : {"Customer", "Cust_Pricing", "Cust_Receivables", "Cust_Sales_History", "Cust_Authorized"})
        EXPECT_EQ(t.count(table, 1), 0) << table;
    EXPECT_EQ(t.count("Item_Tracking", 1), 1);  // the sales record keeps its lines
    EXPECT_EQ(t.db.scalar("SELECT COUNT(*) FROM QVExtractTable").toInt64(), 0);
    EXPECT_EQ(t.count("Customer", 2), 1);
    EXPECT_EQ(t.count("Cust_Pricing", 2), 99);
    EXPECT_EQ(t.count("Cust_Authorized", 2), 1);

    // Without sales the question is one line.
    boxes.answer(Answer::Yes);
    EXPECT_TRUE(runCustomerDelete(t.db, 2));
    EXPECT_EQ(boxes.last().request.text, "Are you sure that you want to delete this customer ?");
}

// Answers every box with its first button, after running `meanwhile` at
// the first question: another workstation acting while the user reads it.
class MeanwhileMessages : public platform::Messages {
public:
    explicit MeanwhileMessages(std::function<void()> meanwhile) : meanwhile_(std::move(meanwhile)) {}
    std::vector<std::string> texts;

protected:
    // Records every text. The first YesNo box runs meanwhile_, and std::exchange clears it so it
    // runs only once. The answer is always the first entry of answersOf for the request's buttons.
    Answer present(const platform::MessageRequest& request) override
    {
        texts.push_back(request.text);
        if (meanwhile_ && request.buttons == platform::Buttons::YesNo)
            std::exchange(meanwhile_, nullptr)();
        return platform::answersOf(request.buttons).front();
    }
    // Input boxes are never filled in; every input request gives no input.
    std::optional<std::string> presentInput(const platform::InputRequest&) override { return std::nullopt; }

private:
    std::function<void()> meanwhile_;
};

// A second connection posts a 40.00 receivable while the question is open. The balance is checked
// again after the answer, so the second box is the refusal and every row stays.
TEST(PartyRecords, AReceivablePostedWhileTheDeleteAsksKeepsTheCustomer)
{
    PartiesDb t;
    addCustomer(t.db, 5);
    // A separate connection to the same database file, so the insert is not part of t.db's work.
    Database other(t.db.path());
    MeanwhileMessages boxes([&] {
        other.exec("INSERT INTO Cust_Receivables (C_Number, Invoice_Number, AR_Type, Amount, Applied) "
                   "VALUES (5, 77, 'I', ?, 0)",
                   {*Currency::parse("40.00")});
    });
    // runCustomerDelete's boxes reach `boxes` only through this scope, as boxes.texts shows.
    platform::MessagesScope scope(boxes);

    EXPECT_FALSE(runCustomerDelete(t.db, 5));
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[1],
              "Customer delete not allowed.  This customer still\r\nhas an outstanding balance or credit due.");
    EXPECT_EQ(t.count("Customer", 5), 1);
    EXPECT_EQ(t.count("Cust_Receivables", 5), 1);
    EXPECT_EQ(t.count("Cust_Pricing", 5), 99);
}

// The trigger blocks only the Customer delete, yet all 99 pricing and 12 history rows remain, so
// the companion deletes are undone too.
TEST(PartyRecords, ACustomerDeleteIsWhollyDoneOrNotAtAll)
{
    PartiesDb t;
    addCustomer(t.db, 9);
    t.db.execScript("CREATE TRIGGER keep BEFORE DELETE ON Customer BEGIN SELECT RAISE(ABORT, 'in use'); END;");
    EXPECT_THROW(deleteCustomer(t.db, 9), platform::Error);
    EXPECT_EQ(t.count("Customer", 9), 1);
    EXPECT_EQ(t.count("Cust_Pricing", 9), 99);
    EXPECT_EQ(t.count("Cust_Sales_History", 9), 12);
}

// The vendor delete asks first; after Yes, the item that named vendor 40 still carries 40 as
// Primary_Vendor.
TEST(PartyRecords, DeletingAVendorLeavesItsItemsAlone)
{
    PartiesDb t;
    addVendor(t.db, 40);
    t.db.exec("INSERT INTO Inventory (Item_Number, Primary_Vendor) VALUES (1, 40)");
    ScriptedMessages boxes;
    boxes.answer(Answer::No);
    EXPECT_FALSE(runVendorDelete(t.db, 40));
    EXPECT_EQ(boxes.last().request.text, "Are you sure that you want to delete this vendor ?");
    EXPECT_EQ(boxes.last().request.title, "Confirm Vendor Delete");
    boxes.answer(Answer::Yes);
    EXPECT_TRUE(runVendorDelete(t.db, 40));
    EXPECT_EQ(t.db.scalar("SELECT COUNT(*) FROM Vendor").toInt64(), 0);
    EXPECT_EQ(t.db.scalar("SELECT Primary_Vendor FROM Inventory WHERE Item_Number = 1").toInt64(), 40);
}

}  // namespace
