// The demo folder prices as a newcomer expects to see: other price levels
// and adjustments, a taxed line, a quantity break and a limited special.

#include "items/sku_catalogue.h"
#include "orders/add_line.h"
#include "orders/item_entry.h"
#include "orders/order_entry.h"
#include "platform/files.h"
#include "shell/demo_data.h"

#include "order_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace ordertests;

TEST(DemoData, PricesByLevelsAdjustmentsBreaksAndSpecialsAndTaxesByCode)
{
    testsupport::TempFolder folder;
    // The demo build writes the order database and the catalogue file skus.db into this folder,
    // both dated kToday; every case below reads what it wrote.
    shell::buildDemoDataFolder(folder / "demo", kToday);
    platform::ScriptedMessages boxes;
    platform::Database db(folder / "demo" / "wsdist.db");
    orders::OrderEntry entry(db, folder / "demo", kToday);

    // Each case is one priced line: the customer and item from the demo data, the quantity
    // ordered, and the unit price and line tax the stored Order_Detail row must hold, with `what`
    // printed when a check fails.
    struct Case {
        const char* what;
        std::int32_t customer;
        std::int32_t item;
        double quantity;
        double price;
        double tax;
    };
    // clang-format off
    const Case cases[] = {
        {"first price, cigarettes untaxed", 1001, 10101, 1, 68.99, 0},
        {"second price level", 1002, 10101, 1, 69.24, 0},
        {"two per cent off", 1003, 10101, 1, 67.61, 0},
        {"second level and a quarter more, taxed at 8 %", 1006, 50501, 1, 12.49, 1.00},
        {"a quantity break of 10 % on 24", 1002, 50501, 24, 10.79, 0},
        {"the limited special, taxed at 7 %", 1005, 60601, 2, 25.99, 3.64},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A new order is started for every case, so each line is priced against that customer
        // alone; readCustomerSets is called after startNew, in that order, before any line is
        // added.
        entry.startNew(c.customer, false);
        entry.readCustomerSets();
        // The row is dereferenced without a check, so each item number in the table must exist in
        // the demo Inventory.
        const platform::Row item = *db.queryFirst("SELECT * FROM Inventory WHERE Item_Number = ?", {c.item});
        // The promotion chooser always answers nullopt, so no open promotion is picked and only
        // the pricing rules shape the line; addNewItem gives an optional line number, empty when
        // no line was added.
        const auto line = orders::addNewItem(entry, item, c.quantity, "",
                                             [](const orders::OpenPromoList&) { return std::nullopt; });
        ASSERT_TRUE(line) << c.what;
        const platform::Row stored = *db.queryFirst(
            "SELECT Price, Sales_Tax FROM Order_Detail WHERE Order_Number = ? AND Line_Number = ?",
            {entry.currentOrder, *line});
        // A tolerance of 0.006 admits only rounding below a cent: for the 7 % special, 2 × 25.99 =
        // 51.98 and 51.98 × 0.07 = 3.6386, stored as 3.64; for the 8 % line, 12.49 × 0.08 =
        // 0.9992, stored as 1.00.
        EXPECT_NEAR(stored["Price"].toDouble(), c.price, 0.006) << c.what;
        EXPECT_NEAR(stored["Sales_Tax"].toDouble(), c.tax, 0.006) << c.what;
    }
    // After the two units sold to customer 1005, the special's Units_Limit must read 48.
    EXPECT_EQ(db.scalar("SELECT Units_Limit FROM Inventory_Specials WHERE Item_Number = 60601").toDouble(), 48.0)
        << "the special's units are taken";
    EXPECT_TRUE(platform::fileExists(folder / "demo" / "skus.db"));
}

// A product of the demo catalogue, added by its scanned UPC (stored in the
// catalogue's ten-digit form), is sold by that same scan in a new order.
TEST(DemoData, AProductAddedFromTheCatalogueIsSoldByItsFullUpc)
{
    testsupport::TempFolder folder;
    shell::buildDemoDataFolder(folder / "demo", kToday);
    platform::ScriptedMessages boxes;
    platform::Database db(folder / "demo" / "wsdist.db");
    items::SkuCatalogue catalogue(folder / "demo" / "skus.db");

    // The twelve-digit scan "012800101061" without its leading 0 and its last digit is the
    // ten-digit 1280010106 that the Inventory row is expected to hold below.
    const items::UpcEntry scanned = items::readUpcEntry("012800101061");
    const items::ScanResult found = items::scanUpc(db, catalogue, scanned);
    ASSERT_TRUE(found.sku);
    // The scan's UPC and what the catalogue found are taken as they are, with a price text of
    // "25.50" and two empty fields.
    items::SingleAddInput in{scanned.upc, found.sku, found.description, found.itemsPerUnit, "25.50", "", ""};
    const auto added = items::addSingleItem(db, 0, in);
    ASSERT_TRUE(added.number);
    ASSERT_EQ(db.scalar("SELECT Upc_Number FROM Inventory WHERE Item_Number = ?", {*added.number}).toDouble(),
              1280010106.0);

    orders::OrderEntry entry(db, folder / "demo", kToday);
    entry.startNew(1001, false);
    entry.readCustomerSets();
    // The third argument false leaves alternate numbers in use, and the full twelve-digit scan is
    // typed, not the stored ten-digit form.
    const orders::ItemSearch sold = orders::searchItemEntry(db, "012800101061", false);
    // When the search refuses, its message text is printed with the failure.
    ASSERT_TRUE(sold.item) << (sold.refusal ? sold.refusal->text : "");
    EXPECT_EQ((*sold.item)["Description"].toText(), "VORNAK BLUE KING BOX");
    const auto line = orders::addNewItem(entry, *sold.item, 2, "",
                                         [](const orders::OpenPromoList&) { return std::nullopt; });
    ASSERT_TRUE(line);
    const platform::Row stored = *db.queryFirst(
        "SELECT Item_Number, Quantity_Ordered FROM Order_Detail WHERE Order_Number = ? AND Line_Number = ?",
        {entry.currentOrder, *line});
    EXPECT_EQ(stored["Item_Number"].toInt32(), *added.number);
    EXPECT_EQ(stored["Quantity_Ordered"].toDouble(), 2.0);
}

}  // namespace
