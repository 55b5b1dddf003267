/*
 * Tests for addNewItem, which writes Order_Detail lines through an OrderEntry, and for the
 * open-promotion chooser helpers. Every test builds a LineData catalogue, then usually constructs
 * an OrderEntry, calls startNew for a customer and readCustomerSets, then adds lines. Each call
 * returns the new line number, or nothing when the line is not written. Message boxes go through
 * data.boxes, which records what was shown and hands back queued answers. The promotion chooser is
 * passed in as a callable: NoChooser fails the test if it is ever opened, and the lambdas record
 * the list they are offered.
 */
#include "orders/add_line.h"
#include "orders/line_pricing.h"
#include "orders/order_entry.h"

#include "order_fixture.h"

#include <optional>
#include <string>
#include <vector>

using namespace ordertests;
using namespace orders;
using platform::Answer;
using platform::Currency;
using platform::Value;

namespace {

// Currency values are built from doubles so that expected values compare with the stored Currency
// columns.
Currency money(double v) { return Currency::fromDouble(v); }

// A catalogue of a plain taxable item, a promotion item (code 2), an
// assortment priced from its components (code 3), a non-taxable item, and
// two open stock promotions.
class LineData : public OrderData {
public:
    // Item 100 sets every column that a line copies, so the first expectation in
    // WritesTheLinesOfEachKind can check all of them.
    LineData()
    {
        item(100, {{"Description", "COLA 12OZ"}, {"Size", "12OZ"}, {"Section", "A1"}, {"Location", "L1"},
                   {"Pack", 10}, {"Cig_Pack", 1}, {"Cig_Sticks", 20}, {"DepositAmount", money(0.05)},
                   {"Price1", money(2.5)}, {"Retail1", money(0.35)}, {"BaseCost", money(1.75)},
                   {"Sales_Category", 3}, {"Price_Class", 2}, {"Price_Subclass", "S"}, {"Cig_Total", 1.5},
                   {"Item_Message", "ALT100"}, {"Taxable", true}});
        item(200, {{"Description", "SMOKES PROMO"}, {"Cig_Promo_Code", 2}, {"Price1", money(30)}});
        // Gives item 200 the promotion text that a code-2 line writes.
        platform::insertRow(*db, "Inventory_Promotion", {{"Item_Number", 200}, {"Promotion", "BUY 2 GET 1"}});
        item(300, {{"Description", "ASSORTMENT"}, {"Cig_Promo_Code", 3}, {"Price1", money(99)}});
        item(301, {{"Price1", money(1.5)}, {"Retail1", money(0.2)}});
        item(302, {{"Price1", money(4)}, {"Retail1", money(0.5)}});
        // Components 301 and 302 count in pricing: 2 x 1.50 + 1 x 4.00 = 7.00.
        component(300, 301, 2, true);
        component(300, 302, 1, true);
        component(300, 303, 5, false);  // not in the catalogue, and not counted
        item(310, {{"Description", "LOST PARTS"}, {"Cig_Promo_Code", 3}, {"Price1", money(12)}});
        // Item 999 does not exist, so pricing 310 must report the missing component.
        component(310, 999, 1, true);
        item(400, {{"Description", "CANDY"}, {"Price1", money(10)}, {"Retail1", money(1)}});
        // Two open promotions, listed as "000007: SUMMER CASE" and "001250: WINTER" after "None".
        platform::insertRow(*db, "Inventory_OpenPromo", {{"Item_Number", 7}, {"OpenPromotion", "SUMMER CASE"}});
        platform::insertRow(*db, "Inventory_OpenPromo", {{"Item_Number", 1250}, {"OpenPromotion", "WINTER"}});
        customer(1, {{"C_SalesTaxCode", 3}});  // rate 0.065
        customer(2);                           // no tax code
    }
    // Item_Number is put first so every row gets its key; columns not given keep the table's
    // defaults.
    void item(int number, platform::FieldValues fields)
    {
        fields.insert(fields.begin(), {"Item_Number", number});
        platform::insertRow(*db, "Inventory", fields);
    }
    // Only components whose pricing flag is true are summed into an assortment's price.
    void component(int item, int component, double quantity, bool pricing)
    {
        platform::insertRow(*db, "Inventory_Components", {{"Item_Number", item}, {"Component_Number", component},
                                                          {"Quantity", quantity}, {"Use_In_Pricing", pricing}});
    }
    // The item must exist, because the optional query result is dereferenced without a check.
    platform::Row itemRow(int number)
    {
        return *db->queryFirst("SELECT * FROM Inventory WHERE Item_Number = ?", {number});
    }
    // The line must exist, because the optional query result is dereferenced without a check.
    platform::Row lineRow(std::int32_t order, int line)
    {
        return *db->queryFirst("SELECT * FROM Order_Detail WHERE Order_Number = ? AND Line_Number = ?",
                               {order, line});
    }
};

using Expected = std::vector<std::pair<const char*, Value>>;

// Only the listed columns are checked. A null expectation is tested with isNull rather than ==,
// and each failure prints the stored value, or "Null".
void expectLine(const platform::Row& row, const Expected& expected)
{
    for (const auto& [field, value] : expected) {
        SCOPED_TRACE(field);
        if (value.isNull())
            EXPECT_TRUE(row[field].isNull()) << row[field].toText();
        else
            EXPECT_TRUE(row[field] == value) << row[field].textOr("Null") << " != " << value.toText();
    }
}

// What a line leaves unwritten keeps the table's defaults.
const Expected kUntaxedNoCode{{"Delivery_Code", Value::null()}, {"Taxable", false}, {"Sales_Tax", money(0)},
                              {"Promo_Number", 0}, {"Credit_ReturnToStock", false}};

// Passed wherever no promotion chooser should appear; returning nullopt behaves as a cancel if it
// is ever reached.
struct NoChooser {
    std::optional<std::string> operator()(const OpenPromoList&) const
    {
        ADD_FAILURE() << "the promotion chooser opened";
        return std::nullopt;
    }
};

TEST(AddNewItem, WritesTheLinesOfEachKind)
{
    LineData data;
    OrderEntry entry(*data.db, data.folder.path(), kToday);
    entry.startNew(1, false);
    entry.readCustomerSets();
    const std::int32_t order = entry.currentOrder;

    // A plain taxable item on an order with tax code 3.
    EXPECT_EQ(addNewItem(entry, data.itemRow(100), 4, "", NoChooser{}), 1);
    // Tax on a taxable item is price x quantity x rate: 2.50 x 4 x 0.065 = 0.65.
    expectLine(data.lineRow(order, 1),
               {{"Order_Number", order}, {"Line_Number", 1}, {"Promo_Code", 0}, {"Section", "A1"},
                {"Location", "L1"}, {"Pack", 10}, {"Cig_Pack", 1}, {"Cig_Sticks", 20},
                {"DepositAmount", money(0.05)}, {"Item_Number", 100}, {"Promotion", Value::null()},
                {"Description", "COLA 12OZ"}, {"Size", "12OZ"}, {"Quantity_Ordered", 4.0},
                {"Quantity_Shipped", 4.0}, {"Price", 2.5}, {"Price_Reference", 2.5}, {"Retail", money(0.35)},
                {"Cost", money(1.75)}, {"Sales_Category", 3}, {"Price_Class", 2}, {"Price_Subclass", "S"},
                {"Cig_Total", 1.5}, {"Item_Message", "ALT100"}, {"Delivery_Code", Value::null()},
                {"Taxable", true}, {"Sales_Tax", money(0.65)}, {"Credit_ReturnToStock", false}});

    // A promotion item keyed with M is a "P" line with its promotion text.
    EXPECT_EQ(addNewItem(entry, data.itemRow(200), 2, "M", NoChooser{}), 2);
    // Item 200 is not taxable, so the line carries no tax.
    expectLine(data.lineRow(order, 2), {{"Promo_Code", 2}, {"Promotion", "BUY 2 GET 1"}, {"Delivery_Code", "P"},
                                        {"Price", 30.0}, {"Taxable", false}, {"Sales_Tax", money(0)}});

    // The assortment: 2 x 1.50 + 1 x 4.00 whatever the line's quantity; the
    // reference price and retail are the last component's.
    EXPECT_EQ(addNewItem(entry, data.itemRow(300), 3, "", NoChooser{}), 3);
    expectLine(data.lineRow(order, 3), {{"Promo_Code", 3}, {"Promotion", ""}, {"Delivery_Code", "P"},
                                        {"Price", 7.0}, {"Price_Reference", 4.0}, {"Retail", money(0.5)},
                                        {"Quantity_Shipped", 3.0}});
    // Component 303 is outside pricing, so its absence from the catalogue raises no message.
    EXPECT_TRUE(data.boxes.shown().empty());

    // An assortment whose only pricing component is missing: one message,
    // price 0, and nothing inherited from the line before.
    EXPECT_EQ(addNewItem(entry, data.itemRow(310), 1, "", NoChooser{}), 4);
    ASSERT_EQ(data.boxes.shown().size(), 1u);
    EXPECT_EQ(data.boxes.last().request.text, "The component item number: 999 was not found.");
    EXPECT_EQ(data.boxes.last().request.title, "Invalid Component Item Number");
    expectLine(data.lineRow(order, 4), {{"Price", 0.0}, {"Price_Reference", 0.0}, {"Retail", money(0)}});

    // Code P: the chooser offers the open promotions; the one chosen goes on the line.
    OpenPromoList offered;
    auto chooseSummer = [&](const OpenPromoList& list) -> std::optional<std::string> {
        offered = list;
        // Picks "000007: SUMMER CASE", so promotion number 7 and its text are written to the line.
        return list.entries.at(1);
    };
    EXPECT_EQ(addNewItem(entry, data.itemRow(100), 1, "P", chooseSummer), 5);
    EXPECT_EQ(offered.entries, (std::vector<std::string>{"None", "000007: SUMMER CASE", "001250: WINTER"}));
    EXPECT_TRUE(offered.enabled);
    expectLine(data.lineRow(order, 5), {{"Promo_Number", 7}, {"Promotion", "SUMMER CASE"}, {"Delivery_Code", "P"}});

    // Code T taxes a non-taxable item: 10.00 x 3 x 0.065.
    EXPECT_EQ(addNewItem(entry, data.itemRow(400), 3, "T", NoChooser{}), 6);
    expectLine(data.lineRow(order, 6), {{"Taxable", true}, {"Sales_Tax", money(1.95)}, {"Delivery_Code", Value::null()}});

    // Credits: returned to stock (Yes) and not (No); the tax is negative.
    data.boxes.answer({Answer::Yes, Answer::No});
    EXPECT_EQ(addNewItem(entry, data.itemRow(100), -2, "", NoChooser{}), 7);
    EXPECT_EQ(addNewItem(entry, data.itemRow(100), -2, "", NoChooser{}), 8);
    EXPECT_EQ(data.boxes.last().request.text, "Return to stock ?");
    EXPECT_EQ(data.boxes.last().request.title, "Credit Item");
    // A negative quantity gives negative tax: 2.50 x -2 x 0.065 = -0.325.
    expectLine(data.lineRow(order, 7), {{"Quantity_Ordered", -2.0}, {"Quantity_Shipped", -2.0},
                                        {"Credit_ReturnToStock", true}, {"Sales_Tax", money(-0.325)}});
    expectLine(data.lineRow(order, 8), {{"Credit_ReturnToStock", false}, {"Sales_Tax", money(-0.325)}});
    // lastLine tracks the last number written.
    EXPECT_EQ(entry.lastLine, 8);
}

TEST(AddNewItem, LineCodesAndTheTaxRateFallback)
{
    LineData data;
    OrderEntry entry(*data.db, data.folder.path(), kToday);
    entry.startNew(2, false);  // no tax code, rate 0
    entry.readCustomerSets();
    const std::int32_t order = entry.currentOrder;

    // The item is taxable, but customer 2 has no tax code, so the order's rate is 0 and the line
    // stays untaxed.
    addNewItem(entry, data.itemRow(100), 5, "", NoChooser{});  // taxable item, untaxed order
    expectLine(data.lineRow(order, 1), kUntaxedNoCode);
    // Without a tax code on the order, T falls back to tax code 1's rate: 10.00 x 3 x 0.07 = 2.10.
    addNewItem(entry, data.itemRow(400), 3, "T", NoChooser{});  // the rate of tax code 1: 0.07
    expectLine(data.lineRow(order, 2), {{"Taxable", true}, {"Sales_Tax", money(2.1)}});
    for (const char* code : {"M", "D", "U"}) {
        const auto line = addNewItem(entry, data.itemRow(400), 1, code, NoChooser{});
        expectLine(data.lineRow(order, *line), {{"Delivery_Code", code}});
    }
    // P with "None", and P on an assortment ("N/A" only, cancelled): no promotion chosen.
    addNewItem(entry, data.itemRow(400), 1, "P", [](const OpenPromoList&) { return std::string("None"); });
    // Choosing "None" leaves no promotion and no delivery code on the line.
    expectLine(data.lineRow(order, 6), kUntaxedNoCode);
    OpenPromoList offered;
    addNewItem(entry, data.itemRow(300), 1, "P", [&](const OpenPromoList& list) {
        offered = list;
        return std::optional<std::string>{};
    });
    EXPECT_EQ(offered.entries, std::vector<std::string>{"N/A"});
    EXPECT_FALSE(offered.enabled);
    // The assortment's line keeps code "P" from its promotion code 3 even though no promotion was
    // chosen.
    expectLine(data.lineRow(order, 7), {{"Promo_Number", 0}, {"Delivery_Code", "P"}});
    // A quantity of 0 asks nothing.
    addNewItem(entry, data.itemRow(400), 0, "", NoChooser{});
    EXPECT_TRUE(data.boxes.shown().empty());
    expectLine(data.lineRow(order, 8), {{"Quantity_Ordered", 0.0}, {"Quantity_Shipped", 0.0}});
}

TEST(AddNewItem, LineNumbersGoOnAfterADeletedLine)
{
    LineData data;
    OrderEntry entry(*data.db, data.folder.path(), kToday);
    entry.startNew(2, false);
    for (int i = 0; i < 3; ++i)
        addNewItem(entry, data.itemRow(400), 1, "", NoChooser{});
    data.db->exec("DELETE FROM Order_Detail WHERE Line_Number = 2");
    // Two lines remain, yet the next number is 4, after the highest line and not after the count.
    EXPECT_EQ(addNewItem(entry, data.itemRow(400), 1, "", NoChooser{}), 4);
}

TEST(AddNewItem, AFailedWriteGivesTheSpecialsUnitsBack)
{
    LineData data;
    // A one-day special at 8.00 limited to 10 units; the first line of 4 leaves 6.
    platform::insertRow(*data.db, "Inventory_Specials",
                        {{"Item_Number", 400}, {"Start_Date", Value(kToday)}, {"End_Date", Value(kToday)},
                         {"Price", money(8)}, {"Units_Limit", 10.0}});
    OrderEntry entry(*data.db, data.folder.path(), kToday);
    entry.startNew(2, false);
    addNewItem(entry, data.itemRow(400), 4, "", NoChooser{});
    EXPECT_EQ(data.lineRow(entry.currentOrder, 1)["Price"].toDouble(), 8.0);

    // Test-only: the line is refused after the special was taken.
    data.db->execScript("CREATE TRIGGER RefuseLines BEFORE INSERT ON Order_Detail BEGIN "
                        "SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_ANY_THROW(addNewItem(entry, data.itemRow(400), 4, "", NoChooser{}));
    // The 4 units taken by the failed line are returned, leaving 6 rather than 2, and lastLine and
    // the row count are unchanged.
    EXPECT_EQ(data.db->scalar("SELECT Units_Limit FROM Inventory_Specials").toDouble(), 6.0);
    EXPECT_EQ(entry.lastLine, 1);
    EXPECT_EQ(data.count("Order_Detail"), 1);
}

TEST(AddNewItem, TwoWorkstationsOnOneOrderEachAddTheirLinesOnce)
{
    LineData data;
    OrderEntry first(*data.db, data.folder.path(), kToday);
    const std::int32_t order = first.startNew(2, false).orderNumber;
    // A second connection to the same database file, standing for another workstation.
    platform::Database otherDb(data.path);
    OrderEntry second(otherDb, data.folder.path(), kToday);
    ASSERT_TRUE(second.recallOrderSetup(order));  // no lines yet: lastLine 0

    EXPECT_EQ(addNewItem(first, data.itemRow(400), 1, "", NoChooser{}), 1);
    EXPECT_EQ(addNewItem(first, data.itemRow(100), 2, "", NoChooser{}), 2);
    // Although second's lastLine is 0, its lines take 3 and then 5, so each add numbers after the
    // lines already stored on the order.
    EXPECT_EQ(addNewItem(second, data.itemRow(400), 3, "", NoChooser{}), 3);
    EXPECT_EQ(addNewItem(first, data.itemRow(100), 4, "", NoChooser{}), 4);
    EXPECT_EQ(addNewItem(second, data.itemRow(400), 5, "", NoChooser{}), 5);
    EXPECT_TRUE(data.boxes.shown().empty());
    EXPECT_EQ(data.db->scalar("SELECT GROUP_CONCAT(Line_Number || ':' || CAST(Quantity_Ordered AS INTEGER)) FROM "
                              "(SELECT * FROM Order_Detail WHERE Order_Number = ? ORDER BY Line_Number)",
                              {order})
                  .toText(),
              "1:1,2:2,3:3,4:4,5:5");
}

TEST(AddNewItem, ALineForAnOrderDeletedElsewhereIsNotWritten)
{
    LineData data;
    OrderEntry entry(*data.db, data.folder.path(), kToday);
    entry.startNew(2, false);
    // The header goes away under the entry's feet, so addNewItem must find the order missing
    // before it writes.
    data.db->exec("DELETE FROM Order_Header");
    EXPECT_FALSE(addNewItem(entry, data.itemRow(400), 1, "", NoChooser{}));
    EXPECT_EQ(data.boxes.last().request.text, "Order " + std::to_string(entry.currentOrder) + " no longer exists.");
    EXPECT_EQ(data.count("Order_Detail"), 0);
}

TEST(OpenPromoChooser, ListsPreselectsAndReadsTheChoice)
{
    LineData data;
    const auto promos = data.db->query("SELECT * FROM Inventory_OpenPromo");
    // With 1250 as the current number, WINTER at index 2 is preselected; with zeros, "None" at
    // index 0 is preselected.
    const OpenPromoList list = openPromoList(promos, 2, 1250);
    EXPECT_EQ(list.entries, (std::vector<std::string>{"None", "000007: SUMMER CASE", "001250: WINTER"}));
    EXPECT_EQ(list.selected, 2);
    EXPECT_EQ(openPromoList(promos, 0, 0).selected, 0);
    EXPECT_FALSE(openPromoList({}, 0, 0).enabled);

    // The entry text is read back into its number and promotion text; "None" and "N/A" choose
    // nothing.
    const auto chosen = openPromoChosen("001250: WINTER", promos);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->number, 1250);
    EXPECT_EQ(chosen->text, "WINTER");
    EXPECT_FALSE(openPromoChosen("None", promos));
    EXPECT_FALSE(openPromoChosen("N/A", promos));
}

TEST(AddNewItem, APercentageRetailWithoutAPackIsZeroWithAMessage)
{
    LineData data;
    data.item(500, {{"Price1", money(30)}, {"Pack", 0}, {"Price_Class", 5}});
    // A retail level of 75 makes retail a percentage, which needs the pack, and item 500 has a
    // pack of 0.
    data.db->exec("UPDATE Cust_Pricing SET Price_Level = 1, Retail_Level = 75 WHERE C_Number = 2 AND Price_Class = 5");
    OrderEntry entry(*data.db, data.folder.path(), kToday);
    entry.startNew(2, false);
    entry.readCustomerSets();
    ASSERT_EQ(addNewItem(entry, data.itemRow(500), 1, "", NoChooser{}), 1);
    // The price stays 30.00; only the retail drops to 0, and the "Missing Pack" message is shown.
    expectLine(data.lineRow(entry.currentOrder, 1), {{"Price", 30.0}, {"Retail", money(0)}});
    EXPECT_EQ(data.boxes.last().request.title, "Missing Pack");
}

}  // namespace
