/*
 * Tests the order entry logic that runs without the screen, each database case on its own fresh
 * OrderData so that no rows are shared between cases. Covered are the marker files and settings
 * read at opening, and how startNewOrder fills, numbers and rolls back a header. Also covered are
 * how typed references, invoice dates and customer entries are read or refused, piece counts and
 * line extensions, and which commands each screen state enables. The OrderEntry session state is
 * tested last, then the open orders of the demo data folder.
 */
#include "orders/new_order.h"
#include "orders/order_commands.h"
#include "orders/order_entry.h"
#include "orders/order_setup.h"
#include "shell/demo_data.h"

#include "common/error_number.h"
#include "order_fixture.h"

#include <set>
#include <variant>

using namespace ordertests;
using namespace orders;

namespace {

// Only the invoice date is set; every other input keeps whatever NewOrderInputs gives by default.
NewOrderInputs onDay(platform::Date d)
{
    NewOrderInputs in;
    in.invoiceDate = d;
    return in;
}

TEST(OrderMarkers, EachMarkerFileSwitchesItsOption)
{
    struct Case {
        std::vector<const char*> files;
        bool ref, num, alt;
    };
    // clang-format off
    const Case cases[] = {
        {{}, false, false, false},
        {{"ref.inf"}, true, false, false},
        {{"NUM.INF"}, false, true, false},  // found as Windows finds it
        {{"altnum.inf"}, false, false, true},
        {{"ref.inf", "num.inf", "altnum.inf"}, true, true, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each case gets its own empty folder, so no marker written for an earlier case is seen.
        testsupport::TempFolder folder;
        // Every file gets the same bytes, so the cases differ only in which files exist.
        for (const char* f : c.files)
            testsupport::writeBytes(folder / f, "ignored");
        const MarkerFlags flags = readMarkers(folder.path());
        // The file count labels failures; three cases share the count 1.
        SCOPED_TRACE(c.files.size());
        EXPECT_EQ(flags.refFlag, c.ref);
        EXPECT_EQ(flags.numFlag, c.num);
        EXPECT_EQ(flags.altNumFlag, c.alt);
        // alphaKeyLookup is always the opposite of altNumFlag: with altnum.inf present, alphabetic
        // key lookup is off.
        EXPECT_EQ(flags.alphaKeyLookup, !c.alt);
    }
}

TEST(OrderSetup, SettingsAndTaxRatesAreReadAtOpening)
{
    OrderData t;
    t.db->exec("UPDATE Settings SET Pricing_Option = 'VXO', PickList_PageBreak = 1");
    const OrderEntrySettings s = readOrderEntrySettings(*t.db);
    EXPECT_EQ(s.pricingOption, "VXO");
    EXPECT_TRUE(s.showPromo);

    const LookupSets l = readLookupSets(*t.db);
    EXPECT_DOUBLE_EQ(l.defaultTaxRate, 0.07);
    EXPECT_DOUBLE_EQ(l.taxRateOf(3), 0.065);
    // Code 0 gives a rate of zero, as an unknown code does.
    EXPECT_EQ(l.taxRateOf(0), 0);
    EXPECT_EQ(l.taxRateOf(11), 0);  // no such code
    EXPECT_EQ(l.inputScreens.size(), 400u);

    // Without a code 1 there is no default rate; without Settings no option.
    t.db->exec("DELETE FROM TaxRates WHERE TaxCode = 1");
    // With every Settings row gone, the pricing option reads as an empty string rather than
    // failing.
    t.db->exec("DELETE FROM Settings");
    EXPECT_EQ(readLookupSets(*t.db).defaultTaxRate, 0);
    EXPECT_EQ(readOrderEntrySettings(*t.db).pricingOption, "");
}

TEST(NewOrder, WritesExactlyTheHeaderRowOfTheCustomer)
{
    OrderData t;
    t.fourCustomers();
    const LookupSets l = readLookupSets(*t.db);
    const platform::Date changedDate = platform::dates::make(2026, 12, 18);

    // Aggregate order is invoice date, pricing option, cash, reference flag. Cash is asked for,
    // but the pricing option is empty, so CashFlag stays false.
    const OrderHeader h = startNewOrder(*t.db, l, 2, NewOrderInputs{changedDate, "", true, false});
    const platform::Row r = t.header(h.orderNumber);
    EXPECT_EQ(r["C_Number"].toInt32(), 2);
    // Salesman 4, truck 2, stop 9 and tax code 3 are all copied from customer 2's record.
    EXPECT_EQ(r["S_Number"].toInt32(), 4);
    EXPECT_EQ(r["C_Truck"].toInt32(), 2);
    EXPECT_EQ(r["C_Stop"].toInt32(), 9);
    // The order date is the invoice date passed in, four days after the clock's kToday.
    EXPECT_EQ(r["Order_Date"].toDateTime(), platform::DateTime(changedDate));
    EXPECT_EQ(r["TaxCode"].toInt32(), 3);
    // The rate of code 3 comes from the LookupSets read before the order, not from a fresh query.
    EXPECT_DOUBLE_EQ(r["TaxRate"].toDouble(), 0.065);
    EXPECT_FALSE(r["CashFlag"].toBool());  // not written outside "VXO"
    // Without the reference flag, both the reference and the invoice number default to the new
    // order number.
    EXPECT_EQ(r["Reference"].toText(), std::to_string(h.orderNumber));
    EXPECT_EQ(r["Invoice_Number"].toInt32(), h.orderNumber);
    EXPECT_EQ(t.count("Order_Detail"), 0);
}

TEST(NewOrder, TaxRateCashFlagAndReferenceFollowTheirRules)
{
    OrderData t;
    t.fourCustomers();
    t.customer(5, {{"C_Name", "No Tax"}, {"C_SalesTaxCode", 0}});
    const LookupSets l = readLookupSets(*t.db);
    struct Case {
        int customer;
        std::string pricing;
        bool cash, ref;
        double rate;
        bool cashFlag;
    };
    // clang-format off
    const Case cases[] = {
        {5, "", true, false, 0, false},       // tax code 0
        {4, "", true, false, 0, false},       // tax code not in TaxRates
        {1, "VXO", true, false, 0.065, true},
        {1, "VXO", false, false, 0.065, false},
        {1, "vxo", true, false, 0.065, false},  // compared exactly
        {1, "", true, true, 0.065, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer);
        // CashFlag is written only when the pricing option is exactly "VXO" and cash is asked for;
        // customer 1's tax code 3 gives 0.065.
        const OrderHeader h = startNewOrder(*t.db, l, c.customer, NewOrderInputs{kToday, c.pricing, c.cash, c.ref});
        const platform::Row r = t.header(h.orderNumber);
        EXPECT_DOUBLE_EQ(r["TaxRate"].toDouble(), c.rate);
        EXPECT_EQ(r["CashFlag"].toBool(), c.cashFlag);
        // With the reference flag, the reference stays null and the invoice number 0 until
        // setOrderReference runs.
        if (c.ref) {
            // The reference is typed afterwards.
            EXPECT_TRUE(r["Reference"].isNull());
            EXPECT_EQ(r["Invoice_Number"].toInt32(), 0);
        }
    }
}

TEST(NewOrder, TwoWorkstationsNeverGetTheSameOrderNumber)
{
    OrderData t;
    t.fourCustomers();
    // A second Database on the same file gives a second, independent connection.
    platform::Database other(t.path);
    const LookupSets l = readLookupSets(*t.db);
    std::set<std::int32_t> numbers;
    for (int i = 0; i < 5; ++i) {
        numbers.insert(startNewOrder(*t.db, l, 1, onDay(kToday)).orderNumber);
        numbers.insert(startNewOrder(other, l, 2, onDay(kToday)).orderNumber);
    }
    // Ten starts alternating between the two connections must give ten distinct numbers.
    EXPECT_EQ(numbers.size(), 10u);

    // Posting or deleting the newest order does not hand its number out again.
    const std::int32_t newest = *numbers.rbegin();
    t.db->exec("DELETE FROM Order_Header WHERE Order_Number = ?", {newest});
    // A MAX plus one rule would hand out newest again after the delete; getting a higher number
    // shows the numbering does not rest on the rows left in Order_Header.
    EXPECT_GT(startNewOrder(other, l, 3, onDay(kToday)).orderNumber, newest);
}

TEST(NewOrder, AFailureWhileWritingTheHeaderLeavesNoRow)
{
    OrderData t;
    t.fourCustomers();
    const LookupSets l = readLookupSets(*t.db);
    // The reference is written after the row was added: make that step fail.
    t.db->exec("CREATE TRIGGER refuse BEFORE UPDATE ON Order_Header BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The header's insert is undone together with the failed update, so no row remains.
    EXPECT_ANY_THROW(startNewOrder(*t.db, l, 1, onDay(kToday)));
    EXPECT_EQ(t.count("Order_Header"), 0);

    // Customer 99 does not exist: the failure is NoCurrentRecord, again with no header row left
    // behind.
    EXPECT_EQ(testsupport::errorNumber([&] { startNewOrder(*t.db, l, 99, onDay(kToday)); }),
              platform::err::NoCurrentRecord);
    EXPECT_EQ(t.count("Order_Header"), 0);
}

TEST(OrderReference, IsStoredAsReferenceAndInvoiceNumber)
{
    OrderData t;
    t.fourCustomers();
    const OrderHeader h = startNewOrder(*t.db, readLookupSets(*t.db), 1, NewOrderInputs{kToday, "", true, true});
    // A false result means no refusal; the typed "42" fills both Reference and Invoice_Number.
    EXPECT_FALSE(setOrderReference(*t.db, h.orderNumber, "42"));
    EXPECT_EQ(t.header(h.orderNumber)["Reference"].toText(), "42");
    EXPECT_EQ(t.header(h.orderNumber)["Invoice_Number"].toInt32(), 42);
    EXPECT_EQ(readOrderHeader(*t.db, h.orderNumber)->reference, "42");

    // Posted or deleted on another workstation meanwhile: said, nothing written.
    t.db->exec("DELETE FROM Order_Header");
    // With the row gone, the refusal names the order number, and nothing is written back.
    const auto refusal = setOrderReference(*t.db, h.orderNumber, "43");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, "Order " + std::to_string(h.orderNumber) + " no longer exists.");
    EXPECT_EQ(t.count("Order_Header"), 0);
}

TEST(OrderReference, TypedTextBecomesAWholeNumberOrIsRefused)
{
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"", "77"},       {"   ", "77"},      {"00042", "42"},        {"12.5", "12"},
        {"13.5", "14"},   {" 9 ", "9"},       {"4A", nullptr},        {"abc", nullptr},
        {"9999999999", nullptr},  // beyond what an invoice number holds
    };
    // clang-format on
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(typed);
        // 77 is used when the entry is blank. Leading zeros and outer spaces are dropped, and
        // halves round to even: 12.5 gives 12 and 13.5 gives 14.
        const auto read = readReference(typed, 77);
        if (expected) {
            ASSERT_TRUE(std::holds_alternative<std::string>(read));
            EXPECT_EQ(std::get<std::string>(read), expected);
        } else {
            ASSERT_TRUE(std::holds_alternative<platform::MessageRequest>(read));
            EXPECT_EQ(std::get<platform::MessageRequest>(read).text, "Please enter a numeric Invoice Number Reference");
            EXPECT_EQ(std::get<platform::MessageRequest>(read).title, "Invalid Reference Number");
        }
    }
}

TEST(InvoiceDate, ADateIsTakenAndAnythingElseRefused)
{
    EXPECT_EQ(std::get<platform::Date>(readInvoiceDate("12/18/2026")), platform::dates::make(2026, 12, 18));
    // Dates are month first; a two-digit year 27 reads as 2027.
    EXPECT_EQ(std::get<platform::Date>(readInvoiceDate("1/2/27")), platform::dates::make(2027, 1, 2));
    // An empty entry, an impossible month or day, words and a nonexistent 30 February all get the
    // same message.
    for (const char* bad : {"", "13/45/2026", "tomorrow", "2/30/2026"}) {
        const auto read = readInvoiceDate(bad);
        ASSERT_TRUE(std::holds_alternative<platform::MessageRequest>(read)) << bad;
        EXPECT_EQ(std::get<platform::MessageRequest>(read).text, "Invalid Date Entry");
    }
    EXPECT_EQ(invoiceDateLabel(platform::dates::make(2013, 4, 5)), "Friday, April 5, 2013");
}

TEST(OrderCustomerSearch, NumberOrAlternateNumber)
{
    using Condition = platform::Condition;
    struct Case {
        const char* entry;
        bool useAlt, altNumFlag;
        const char* field;  // nullptr: refused; "" : finds nobody
    };
    // clang-format off
    const Case cases[] = {
        {"", false, false, nullptr},
        {"", true, true, nullptr},
        {"12", false, false, "C_Number"},
        {"AB-1", false, true, nullptr},  // alternate number not ticked
        {"AB-1", true, false, nullptr},  // ticked but alternate numbers not in use
        {"O'NEIL-7", true, true, "C_AltNumber"},
        {"1234567", false, false, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // An empty entry is always refused. Any other entry must be numeric, unless the alternate
        // box is ticked and alternate numbers are also in use.
        const parties::SearchPlan plan = orderCustomerSearch(c.entry, c.useAlt, c.altNumFlag);
        if (!c.field) {
            ASSERT_TRUE(plan.refusal);
            EXPECT_EQ(plan.refusal->text, "Invalid customer number.");
            EXPECT_EQ(plan.refusal->title, "Non-Numeric Entry");
        } else if (!*c.field) {
            // A seven-digit number gives neither a refusal nor criteria, so no search runs and no
            // message comes from the plan.
            EXPECT_FALSE(plan.refusal || plan.criteria);
        } else {
            ASSERT_TRUE(plan.criteria);
            const Condition& cond = plan.criteria->conditions().at(0);
            EXPECT_EQ(cond.field, c.field);
            // The condition's value is the entry text as typed, apostrophe included.
            EXPECT_EQ(cond.value.toText(), c.entry);
        }
    }
    EXPECT_EQ(orderCustomerNotFound().text, "Customer number not found.");
}

TEST(PieceCount, CreditsSubtractAndAnOrderWithoutLinesCountsZero)
{
    OrderData t;
    t.line(7, 1, 5);
    t.line(7, 2, 3);
    t.line(7, 3, -2);
    t.line(8, 1, 40);
    // Order 7 sums 5 + 3 − 2 = 6. Order 8's 40 is not counted, and order 9, with no lines, gives
    // 0.
    EXPECT_EQ(pieceCount(*t.db, 7), 6);
    EXPECT_EQ(pieceCount(*t.db, 9), 0);
    const platform::MessageRequest m = pieceCountMessage(6);
    EXPECT_EQ(m.text, "Total pieces for this order\r(including credits):  6");
    EXPECT_EQ(m.title, "Order: Total Piece Count");
}

TEST(OrderLines, ShowEachLineWithItsExtension)
{
    OrderData t;
    t.line(7, 2, 3);
    t.line(7, 1, -2);
    t.db->exec("UPDATE Order_Detail SET Sales_Tax = ? WHERE Line_Number = 2", {platform::Currency::parse("0.5250").value()});
    const LinesQuery q = orderLinesQuery(7);
    const auto rows = t.db->query(q.sql, q.params, q.types);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["Line_Number"].toInt32(), 1);
    // Expr1 is quantity times price plus sales tax: −2 × 2.5 = −5, and 3 × 2.5 + 0.525 = 8.025.
    EXPECT_EQ(rows[0]["Expr1"].toText(), "-5");
    EXPECT_EQ(rows[1]["Expr1"].toText(), "8.025");
}

TEST(OrderCommands, EnablingFollowsTheOrderOnTheScreen)
{
    const char* openOrderKeys[] = {"F3", "F6", "F5", "F12", "Ctrl+Q", "Shift+F1", "Shift+F9", "Shift+F11"};
    const char* alwaysKeys[] = {"F2", "F4", "Ctrl+D"};
    auto byKey = [](std::string_view key) -> const OrderCommand* {
        for (const OrderCommand& c : orderCommands())
            if (key == c.shortcut)
                return &c;
        return nullptr;
    };
    // Ctrl+N needs the first two fields both true. So it stays off for none, where only the second
    // is set, and for open, where only the first is set.
    const CommandContext none{false, true, false}, open{true, false, false}, openRef{true, true, false};
    for (const char* key : openOrderKeys) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(byKey(key));
        EXPECT_FALSE(isEnabled(byKey(key)->enabled, none));
        EXPECT_TRUE(isEnabled(byKey(key)->enabled, open));
    }
    for (const char* key : alwaysKeys)
        EXPECT_TRUE(isEnabled(byKey(key)->enabled, none)) << key;
    // No command is bound to Shift+F10.
    EXPECT_EQ(byKey("Shift+F10"), nullptr);
    EXPECT_FALSE(isEnabled(byKey("Ctrl+N")->enabled, none));
    EXPECT_FALSE(isEnabled(byKey("Ctrl+N")->enabled, open));
    EXPECT_TRUE(isEnabled(byKey("Ctrl+N")->enabled, openRef));
    // The caption ends in a space.
    EXPECT_EQ(std::string(findOrderCommand("mnu08")->caption), "Input Screen 08 ");

    // Every key is bound once.
    std::set<std::string> keys;
    // Commands with an empty shortcut are skipped; each non-empty shortcut may appear only once.
    for (const OrderCommand& c : orderCommands())
        if (*c.shortcut) {
            EXPECT_TRUE(keys.insert(c.shortcut).second) << c.shortcut;
        }
}

TEST(OrderEntryState, ThreeStatesAndClearingKeepTheSession)
{
    OrderData t;
    t.fourCustomers();
    t.marker("ref.inf");
    // The session reads the marker files from the folder given, so the ref.inf written first turns
    // the reference flag on.
    OrderEntry e(*t.db, t.folder.path(), kToday);
    EXPECT_TRUE(e.flags.refFlag);
    EXPECT_EQ(e.state(), ScreenState::NoOrder);
    // startNew takes the order date from this session field, not from the date the session was
    // opened with.
    e.invoiceDate = platform::dates::make(2026, 12, 20);

    const OrderHeader h = e.startNew(2, true);
    EXPECT_EQ(e.state(), ScreenState::AwaitingItem);
    EXPECT_EQ(e.currentOrder, h.orderNumber);
    EXPECT_EQ(e.currentCustomer, 2);
    EXPECT_TRUE(e.newOrder);
    EXPECT_EQ(e.lastLine, 0);
    EXPECT_EQ(h.orderDate, platform::dates::make(2026, 12, 20));
    // Selecting an item moves the screen on to AwaitingQuantity.
    e.setItemSelected(true);
    EXPECT_EQ(e.state(), ScreenState::AwaitingQuantity);

    e.lastLine = 3;
    // clear resets the order, the customer and the new-order flag. It keeps lastLine and the
    // invoice date and deletes no rows.
    e.clear();
    EXPECT_EQ(e.state(), ScreenState::NoOrder);
    EXPECT_EQ(e.currentOrder, 0);
    EXPECT_EQ(e.currentCustomer, 0);
    EXPECT_FALSE(e.newOrder);
    EXPECT_EQ(e.lastLine, 3);
    EXPECT_EQ(e.invoiceDate, platform::dates::make(2026, 12, 20));
    EXPECT_EQ(t.count("Order_Header"), 1);  // released from the screen only
}

}  // namespace

namespace {

TEST(DemoData, HoldsAFewOpenOrdersWithTheirLines)
{
    testsupport::TempFolder folder;
    // The demo folder is built inside the temp folder with kToday as its date, then its wsdist.db
    // is opened directly.
    shell::buildDemoDataFolder(folder / "demo", kToday);
    platform::Database db(folder / "demo" / "wsdist.db");
    const auto headers = db.query("SELECT * FROM Order_Header ORDER BY Order_Number");
    ASSERT_EQ(headers.size(), 3u);
    for (const platform::Row& h : headers) {
        // Each demo order's reference and invoice number repeat its order number, as for a new
        // order started without the reference flag.
        EXPECT_EQ(h["Reference"].toText(), h["Order_Number"].toText());
        EXPECT_EQ(h["Invoice_Number"].toInt32(), h["Order_Number"].toInt32());
        EXPECT_EQ(h["Order_Date"].toDateTime(), platform::DateTime(kToday));
    }
    EXPECT_EQ(pieceCount(db, headers[2]["Order_Number"].toInt32()), 9);  // three lines of 3
}

}  // namespace
