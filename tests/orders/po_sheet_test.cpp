// A supplier's purchase-order workbook: its item rows, the check against
// the item master, the items added for rows found nowhere, and the item of
// each row.

#include "common/error_number.h"
#include "order_fixture.h"
#include "orders/order_entry.h"
#include "orders/po_sheet.h"
#include "platform/error.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace ordertests;
using orders::PoRow;

// The workbook's folder comes from WS_ORDER_DATA, fixed when the tests are built.
const std::filesystem::path kWorkbook = std::filesystem::path(WS_ORDER_DATA) / "po1234.xls";

class PoData : public OrderData {
public:
    PoData()
    {
        // Item 100 is known by vendor item AB-1, item 200 only by cross reference XR'9 for vendor
        // 1, and item 300 only by its UPC. The doubled quote in the SQL stores a single
        // apostrophe.
        addItem(100, "AB-1");
        addItem(200, "");
        db->exec("INSERT INTO Inventory_Xref (Item_Number, Vendor, Vendor_Item) VALUES (200, 1, 'XR''9')");
        addItem(300, "");
        db->exec("INSERT INTO Inventory_UPC (Item_Number, UPC_Number) VALUES (300, 11111111111)");
        // The sheet is read only after these rows exist, once per fixture.
        rows = orders::readPoSheet(kWorkbook);
    }
    void addItem(int number, const char* vendorItem)
    {
        platform::insertRow(*db, "Inventory", {{"Item_Number", number}, {"Vendor_ItemNumberAlpha", vendorItem}});
    }
    std::vector<PoRow> rows;
};

TEST(PoSheet, ReadsTheSheetNamedAfterTheFileWithoutTotalRows)
{
    PoData t;
    // Five item rows remain once total rows are left out.
    ASSERT_EQ(t.rows.size(), 5u);
    EXPECT_EQ(t.rows[0].vendorItem, "AB-1");
    EXPECT_EQ(t.rows[0].pack, "12");
    EXPECT_EQ(t.rows[0].upc, "");
    EXPECT_EQ(t.rows[1].vendorItem, "XR'9");
    EXPECT_EQ(t.rows[1].upc, "12345678905");
    EXPECT_EQ(orders::poCountMessage(t.rows.size()).text, "Total detail records: 5");
    // A row is a total row when either its description or its vendor item reads as a total, in
    // upper or lower case.
    PoRow total;
    total.description = "ORDER TOTAL";
    EXPECT_TRUE(orders::isTotalRow(total));
    total = PoRow{};
    total.vendorItem = "final total";
    EXPECT_TRUE(orders::isTotalRow(total));
    // The order message names the file without its .xls extension.
    EXPECT_EQ(orders::poOrderMessage(kWorkbook), "TULMER Order # po1234");
}

TEST(PoSheet, AWorkbookThatIsNotXlsOrDamagedIsRefusedPlainly)
{
    PoData t;
    const auto text = t.folder / "po.csv";
    testsupport::writeBytes(text, "AB-1,Cola\r\n");
    const auto damaged = t.folder / "po9.xls";
    testsupport::writeBytes(damaged, "this is no workbook");
    // A CSV file and an .xls holding plain text are refused alike, while a file that does not
    // exist gives 53.
    for (const auto& file : {text, damaged})
        EXPECT_EQ(testsupport::errorNumber([&] { orders::readPoSheet(file); }),
                  platform::err::WrongSpreadsheetVersion)
            << file;
    EXPECT_EQ(testsupport::errorNumber([&] { orders::readPoSheet(t.folder / "gone.xls"); }), 53);
}

TEST(PoSheet, VerifyListsRowsWhoseUpcOrVendorItemIsNotFound)
{
    PoData t;
    const auto v = orders::verifyPoRows(*t.db, t.rows);
    // AB-1, with a known vendor item and no UPC, is the only row left out. Each listed line is
    // marks, vendor item, description and UPC joined by " | " and ended with CR LF.
    EXPECT_EQ(v.count, 4);
    EXPECT_EQ(v.text, "**  | XR'9 | Known By Xref | 12345678905\r\n"
                      "B** | NEW-1 | " + std::string(40, 'N') + " | \r\n"
                      "*** | " + std::string(25, 'V') + " | New With Upc | 99999999999\r\n"
                      " ** | UPC-ONLY | Upc Known Vendor Not | 11111111111\r\n");
}

TEST(PoSheet, AddTakesTheFreeNumbersFromTheStartAndCutsLongTexts)
{
    PoData t;
    std::vector<std::string> told;
    // A start item that is not a number is refused before anything is added or told.
    const auto refused = orders::addPoItems(*t.db, t.rows, "12x", [&](const auto& m) { told.push_back(m.text); });
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->text, "Non-numeric entry: Start Item");
    EXPECT_EQ(refused.refusal->title, "Invalid Data");

    // Items 100 and 101 exist: the first new item is 102, the next 103.
    t.addItem(101, "");
    // NEW-1 and the row of 25 V's are new, so two items are added, each reported through the
    // callback.
    const auto r = orders::addPoItems(*t.db, t.rows, "100", [&](const auto& m) { told.push_back(m.text); });
    EXPECT_FALSE(r.refusal);
    EXPECT_EQ(r.added, 2);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], "Added 102 " + std::string(40, 'N'));
    const auto first = *t.db->queryFirst("SELECT * FROM Inventory WHERE Item_Number = 102");
    // The description is cut to 30 characters in the item, but the message told shows all 40.
    EXPECT_EQ(first["Description"].toText(), std::string(30, 'N'));
    EXPECT_DOUBLE_EQ(first["Price1"].toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(first["BaseCost"].toDouble(), 8.0);
    EXPECT_EQ(first["Pack"].toInt32(), 24);
    EXPECT_EQ(first["Primary_Vendor"].toInt32(), 556);
    EXPECT_EQ(first["Price_Class"].toInt32(), 50);
    const auto second = *t.db->queryFirst("SELECT * FROM Inventory WHERE Item_Number = 103");
    // The 25-character vendor item is cut to 20.
    EXPECT_EQ(second["Vendor_ItemNumberAlpha"].toText(), std::string(20, 'V'));
    // NEW-1 has no UPC, so only item 103 gets an Inventory_UPC row, while both new items get a
    // history row.
    EXPECT_EQ(t.db->scalar("SELECT COUNT(*) FROM Inventory_UPC WHERE Item_Number = 102").toInt64(), 0);
    EXPECT_EQ(t.db->scalar("SELECT Item_Number FROM Inventory_UPC WHERE UPC_Number = 99999999999").toInt32(), 103);
    EXPECT_EQ(t.db->scalar("SELECT COUNT(*) FROM Inventory_History WHERE Item_Number IN (102, 103)").toInt64(), 2);
}

TEST(PoSheet, AnItemWhoseUpcRowFailsIsNotAdded)
{
    PoData t;
    t.db->exec("CREATE TRIGGER refuse BEFORE INSERT ON Inventory_UPC BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Only the new row carrying a UPC is passed, so the UPC insert is reached and refused.
    const std::vector<PoRow> newWithUpc{t.rows[3]};
    EXPECT_ANY_THROW(orders::addPoItems(*t.db, newWithUpc, "500", [](const auto&) {}));
    // Neither the item row nor its history row stays: an item's writes are undone together when
    // its UPC row fails.
    EXPECT_EQ(t.db->scalar("SELECT COUNT(*) FROM Inventory WHERE Item_Number >= 500").toInt64(), 0);
    EXPECT_EQ(t.db->scalar("SELECT COUNT(*) FROM Inventory_History WHERE Item_Number >= 500").toInt64(), 0);
}

TEST(PoSheet, EachRowFindsItsItemByUpcVendorItemOrCrossReference)
{
    PoData t;
    // Rows 2 and 3 are the new items and find nothing; row 4 finds 300 by UPC although its vendor
    // item is unknown.
    const std::optional<std::int32_t> expected[] = {100, 200, std::nullopt, std::nullopt, 300};
    for (std::size_t i = 0; i < t.rows.size(); ++i)
        EXPECT_EQ(orders::poItemNumber(*t.db, t.rows[i]), expected[i]) << t.rows[i].vendorItem;
}

TEST(PoSheet, CreatePoAddsTheFoundRowsWithAQuantityAsLinesInSheetOrder)
{
    PoData t;
    t.customer(1);
    orders::OrderEntry entry(*t.db, t.folder.path(), kToday);
    // The order is opened through the session, and createPoLines adds its lines there.
    const auto order = entry.startNew(1, false).orderNumber;

    // Three of five rows have an item; the two new ones are skipped.
    EXPECT_EQ(orders::createPoLines(entry, t.rows, kWorkbook), 3);
    const auto lines = t.db->query(
        "SELECT Item_Number, Quantity_Shipped, Quantity_Ordered, Pack, Cost FROM Order_Detail"
        " WHERE Order_Number = ? ORDER BY Line_Number",
        {order});
    // AB-1 by vendor item, XR'9 by cross reference, UPC-ONLY by UPC; the two
    // new items are not in the catalogue.
    const double expected[][5] = {{100, 5, 5, 12, 1.5}, {200, 2, 3, 6, 2.0}, {300, 1, 1, 1, 0.9}};
    // Columns are item, shipped, ordered, pack and cost; XR'9 ships 2 against 3 ordered.
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t f = 0; f < 5; ++f)
            EXPECT_DOUBLE_EQ(lines[i].values()[f].toDouble(), expected[i][f]) << i << " " << f;
    EXPECT_EQ(t.header(order)["PO_Message"].toText(), "TULMER Order # po1234");

    // A failure on the way leaves the order as it was.
    t.db->exec("CREATE TRIGGER refuse BEFORE UPDATE ON Order_Header BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Every update of Order_Header is now refused, so the second run fails partway through.
    EXPECT_ANY_THROW(orders::createPoLines(entry, t.rows, kWorkbook));
    // None of the second run's lines stay, and the session's lastLine still reads 3.
    EXPECT_EQ(t.db->scalar("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number = ?", {order}).toInt64(), 3);
    EXPECT_EQ(entry.lastLine, 3);
}

}  // namespace
