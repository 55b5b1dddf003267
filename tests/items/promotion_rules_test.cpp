/*
 * Tests the promotion rules of items: what applying a promotion entry does to an item's
 * Inventory_Promotion row and Inventory_Components rows, the checks on an entry, the mapping
 * between codes and entry indexes, and the adding and deleting of components. The fixture seeds
 * item 3 with promotion code 3, a "Mixed box" promotion row and two components, items 1 and 2,
 * each of quantity 2.0. Two tests make a write fail part way with an SQLite trigger that raises
 * ABORT. They then expect every table unchanged, so the whole change must run as one unit.
 */
#include "item_fixture.h"

#include "items/components.h"
#include "items/open_stock_promotions.h"
#include "items/promotions.h"

#include <gtest/gtest.h>

namespace itemtests {
namespace {

using items::PromotionEntry;

class PromotionRules : public ::testing::Test {
protected:
    // Runs before each test. The table-driven test runs fill again after emptying the tables, so
    // that each case starts from this same state.
    void SetUp() override { fill(); }
    void fill()
    {
        data.addItem(1, {{"Description", Value("Cola")}});
        data.addItem(2, {{"Description", Value("Gum")}});
        // Cig_Promo_Code 3 is the starting code of item 3, so the cases below read as changes from
        // code 3.
        data.addItem(3, {{"Description", Value("Shipper")}, {"Cig_Promo_Code", Value(3)}});
        data.add("Inventory_Promotion", {{"Item_Number", Value(3)}, {"Promotion", Value("Mixed box")},
                                         {"MSA_Promotion_Code", Value("0000000000")}});
        // Items 1 and 2 become the two components of item 3, each of quantity 2.0. The component
        // test later expects component 1 to still read "1:2.0".
        for (int part : {1, 2})
            data.add("Inventory_Components",
                     {{"Item_Number", Value(3)}, {"Component_Number", Value(part)}, {"Quantity", Value(2.0)}});
    }
    // Returns the item's Promotion text, or "(none)" when the item has no promotion row. The "3 to
    // 0" case expects that marker.
    std::string promotion(int item)
    {
        return data.db->scalar("SELECT Promotion FROM Inventory_Promotion WHERE Item_Number = ?", {Value(item)})
            .textOr("(none)");
    }

    ItemData data;
};

TEST_F(PromotionRules, EachCodeKeepsItsPromotionRowAndComponentRows)
{
    // One applyPromotion call on one item, with the promotion text and the component count
    // expected afterwards.
    struct Case {
        const char* name;
        int item;
        // Per the calls below, the entry holds the code, the description, the manufacturer (MSA)
        // promotion code and the MSA component flag, in that order.
        PromotionEntry entry;
        std::string promotion;  // afterwards
        int components;         // afterwards
    };
    // clang-format off
    const Case cases[] = {
        {"3 to 2 drops the components, keeps the row", 3, {2, "Twin", "0000000000", false}, "Mixed box", 0},
        {"3 stays 3", 3, {3, "Twin", "0000000000", true}, "Mixed box", 2},
        {"3 to 0 drops both", 3, {0, "", "", false}, "(none)", 0},
        {"0 to 2 adds the row, trimmed", 1, {2, "  Twin pack ", " 0000000001 ", true}, "Twin pack", 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Empties the item tables so that the next fill does not meet the rows of the case before.
        data.db->execScript("DELETE FROM Inventory; DELETE FROM Inventory_History; DELETE FROM Inventory_Promotion;"
                            "DELETE FROM Inventory_Components;");
        fill();
        // From the cases: a move to code 2 keeps the promotion row but drops the components. Code
        // 3 kept as 3 keeps both. Code 0 drops both. A first code 2 on a plain item adds a row
        // with its description trimmed.
        items::applyPromotion(*data.db, c.item, c.entry);
        EXPECT_EQ(promotion(c.item), c.promotion) << c.name;
        EXPECT_EQ(data.count("Inventory_Components", c.item), c.components) << c.name;
    }
    // Applies the padded entry to item 1 once more to read the two columns the table does not
    // check. The MSA code must come back trimmed to "0000000001" and the component flag must come
    // back true.
    items::applyPromotion(*data.db, 1, {2, "  Twin pack ", " 0000000001 ", true});
    EXPECT_EQ(data.db->scalar("SELECT MSA_Promotion_Code FROM Inventory_Promotion WHERE Item_Number = 1").toText(),
              "0000000001");
    EXPECT_TRUE(data.db->scalar("SELECT MSA_Component FROM Inventory_Promotion WHERE Item_Number = 1").toBool());
}

TEST_F(PromotionRules, ACodeChangeThatFailsHalfwayChangesNothing)
{
    // The trigger refuses every delete of a component row, so a move from code 3 to code 0 fails
    // at the component step.
    data.db->execScript("CREATE TRIGGER KeepParts BEFORE DELETE ON Inventory_Components BEGIN "
                        "SELECT RAISE(ABORT, 'refused'); END;");
    // The promotion row and both components must still be there afterwards. So the row's removal
    // is undone together with the failed component delete.
    EXPECT_THROW(items::applyPromotion(*data.db, 3, {0, "", "", false}), platform::Error);
    EXPECT_EQ(promotion(3), "Mixed box");
    EXPECT_EQ(data.count("Inventory_Components", 3), 2);
}

TEST(PromotionEntries, ChecksAndEntriesFollowTheCode)
{
    // Code 0 needs neither a description nor a code, even when both are empty.
    EXPECT_FALSE(items::promotionProblem({0, "", "", false}));
    // A description of blanks only counts as missing. The refusal points at the description box.
    const auto noDescription = items::promotionProblem({2, "   ", "0000000000", false});
    ASSERT_TRUE(noDescription);
    EXPECT_EQ(noDescription->message.title, "Invalid Promotion Description");
    EXPECT_TRUE(noDescription->inDescription);
    // Code 3 with a blank manufacturer code is refused even when the MSA component flag is false.
    // Its refusal does not point at the description box.
    const auto noCode = items::promotionProblem({3, "Box", "  ", false});
    ASSERT_TRUE(noCode);
    EXPECT_EQ(noCode->message.title, "Invalid Manufacturer Promotion Code");
    EXPECT_FALSE(noCode->inDescription);

    // Code to entry index: 0 gives 0 and 2 gives 1. Code 3, an unknown code such as 7, empty text,
    // non-numeric text and null all give 2.
    const std::pair<Value, int> entries[] = {{Value(0), 0},  {Value(2), 1}, {Value(3), 2},
                                             {Value(7), 2},  {Value(""), 2}, {Value("x"), 2}, {Value::null(), 2}};
    for (const auto& [code, index] : entries)
        EXPECT_EQ(items::promoEntryIndex(code), index) << code.textOr("Null");
    // The reverse mapping of entry 2 gives code 3. So a round trip keeps 3 but turns 7 into 3.
    EXPECT_EQ(items::promoCodeOfEntry(items::kPromoEntries[2]), 3);
}

TEST_F(PromotionRules, ComponentsAreAddedOnceAndNeverToThemselves)
{
    data.addItem(4);
    // Leaves item 3 with component 1 only. Component 2 then counts as new while component 1 is
    // already listed.
    data.db->exec("DELETE FROM Inventory_Components WHERE Component_Number = 2");

    // Of {1, 2, 3, 4, 2}, 1 is already a component, 3 is the item itself and the second 2 repeats.
    // Only 2 and 4 are added, so the call returns 2.
    EXPECT_EQ(items::addComponents(*data.db, 3, {1, 2, 3, 4, 2}), 2) << "1 is listed, 3 is the item, 2 twice";
    // New components get quantity 1.0 while component 1 keeps its 2.0. So the total is 2 + 1 + 1 =
    // 4.0.
    EXPECT_EQ(data.db->scalar("SELECT GROUP_CONCAT(Component_Number || ':' || Quantity) FROM "
                              "(SELECT * FROM Inventory_Components WHERE Item_Number = 3 ORDER BY Component_Number)")
                  .toText(),
              "1:2.0,2:1.0,4:1.0");
    EXPECT_DOUBLE_EQ(items::componentQuantityTotal(*data.db, 3), 4.0);

    // Deleting 1 and 4 removes two rows and returns 2, leaving component 2 alone.
    EXPECT_EQ(items::deleteComponents(*data.db, 3, {1, 4}), 2);
    EXPECT_EQ(data.count("Inventory_Components", 3), 1);
    // An item with no component rows totals 0.0, not null.
    EXPECT_DOUBLE_EQ(items::componentQuantityTotal(*data.db, 99), 0.0) << "no components at all";
}

TEST_F(PromotionRules, AnAddOfComponentsThatFailsHalfwayAddsNone)
{
    data.addItem(4);
    data.addItem(5);
    // Only component 5 is refused. Component 4 goes first and succeeds, then 5 aborts.
    data.db->execScript("CREATE TRIGGER RefuseFive BEFORE INSERT ON Inventory_Components "
                        "WHEN NEW.Component_Number = 5 BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_THROW(items::addComponents(*data.db, 3, {4, 5}), platform::Error);
    // The count stays at the seeded 2, so the insert of component 4 was rolled back with the
    // failed 5.
    EXPECT_EQ(data.count("Inventory_Components", 3), 2);
}

TEST(OpenStockPromotions, TheAddChecksNumberDescriptionAndDuplicates)
{
    ItemData data;
    // Item 7 already has an open-stock promotion, so "000007" below must be refused as a
    // duplicate.
    data.add("Inventory_OpenPromo", {{"Item_Number", Value(7)}, {"OpenPromotion", Value("Spring")}});
    struct Case {
        const char* number;
        const char* description;
        const char* title;  // "" when added
        // The box the refusal points at. It is ignored for a case that is expected to be added.
        items::OpenPromoRefusal::Box box;
    };
    using Box = items::OpenPromoRefusal::Box;
    // clang-format off
    const Case cases[] = {
        {"", "Summer", "Invalid Number", Box::Number},
        {"12a", "Summer", "Invalid Number", Box::Number},
        {"1.5", "Summer", "Invalid Number", Box::Number},
        {"-3", "Summer", "Invalid Number", Box::Number},
        {"0", "Summer", "Invalid Number", Box::Number},
        {"8", "", "Invalid Description", Box::Description},
        {"000007", "Summer", "Duplicate Number", Box::Number},
        {"8", "   ", "", Box::Number},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto refusal = items::addOpenPromotion(*data.db, c.number, c.description);
        // An empty expected title means the entry is expected to be added with no refusal.
        if (*c.title) {
            ASSERT_TRUE(refusal) << c.number;
            EXPECT_EQ(refusal->message.title, c.title) << c.number;
            EXPECT_EQ(refusal->box, c.box) << c.number;
        } else {
            EXPECT_FALSE(refusal) << c.number;
        }
    }
    // Two rows: the seeded item 7, and item 8, added by the last case after the earlier "8" case
    // was refused for its empty description.
    EXPECT_EQ(data.db->scalar("SELECT COUNT(*) FROM Inventory_OpenPromo").toInt64(), 2);
    const auto added = data.db->queryFirst("SELECT * FROM Inventory_OpenPromo WHERE Item_Number = 8");
    ASSERT_TRUE(added);
    EXPECT_EQ((*added)["OpenPromotion"].toText(), "   ") << "blanks are a description, stored as typed";
    // An added open-stock promotion gets Promo_Category 1.
    EXPECT_EQ((*added)["Promo_Category"].toInt32(), 1);
}

}  // namespace
}  // namespace itemtests
