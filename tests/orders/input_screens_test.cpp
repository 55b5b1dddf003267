// Input screens: the lines of one screen from InputScreens, and the typed
// quantities becoming order lines in line order.

#include "order_fixture.h"
#include "orders/input_screens.h"
#include "orders/order_entry.h"
#include "orders/order_setup.h"

#include <gtest/gtest.h>

namespace {

using namespace ordertests;

class ScreenData : public OrderData {
public:
    ScreenData()
    {
        for (const auto& [number, description] : {std::pair{11, "ZEBRA KINGS"}, std::pair{12, "ACME LIGHTS"},
                                                  std::pair{13, "MIDDLE 100S"}, std::pair{14, "GUM"}})
            platform::insertRow(*db, "Inventory",
                                {{"Item_Number", number}, {"Description", description}, {"Price1", 2.0}});
        customer(1);
        // Screen 3: line 0 ZEBRA, 1 ACME, 2 an unknown item, 17 MIDDLE, 39 GUM.
        for (const auto& [line, item] : {std::pair{0, 11}, std::pair{1, 12}, std::pair{2, 99}, std::pair{17, 13},
                                         std::pair{39, 14}})
            db->exec("UPDATE InputScreens SET Item_Number = ? WHERE Screen_Number = 3 AND Line_Number = ?",
                     {item, line});
        db->exec("UPDATE InputScreens SET Item_Number = 12 WHERE Screen_Number = 4 AND Line_Number = 0");
    }
};

TEST(InputScreens, LinesOfOneScreenHideItemsNotInTheCatalogue)
{
    ScreenData t;
    const auto lines = orders::inputScreenLines(orders::readInputScreens(*t.db), 3);
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_EQ(lines[0].description, "ZEBRA KINGS");
    EXPECT_TRUE(lines[0].shown);
    EXPECT_EQ(lines[17].description, "MIDDLE 100S");
    EXPECT_FALSE(lines[2].shown);  // item 99 is not in the catalogue
    EXPECT_FALSE(lines[5].shown);  // item 0
    EXPECT_EQ(lines[39].itemNumber.toInt32(), 14);
    EXPECT_EQ(orders::inputScreenLines(orders::readInputScreens(*t.db), 4)[0].description, "ACME LIGHTS");
}

TEST(InputScreens, NonZeroQuantitiesBecomeLinesInLineOrderRounded)
{
    ScreenData t;
    orders::OrderEntry entry(*t.db, t.folder.path(), kToday);
    const auto order = entry.startNew(1, false).orderNumber;
    auto lines = orders::inputScreenLines(orders::readInputScreens(*t.db), 3);
    std::vector<std::string> qty(40, "0");
    qty[39] = "-3";     // a credit reaches the line unchanged
    qty[0] = "2";
    qty[1] = "0";       // zero: skipped
    qty[2] = "5";       // hidden line: never used
    qty[17] = "1.256";  // rounded to 1.26
    qty[20] = "abc";    // not a number: ignored
    t.boxes.answer(platform::Answer::No);  // the credit is not returned to stock

    EXPECT_EQ(orders::addInputScreenLines(entry, lines, qty, {}), 3);
    EXPECT_EQ(qty[17], "1.26");
    const auto rows = t.db->query(
        "SELECT Item_Number, Quantity_Shipped FROM Order_Detail WHERE Order_Number = ? ORDER BY Line_Number", {order});
    const std::pair<int, double> expected[] = {{11, 2}, {13, 1.26}, {14, -3}};
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]["Item_Number"].toInt32(), expected[i].first) << i;
        EXPECT_DOUBLE_EQ(rows[i]["Quantity_Shipped"].toDouble(), expected[i].second) << i;
    }

    // An item that left the catalogue after the screen was opened is skipped.
    t.db->exec("DELETE FROM Inventory WHERE Item_Number = 11");
    std::vector<std::string> again(40, "");
    again[0] = "4";
    again[17] = "1";
    EXPECT_EQ(orders::addInputScreenLines(entry, lines, again, {}), 1);
}

TEST(InputScreens, EditorTitleIsEmptyWithoutADescription)
{
    ScreenData t;
    t.db->exec("UPDATE InputScreenDesc SET Description = 'Weekly cigarettes' WHERE Screen_Number = 2");
    t.db->exec("DELETE FROM InputScreenDesc WHERE Screen_Number = 5");
    EXPECT_EQ(orders::inputScreenTitle(*t.db, 2), "Weekly cigarettes");
    EXPECT_EQ(orders::inputScreenTitle(*t.db, 5), "");
    EXPECT_EQ(t.db->query(orders::inputScreenEditSql(), {3}).size(), 40u);
}

}  // namespace
