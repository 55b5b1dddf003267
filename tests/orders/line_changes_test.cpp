/*
 * Tests for changing a stored order line, changing an order's date, deleting lines and whole
 * orders, and recalling an order onto the entry screen. The Lines fixture builds one order for
 * customer 2 with a known open promotion, and writes Order_Detail rows directly. Its typedOver
 * helper rebuilds the change form's box texts from the stored row and overwrites chosen boxes, so
 * each test starts from exactly what the screen would show. Its save helper rereads the row each
 * time, so a save only sees a conflict when a test passes an older row itself. Each test case
 * builds its own fixture, so no database state carries over between cases.
 */
#include "orders/line_changes.h"
#include "orders/order_deletes.h"
#include "orders/order_entry.h"
#include "orders/recall_list.h"

#include "common/error_number.h"
#include "order_fixture.h"

#include <variant>

using namespace ordertests;
using namespace orders;

namespace {

// An order of customer 2 (tax code 3, rate 0.065) with stored lines.
class Lines : public OrderData {
public:
    // The OrderData base is constructed before this member, so *db and folder are ready when the
    // entry is built with kToday as its working date.
    Lines() : entry(*db, folder.path(), kToday)
    {
        fourCustomers();
        // The open promotion for item 7 is inserted before the lookups are read on the next line,
        // so entry.lookups.openPromo lists it. The form tests rely on this when they expect the
        // "000007: SUMMER CASE" choice.
        platform::insertRow(*db, "Inventory_OpenPromo", {{"Item_Number", 7}, {"OpenPromotion", "SUMMER CASE"}});
        entry.lookups = readLookupSets(*db);
        order = entry.startNew(2, true).orderNumber;
    }
    void storedLine(int number, platform::FieldValues more = {})
    {
        // Every stored line starts as 3 ordered and 3 shipped at price 10 and cost 7.25. Tests
        // compare against these values to show what a save kept.
        platform::FieldValues f{{"Order_Number", order}, {"Line_Number", number}, {"Item_Number", 10101},
                                {"Description", "VORNAK RED"}, {"Size", "KING"}, {"Quantity_Ordered", 3.0},
                                {"Quantity_Shipped", 3.0}, {"Price", 10.0}, {"Cost", 7.25}};
        // Extra columns are appended after the defaults. The callers only pass columns the
        // defaults lack.
        f.insert(f.end(), more.begin(), more.end());
        platform::insertRow(*db, "Order_Detail", f);
    }
    // Dereferences without a check, so it is only called for lines the test knows exist.
    platform::Row stored(int number) { return *findOrderLine(*db, order, number); }
    // The screen's boxes as filled from the line, with `edits` typed over them.
    ChangedLine typedOver(int number, std::vector<std::pair<int, std::string>> edits, bool taxable,
                          std::string promo = "None")
    {
        // The form comes from the stored row with the entry's own pricing option and open
        // promotions, so untouched boxes hold what the screen would show.
        const ChangeLineForm form = changeLineForm(stored(number), entry.settings.pricingOption, entry.lookups.openPromo);
        ChangedLine typed{form.text, taxable, std::move(promo)};
        for (auto& [box, text] : edits)
            typed.text[static_cast<std::size_t>(box)] = text;
        return typed;
    }
    LineSave save(int number, const ChangedLine& typed)
    {
        // The stored row is read fresh here, so the "as read" row always matches the database. A
        // deliberate conflict needs a direct saveChangedLine call with an older row.
        return saveChangedLine(*db, stored(number), typed, entry.lookups);
    }
    std::vector<int> lineNumbers(std::int32_t ofOrder)
    {
        std::vector<int> out;
        // Sorted by line number, so results can be compared with ordered vectors such as {1, 3}.
        for (const auto& r : db->query("SELECT Line_Number FROM Order_Detail WHERE Order_Number = ? "
                                       "ORDER BY Line_Number", {ofOrder}))
            out.push_back(r["Line_Number"].toInt32());
        return out;
    }

    OrderEntry entry;
    std::int32_t order = 0;
};

TEST(ChangeLine, PricesAndQuantitiesAreTakenAsTypedAndTheTaxWorkedOutAgain)
{
    // price and shipped are the texts typed into the boxes. headerRate is written to the order
    // header before saving. The want fields are the stored results.
    struct Case {
        const char* price;
        const char* shipped;
        bool taxable;
        double headerRate;
        double wantPrice, wantShipped, wantTax;
    };
    // clang-format off
    const Case cases[] = {
        {"-4.50", "3", false, 0.065, 4.5, 3, 0},      // a price is stored positive; no tax without the flag
        {"10", "2.346", true, 0.065, 10, 2.35, 1.5275},  // quantity to two decimals; the header's rate
        {"10", "3", true, 0, 10, 3, 2.1},              // header rate 0: the default rate (code 1, 0.07)
        {"10", "-3", true, 0, 10, -3, -2.1},           // a credit keeps its sign and its tax
        {"10.005", "1", true, 0, 10.005, 1, 0.7004},   // the price as typed, tax to four decimals
    };
    // clang-format on
    for (const Case& c : cases) {
        // Names the failing case by its typed price and quantity.
        SCOPED_TRACE(std::string(c.price) + " x " + c.shipped);
        Lines t;
        // The stored tax of 9.99 and Taxable = true must both be replaced by the recomputed
        // values. Delivery_Code and Price_Reference are set so the test can show they survive the
        // save.
        t.storedLine(1, {{"Delivery_Code", "M"}, {"Taxable", true}, {"Sales_Tax", 9.99}, {"Price_Reference", 8.0}});
        // Has no WHERE clause, which is harmless because the fixture holds only one order header.
        // Worked examples: 10 x 2.35 x 0.065 = 1.5275. With rate 0 the default 0.07 applies, so 10
        // x 3 x 0.07 = 2.1, and 10.005 x 0.07 = 0.70035, stored as 0.7004.
        t.db->exec("UPDATE Order_Header SET TaxRate = ?", {c.headerRate});
        const LineSave s = t.save(1, t.typedOver(1, {{kPriceBox, c.price}, {kShippedBox, c.shipped},
                                                     {kDescriptionBox, "VORNAK RED BOX"}}, c.taxable));
        ASSERT_FALSE(s.refusal);
        const platform::Row line = t.stored(1);
        EXPECT_DOUBLE_EQ(line["Price"].toDouble(), c.wantPrice);
        EXPECT_DOUBLE_EQ(line["Quantity_Shipped"].toDouble(), c.wantShipped);
        // The ordered box is not edited, so the stored 3 must come back unchanged.
        EXPECT_DOUBLE_EQ(line["Quantity_Ordered"].toDouble(), 3);
        EXPECT_DOUBLE_EQ(line["Sales_Tax"].toDouble(), c.wantTax);
        EXPECT_EQ(line["Taxable"].toBool(), c.taxable);
        EXPECT_EQ(line["Description"].toText(), "VORNAK RED BOX");
        // Kept as it was: the number, item, code, cost and second price.
        EXPECT_EQ(line["Item_Number"].toInt32(), 10101);
        EXPECT_EQ(line["Delivery_Code"].toText(), "M");
        EXPECT_DOUBLE_EQ(line["Cost"].toDouble(), 7.25);
        EXPECT_DOUBLE_EQ(line["Price_Reference"].toDouble(), 8.0);
        EXPECT_EQ(t.count("Order_Detail"), 1);
    }
}

TEST(ChangeLine, TheFormShowsTheLineAndItsPromotionChoices)
{
    Lines t;
    t.storedLine(1, {{"Promo_Code", 2}, {"Promotion", "BUY 2"}, {"Promo_Number", 7}, {"Sales_Category", 1}});
    t.storedLine(2, {{"Promo_Code", 3}, {"Promo_Number", 99}});
    // Nulls in Price and Description test how the form shows missing values: "0" and an empty box.
    t.db->exec("UPDATE Order_Detail SET Price = NULL, Description = NULL WHERE Line_Number = 2");

    ChangeLineForm f = changeLineForm(t.stored(1), "WZT", t.entry.lookups.openPromo);
    // The caption has two spaces after the colon, and the test pins that text exactly.
    EXPECT_EQ(lineNumberCaption(f.lineNumber), "Line Number:  1");
    EXPECT_EQ(f.text[kItemBox], "10101");
    EXPECT_EQ(f.text[kPriceBox], "10");
    EXPECT_EQ(f.text[kCostBox], "7.25");
    EXPECT_TRUE(f.showPromotion);
    EXPECT_EQ(f.promotionCaption, "Promotion: BUY 2");
    EXPECT_TRUE(f.showCigPrice);
    EXPECT_EQ(f.promoList.entries, (std::vector<std::string>{"None", "000007: SUMMER CASE"}));
    // Index 1 is chosen because the line's Promo_Number 7 matches the open promotion listed after
    // "None".
    EXPECT_EQ(f.promoList.selected, 1);
    // The same cigarette line hides the cigarette price box when the pricing option is empty
    // rather than "WZT".
    EXPECT_FALSE(changeLineForm(t.stored(1), "", t.entry.lookups.openPromo).showCigPrice);

    // Priced from components: no open promotion; gaps show as 0 and empty.
    f = changeLineForm(t.stored(2), "WZT", t.entry.lookups.openPromo);
    EXPECT_EQ(f.promoList.entries, std::vector<std::string>{"N/A"});
    EXPECT_FALSE(f.promoList.enabled);
    EXPECT_EQ(f.text[kPriceBox], "0");
    EXPECT_EQ(f.text[kDescriptionBox], "");
    EXPECT_FALSE(f.showCigPrice);  // not a cigarette line
}

TEST(ChangeLine, TheOpenPromotionChosenIsWrittenAndNoneKeepsTheLinesOwn)
{
    Lines t;
    t.storedLine(1, {{"Promo_Number", 42}, {"Promotion", "GONE PROMO"}});
    // A promotion no longer listed shows "None"; O&K with it keeps the line's.
    EXPECT_EQ(changeLineForm(t.stored(1), "", t.entry.lookups.openPromo).promoList.selected, 0);
    // Saving with "None" must leave the line's own number 42 and its text untouched.
    ASSERT_FALSE(t.save(1, t.typedOver(1, {}, false, "None")).refusal);
    EXPECT_EQ(t.stored(1)["Promo_Number"].toInt32(), 42);
    EXPECT_EQ(t.stored(1)["Promotion"].toText(), "GONE PROMO");

    // Choosing the listed promotion writes both its number and its text, taken from the "000007:
    // SUMMER CASE" entry.
    ASSERT_FALSE(t.save(1, t.typedOver(1, {}, false, "000007: SUMMER CASE")).refusal);
    EXPECT_EQ(t.stored(1)["Promo_Number"].toInt32(), 7);
    EXPECT_EQ(t.stored(1)["Promotion"].toText(), "SUMMER CASE");
}

TEST(ChangeLine, ABoxThatHoldsNoNumberIsRefusedAndNothingIsWritten)
{
    // Leaving a box rounds a number and leaves any other text as typed.
    EXPECT_EQ(roundedBoxText("2.346"), "2.35");
    // Rounds half away from zero to two places, so -4.555 gives -4.56.
    EXPECT_EQ(roundedBoxText("-4.555"), "-4.56");
    // Text that is not a number, including an empty box, is returned unchanged for
    // checkChangedLine to refuse later.
    EXPECT_EQ(roundedBoxText("abc"), "abc");
    EXPECT_EQ(roundedBoxText(""), "");

    struct Case {
        // edits are typed over the stored line's boxes. box and text are the box the refusal must
        // point at and the message it must show.
        std::vector<std::pair<int, std::string>> edits;
        int box;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {{{kPriceBox, "x"}, {kShippedBox, ""}}, kShippedBox, "Invalid Data:  Quantity Shipped"},
        {{{kPriceBox, "4,5x"}}, kPriceBox, "Invalid Data:  Price"},
        {{{kOrderedBox, "?"}, {kShippedBox, "q"}}, kOrderedBox, "Invalid Data:  Quantity Ordered"},
        {{{kCostBox, "-"}}, kCostBox, "Invalid Data:  Cost"},
        {{{kCigPriceBox, "abc"}}, kCigPriceBox, "Invalid Data:  Cigarette Discounted Price"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each case is named by its expected message.
        SCOPED_TRACE(c.text);
        Lines t;
        t.storedLine(1);
        // The taxable flag does not matter here, because the refusal comes from the box texts
        // alone.
        const ChangedLine typed = t.typedOver(1, c.edits, true);
        // When several boxes are bad, only one is named. Cases 1 and 3 show that the ordered box
        // is checked before the shipped box, and the shipped box before the price.
        const auto refusal = checkChangedLine(typed);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->box, c.box);
        EXPECT_EQ(refusal->message.text, c.text);
        EXPECT_EQ(refusal->message.title, "Invalid Entry");
        // saveChangedLine runs the same check and refuses before writing. The next two lines
        // confirm the stored price 10 and quantity 3 are intact.
        EXPECT_TRUE(t.save(1, typed).refusal);
        EXPECT_DOUBLE_EQ(t.stored(1)["Price"].toDouble(), 10);
        EXPECT_DOUBLE_EQ(t.stored(1)["Quantity_Shipped"].toDouble(), 3);
    }
}

TEST(ChangeLine, AChangeMadeElsewhereMeanwhileIsNotOverwrittenUnasked)
{
    Lines t;
    t.storedLine(1);
    // This row is captured before the outside change, so the save below compares the clerk's
    // starting point with a row that no longer matches.
    const platform::Row asRead = t.stored(1);
    const ChangedLine typed = t.typedOver(1, {{kPriceBox, "12"}}, false);
    t.db->exec("UPDATE Order_Detail SET Quantity_Shipped = 5");  // another workstation

    // The stored line differs from asRead, so the save is refused with a "Line Changed" message
    // and returns the current row in s.stored instead of writing the new price.
    LineSave s = saveChangedLine(*t.db, asRead, typed, t.entry.lookups);
    ASSERT_TRUE(s.refusal);
    EXPECT_EQ(s.refusal->title, "Line Changed");
    EXPECT_DOUBLE_EQ(t.stored(1)["Price"].toDouble(), 10);
    ASSERT_TRUE(s.stored);
    // Saving again over the line now stored takes the clerk's entries.
    s = saveChangedLine(*t.db, *s.stored, typed, t.entry.lookups);
    EXPECT_FALSE(s.refusal);
    EXPECT_DOUBLE_EQ(t.stored(1)["Price"].toDouble(), 12);

    t.db->exec("DELETE FROM Order_Detail");
    // Once the line is deleted, the save refuses with a "no longer exists" message and does not
    // recreate the row, as the zero count confirms.
    s = saveChangedLine(*t.db, asRead, typed, t.entry.lookups);
    ASSERT_TRUE(s.refusal);
    EXPECT_EQ(s.refusal->text, "Line 1 of order " + std::to_string(t.order) + " no longer exists.");
    EXPECT_EQ(t.count("Order_Detail"), 0);
}

TEST(ChangeLine, LineZeroChangesTheOrderDate)
{
    Lines t;
    // The date box shows month/day/four-digit year.
    EXPECT_EQ(orderDateBoxText(kToday), "12/14/2026");
    for (const char* bad : {"", "13/45/2026", "soon"}) {
        // readOrderDate returns either the parsed Date or a MessageRequest to show. An empty box,
        // an impossible month or day, and plain words are all refused.
        const auto read = readOrderDate(bad);
        ASSERT_TRUE(std::holds_alternative<platform::MessageRequest>(read)) << bad;
        EXPECT_EQ(std::get<platform::MessageRequest>(read).text, "Invalid Order Date");
        EXPECT_EQ(std::get<platform::MessageRequest>(read).title, "Invalid Entry");
    }
    // A two-digit year is accepted: "1/5/27" reads as 5 January 2027.
    const auto read = readOrderDate("1/5/27");
    ASSERT_TRUE(std::holds_alternative<platform::Date>(read));
    const platform::Date newDate = std::get<platform::Date>(read);
    EXPECT_EQ(newDate, platform::dates::make(2027, 1, 5));

    const std::int32_t other = t.entry.startNew(3, true).orderNumber;
    // changeOrderDate returns an empty result on success. The second order shows that only the
    // named order is changed.
    EXPECT_FALSE(changeOrderDate(*t.db, t.order, newDate));
    EXPECT_EQ(t.header(t.order)["Order_Date"].toDateTime(), platform::DateTime(newDate));
    EXPECT_EQ(t.header(other)["Order_Date"].toDateTime(), platform::DateTime(kToday));

    t.db->exec("DELETE FROM Order_Header WHERE Order_Number = ?", {t.order});
    // With the header gone, the result carries a message that names the order.
    const auto gone = changeOrderDate(*t.db, t.order, newDate);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->text, "Order " + std::to_string(t.order) + " no longer exists.");
}

TEST(DeleteOrderData, ALineGoesAloneAndTheOthersKeepTheirNumbers)
{
    Lines t;
    for (int n : {1, 2, 3})
        t.storedLine(n);
    const std::int32_t other = t.entry.startNew(3, true).orderNumber;
    t.line(other, 2, 1);

    EXPECT_EQ(deleteLineForm(t.stored(2)).description, "VORNAK RED");
    EXPECT_EQ(deleteLineForm(t.stored(2)).quantityOrdered, "3");
    EXPECT_TRUE(deleteOrderLine(*t.db, t.order, 2));
    EXPECT_FALSE(deleteOrderLine(*t.db, t.order, 2));
    EXPECT_FALSE(deleteOrderLine(*t.db, t.order, 0));
    EXPECT_EQ(t.lineNumbers(t.order), (std::vector<int>{1, 3}));
    EXPECT_EQ(t.lineNumbers(other), std::vector<int>{2});

    // The order goes with its lines; the other order stays whole.
    deleteOrder(*t.db, t.order);
    EXPECT_TRUE(t.lineNumbers(t.order).empty());
    EXPECT_FALSE(t.db->queryFirst("SELECT * FROM Order_Header WHERE Order_Number = ?", {t.order}));
    EXPECT_EQ(t.lineNumbers(other), std::vector<int>{2});
    EXPECT_EQ(t.count("Order_Header"), 1);

    // An order without lines loses its header too.
    deleteOrder(*t.db, other);
    // Clears every detail row, so the next order starts with none.
    t.db->exec("DELETE FROM Order_Detail");
    const std::int32_t empty = t.entry.startNew(4, true).orderNumber;
    // An order with no lines still loses its header, leaving no headers at all.
    deleteOrder(*t.db, empty);
    EXPECT_EQ(t.count("Order_Header"), 0);

    const auto question = orderDeleteQuestion();
    EXPECT_EQ(question.text, "Are you sure that you want to the current order ?");
    EXPECT_EQ(question.title, "Confirm Order Delete");
    EXPECT_EQ(question.buttons, platform::Buttons::YesNo);
}

TEST(DeleteOrderData, AnOrderDeleteThatFailsHalfWayLeavesTheOrderWhole)
{
    Lines t;
    t.storedLine(1);
    t.storedLine(2);
    // The trigger makes every header delete fail, so deleteOrder hits an error partway through.
    t.db->exec("CREATE TRIGGER refuse BEFORE DELETE ON Order_Header BEGIN SELECT RAISE(ABORT, 'disk gone'); END");
    // The failure surfaces as platform::Error. The checks that follow require both lines and the
    // header to still be present, so no part of the delete is kept.
    EXPECT_THROW(deleteOrder(*t.db, t.order), platform::Error);
    EXPECT_EQ(t.lineNumbers(t.order), (std::vector<int>{1, 2}));
    EXPECT_EQ(t.count("Order_Header"), 1);
}

TEST(Recall, TheNextLineTakesTheNumberAboveTheHighest)
{
    Lines t;
    for (int n : {1, 2, 5})
        t.storedLine(n);
    const std::int32_t empty = t.entry.startNew(3, true).orderNumber;
    // Stale screen state is set up first to show that recall replaces it.
    t.entry.lastLine = 9;
    t.entry.setItemSelected(true);

    // Recall loads the header and makes it current. It sets lastLine to the highest stored line
    // number, 5, despite the gaps at 3 and 4, and clears the item selection.
    auto h = t.entry.recallOrderSetup(t.order);
    ASSERT_TRUE(h);
    EXPECT_EQ(t.entry.currentOrder, t.order);
    EXPECT_EQ(t.entry.currentCustomer, 2);
    EXPECT_EQ(t.entry.lastLine, 5);
    EXPECT_FALSE(t.entry.itemSelect);
    EXPECT_EQ(referenceCaption(*h, false), std::to_string(t.order));
    EXPECT_EQ(referenceCaption(*h, true), std::to_string(t.order));

    // An order with no lines gives lastLine 0, so the next line will be numbered 1.
    h = t.entry.recallOrderSetup(empty);
    ASSERT_TRUE(h);
    EXPECT_EQ(t.entry.lastLine, 0);
    EXPECT_EQ(t.entry.currentCustomer, 3);

    // Gone since it was listed: the order on the screen stays.
    t.db->exec("DELETE FROM Order_Header WHERE Order_Number = ?", {t.order});
    // A header deleted since the list was read makes recall return nothing and leaves the
    // previously recalled order current.
    EXPECT_FALSE(t.entry.recallOrderSetup(t.order));
    EXPECT_EQ(t.entry.currentOrder, empty);
}

TEST(Recall, TheListHoldsTheOrdersOfKnownCustomersByNumber)
{
    Lines t;
    const std::int32_t second = t.entry.startNew(4, true).orderNumber;
    const std::int32_t third = t.entry.startNew(3, true).orderNumber;
    // With customer 3 gone, the order made for it (third) must drop out of the recall list.
    t.db->exec("DELETE FROM Customer WHERE C_Number = 3");
    std::vector<std::string> texts;
    // Each row's Expr1 holds "order number : customer name". The two remaining orders come back in
    // order-number order.
    for (const auto& r : t.db->query(kRecallListQuery))
        texts.push_back(r["Expr1"].toText());
    EXPECT_EQ(texts, (std::vector<std::string>{std::to_string(t.order) + " : Abbott Fuel",
                                               std::to_string(second) + " : O'Neil's"}));
    (void)third;

    OrderHeader noReference;
    // A header with no reference gives a single space for one flag value and an empty string for
    // the other.
    EXPECT_EQ(referenceCaption(noReference, true), " ");
    EXPECT_EQ(referenceCaption(noReference, false), "");
}

}  // namespace
