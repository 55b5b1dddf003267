/*
 * Checks vyntemp, which adds the zeroed history and pricing rows for the items and customers in
 * the database and returns how many of each it added. With two items and one customer it adds two
 * item history rows, twelve sales history rows for categories 1 to 12, and 99 pricing rows at
 * level 1. A second run adds only the rows that are missing, and a failure part-way leaves none of
 * the run's rows behind.
 */
#include "import/engine/fix_up.h"

#include "import_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace importengine;
using namespace importtest;

class FixUp : public ImportFixture, public ::testing::Test {};

TEST_F(FixUp, AddsTheZeroedRows_AndASecondRunAddsNothingAndKeepsWhatIsThere)
{
    item(1);
    item(2);
    customer(10);
    const FixUpCounts first = vyntemp(*db);
    EXPECT_EQ(first.itemHistory, 2);
    EXPECT_EQ(first.salesHistory, 12);
    EXPECT_EQ(first.pricing, 99);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Cust_Pricing WHERE C_Number = 10 AND Price_Level = 1 AND "
                         "Retail_Level = 1 AND Price_Adjustment = 0 AND Price_Class BETWEEN 1 AND 99")
                  .toInt64(),
              99);
    EXPECT_EQ(db->scalar("SELECT MIN(Sales_Category) || '-' || MAX(Sales_Category) FROM Cust_Sales_History")
                  .toText(),
              "1-12");

    // Appending the full set again would break the keys half-way: only the
    // missing rows are added, and a row already changed stays.
    db->exec("UPDATE Cust_Pricing SET Price_Level = 3 WHERE Price_Class = 5");
    // With item 2's history gone, exactly one row is missing, so the second run adds that one and
    // nothing else, and the price level set to 3 stays.
    db->exec("DELETE FROM Inventory_History WHERE Item_Number = 2");
    const FixUpCounts second = vyntemp(*db);
    EXPECT_EQ(second.itemHistory, 1);
    EXPECT_EQ(second.salesHistory, 0);
    EXPECT_EQ(second.pricing, 0);
    EXPECT_EQ(db->scalar("SELECT Price_Level FROM Cust_Pricing WHERE Price_Class = 5").toInt64(), 3);
    EXPECT_EQ(count("Inventory_History"), 2);
}

TEST_F(FixUp, AFailureHalfWayAddsNothing)
{
    item(1);
    customer(10);
    // The trigger aborts at price class 50, after earlier rows of the same run have gone in; all
    // three tables staying empty shows those rows are undone as well.
    db->exec("CREATE TRIGGER fail_half_way BEFORE INSERT ON Cust_Pricing WHEN NEW.Price_Class = 50 "
             "BEGIN SELECT RAISE(ABORT, 'disk gone'); END");
    EXPECT_ANY_THROW(vyntemp(*db));
    EXPECT_EQ(count("Inventory_History"), 0);
    EXPECT_EQ(count("Cust_Sales_History"), 0);
    EXPECT_EQ(count("Cust_Pricing"), 0);
}

}  // namespace
