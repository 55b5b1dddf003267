// The quick entry grid: the selections, typed quantities becoming lines in
// description order, and each open grid keeping its own rows.

#include "order_fixture.h"
#include "orders/order_entry.h"
#include "orders/quick_entry.h"

#include <gtest/gtest.h>

namespace {

using namespace ordertests;
using orders::QuickChoice;
using orders::QuickEntryGrid;

// Fixture with four items whose premium/discount codes, promo codes and sort numbers differ, so
// each selection and each ordering picks a distinct set: by description ACME (2), GUM (4), MIDDLE
// (3), ZEBRA (1); by sort number GUM (5), ACME (10), MIDDLE (20), ZEBRA (30).
class QuickData : public OrderData {
public:
    QuickData()
    {
        item(1, "ZEBRA KINGS", "P", 0, 30);
        item(2, "ACME LIGHTS", "D", 0, 10);
        item(3, "MIDDLE 100S", "P", 2, 20);
        item(4, "GUM", "", 0, 5);
        customer(1);
    }
    void item(int number, const char* description, const char* code, int promo, int sequence)
    {
        platform::insertRow(*db, "Inventory",
                            {{"Item_Number", number}, {"Description", description}, {"Cig_PremDisc_Code", code},
                             {"Cig_Promo_Code", promo}, {"Sequence", sequence}, {"Price1", 2.0}});
    }
    // Writes a quantity straight into the grid's Inventory_Tmp row through the given connection,
    // as if typed; taking the database lets another connection's grid be used.
    static void type(platform::Database& on, int item, double qty)
    {
        on.exec("UPDATE Inventory_Tmp SET Qty = ? WHERE Item_Number = ?", {qty, item});
    }
};

TEST(QuickEntry, EachSelectionListsItsItems)
{
    QuickData t;
    // Choice 0 lists all four in description order; 1 gives the two items coded "P" (MIDDLE,
    // ZEBRA); 2 the one coded "D"; 3 the one with a nonzero promo code; an unknown value such as 9
    // lists the same as 0.
    const std::pair<int, std::vector<int>> cases[] = {
        {0, {2, 4, 3, 1}}, {1, {3, 1}}, {2, {2}}, {3, {3}}, {9, {2, 4, 3, 1}}};
    for (const auto& [choose, items] : cases) {
        QuickEntryGrid grid(*t.db, orders::quickChoice(choose));
        std::vector<int> listed;
        for (const auto& r : t.db->query(grid.gridSql(false)))
            listed.push_back(r["Item_Number"].toInt32());
        EXPECT_EQ(listed, items) << choose;
    }
    QuickEntryGrid bySort(*t.db, QuickChoice::All);
    // gridSql(true) orders by sort number, so GUM with Sequence 5 comes first.
    EXPECT_EQ(t.db->query(bySort.gridSql(true)).front()["Item_Number"].toInt32(), 4);
    // A nonblank MSA_Description replaces Desc; the all-blank one on item 2 falls back to
    // Description, as the two checks below show.
    t.db->exec("UPDATE Inventory SET MSA_Description = 'GUM STICKS' WHERE Item_Number = 4");
    t.db->exec("UPDATE Inventory SET MSA_Description = '  ' WHERE Item_Number = 2");
    const auto rows = t.db->query(bySort.gridSql(false));
    EXPECT_EQ(rows[0]["Desc"].toText(), "ACME LIGHTS");
    EXPECT_EQ(rows[1]["Desc"].toText(), "GUM STICKS");
}

TEST(QuickEntry, TypedQuantitiesBecomeExactlyThoseLinesInDescriptionOrder)
{
    QuickData t;
    orders::OrderEntry entry(*t.db, t.folder.path(), kToday);
    const auto order = entry.startNew(1, false).orderNumber;
    QuickEntryGrid grid(*t.db, QuickChoice::All);
    // A freshly opened grid holds no typed quantity.
    EXPECT_FALSE(grid.hasQuantities());
    QuickData::type(*t.db, 1, 2);
    QuickData::type(*t.db, 3, 0);
    QuickData::type(*t.db, 2, -5);  // a credit reaches the line unchanged
    QuickData::type(*t.db, 4, 7);
    t.db->exec("DELETE FROM Inventory WHERE Item_Number = 4");  // deleted meanwhile: skipped
    t.boxes.answer(platform::Answer::No);                       // the credit is not returned to stock
    EXPECT_TRUE(grid.hasQuantities());

    // Two lines result: item 3 had zero, and item 4 was deleted after its quantity was typed; ACME
    // (2) comes before ZEBRA (1) by description, not by the order the quantities were typed.
    EXPECT_EQ(grid.process(entry, {}), 2);
    const auto lines = t.db->query(
        "SELECT Item_Number, Quantity_Shipped FROM Order_Detail WHERE Order_Number = ? ORDER BY Line_Number", {order});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["Item_Number"].toInt32(), 2);
    EXPECT_DOUBLE_EQ(lines[0]["Quantity_Shipped"].toDouble(), -5);
    EXPECT_EQ(lines[1]["Item_Number"].toInt32(), 1);
    EXPECT_DOUBLE_EQ(lines[1]["Quantity_Shipped"].toDouble(), 2);
}

TEST(QuickEntry, TwoWorkstationsGridsDoNotSeeEachOthersQuantities)
{
    QuickData t;
    // A second connection to the same file acts as another workstation.
    platform::Database other(t.path);
    QuickEntryGrid mine(*t.db, QuickChoice::All);
    QuickData::type(*t.db, 1, 3);
    // Opening a grid on another workstation wipes nothing here.
    QuickEntryGrid theirs(other, QuickChoice::FullPrice);
    // FullPrice lists only the two "P" items, and opening it neither clears nor shares the first
    // connection's quantity for item 1.
    EXPECT_EQ(theirs.rowCount(), 2);
    EXPECT_FALSE(theirs.hasQuantities());
    EXPECT_TRUE(mine.hasQuantities());
    EXPECT_EQ(mine.rowCount(), 4);
    EXPECT_EQ(t.db->scalar("SELECT Qty FROM Inventory_Tmp WHERE Item_Number = 1").toDouble(), 3);
}

}  // namespace
