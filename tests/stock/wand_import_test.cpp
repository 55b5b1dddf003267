// The wand import: the count file read whole and checked before anything is
// written, counts set as on-hand quantities, unknown codes kept in Temp with
// their location, and those codes added to the item master.

#include "adjustments_fixture.h"

#include "common/error_number.h"
#include "common/scanned_upcs.h"
#include "platform/error.h"
#include "stock/wand_import.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace stocktests;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One Temp row as read back; equality and the stream operator let gmock compare rows and print
// them when an expectation fails.
struct TempRow {
    std::int64_t item;
    double upc;
    std::string location;
    double qty;
    bool operator==(const TempRow&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TempRow& r)
{
    return os << r.item << "/" << r.upc << "/" << r.location << "/" << r.qty;
}

// Three items with 50 on hand each; only item 102 has a UPC, which the thirteen-character code in
// the count files matches.
class WandTest : public ::testing::Test {
protected:
    WandTest()
    {
        data.stockItem({101, "Cola", 1, 50});
        data.stockItem({102, "Gum", 2, 50, 0, 12345678901.0});
        data.stockItem({103, "Mints", 3, 50});
    }
    // The import reads this fixed file name from the data folder.
    void countFile(const std::string& text) { testsupport::writeBytes(data.folder / "ICOUNT.DAT", text); }
    stock::WandResult import() { return stock::importWandCount(*data.db, data.folder.path()); }
    std::vector<TempRow> temp()
    {
        std::vector<TempRow> rows;
        // Ordering by rowid keeps Temp rows in the order the import wrote them.
        for (const auto& r : data.db->query("SELECT Item_Number, UPC_Number, Location, Qty FROM Temp ORDER BY rowid"))
            rows.push_back({r.at(0).toInt64(), r.at(1).toDouble(), r.at(2).textOr(), r.at(3).toDouble()});
        return rows;
    }
    std::vector<double> onHands()
    {
        return {data.onHand(101), data.onHand(102), data.onHand(103)};
    }

    AdjustmentData data;
};

TEST_F(WandTest, CountsReplaceOnHandAndUnknownCodesAreKeptWithTheirLocation)
{
    // The third value of the first line is the location for the unknown codes that follow, until a
    // New Location line sets another; that line also carries a code and a quantity of its own.
    countFile("\"W1\",\"2026-12-14\",\"Aisle 1\"\r\n"
              "101,7\r\n"
              "\"0012345678901\", 3\r\n"  // 13 characters: a UPC
              "101,9\r\n"                 // counted twice: the last count
              "555,4\r\n"
              "\"New Location\",\"Back room\",\"9999999999\",2\r\n"
              "555,1\r\n"
              "000000000,8\r\n"            // 9 characters: item number 0, no item
              "\"End of Data\"\r\n"
              "103,1\r\n");               // after the end: ignored
    const stock::WandResult r = import();
    // Each line that sets an item counts, so item 101's two lines and item 102's one make 3; the
    // four unknown lines become the four Temp rows.
    EXPECT_EQ(r.set, 3);
    EXPECT_EQ(r.notFound, 4);
    EXPECT_EQ(onHands(), (std::vector<double>{9, 3, 50}));
    EXPECT_THAT(temp(), ElementsAre(TempRow{555, 0, "Aisle 1", 4}, TempRow{0, 9999999999.0, "Back room", 2},
                                    TempRow{555, 0, "Back room", 1}, TempRow{0, 0, "Back room", 8}));
    // Rows stay from one import to the next.
    countFile("a,b,c\nEnd of Data\n");
    EXPECT_EQ(import().set, 0);
    EXPECT_EQ(temp().size(), 4u);
    EXPECT_EQ(onHands(), (std::vector<double>{9, 3, 50}));
}

TEST_F(WandTest, AMalformedOrShortFileIsRefusedWithItsLineAndChangesNothing)
{
    struct {
        const char* name;
        const char* text;
        int number;
        const char* says;
    } cases[] = {
        {"QuantityNoNumber", "a,b,c\n101,7\n555,1\n556,x7\nEnd of Data\n", 13,
         "line 4: the quantity \"x7\" is not a number"},
        {"ItemNoNumber", "a,b,c\n101,7\nAB12,1\nEnd of Data\n", 13, "line 3: the item number \"AB12\""},
        // Short codes far beyond an item number, or below it, are refused
        // before they are taken as whole numbers.
        {"ItemBeyondRange", "a,b,c\n101,7\n07.05E26,1\nEnd of Data\n", 13,
         "line 3: the item number \"07.05E26\" is not a whole number"},
        {"ItemBelowRange", "a,b,c\n101,7\n-9E99,1\nEnd of Data\n", 13,
         "line 3: the item number \"-9E99\" is not a whole number"},
        {"ItemNotWhole", "a,b,c\n101,7\n12.5,1\nEnd of Data\n", 13, "\"12.5\" is not a whole number"},
        {"UpcNoNumber", "a,b,c\n101,7\n12345-67890,1\nEnd of Data\n", 13, "the UPC number \"12345-67890\""},
        {"OpenQuote", "a,b,c\n101,7\n\"555,1\nEnd of Data\n", 13, "line 3: a quoted value has no closing quote"},
        {"NoEndOfData", "a,b,c\n101,7\n555,1\n", 62, "the count ends before \"End of Data\""},
        {"CodeWithoutQuantity", "a,b,c\n101,7\n555\n", 62, "ends before"},
        {"Empty", "", 62, "ends before"},
    };
    // The whole file is checked before any write, so each refusal, even one on its last line,
    // leaves every on-hand figure at 50 and Temp empty.
    for (const auto& c : cases) {
        countFile(c.text);
        try {
            import();
            // The import must throw for every case; reaching this line means the file was
            // accepted.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), c.number) << c.name;
            EXPECT_THAT(e.description(), HasSubstr(c.says)) << c.name;
            EXPECT_THAT(e.description(), HasSubstr("Nothing was changed.")) << c.name;
        }
        EXPECT_EQ(onHands(), (std::vector<double>{50, 50, 50})) << c.name;
        EXPECT_TRUE(temp().empty()) << c.name;
    }
}

// A wand count of a product the catalogue added under its ten-digit form
// sets that item's stock by the full UPC scanned; an item holding the code as
// it is comes first, and a code only alike is kept in Temp.
TEST(WandCount, AScannedUpcCountsTheItemHoldingItsCodeAsScannedFirstThenItsTenDigitForm)
{
    AdjustmentData data;
    testsupport::addScannedUpcItems(*data.db);
    for (const auto& c : testsupport::kScannedUpcCases) {
        SCOPED_TRACE(c.scanned);
        // Each scanned code is tried on a fresh start: all stock at 0 and Temp empty.
        data.db->exec("UPDATE Inventory SET Inventory_Onhand = 0");
        data.db->exec("DELETE FROM Temp");
        const auto r = stock::applyWandCount(*data.db, stock::parseWandCount("a,b,c\n\"" + std::string(c.scanned) +
                                                                             "\",5\nEnd of Data\n"));
        // Parsing and applying are called directly, on a file with one quoted code counted as 5.
        EXPECT_EQ(r.set, c.item ? 1 : 0);
        const auto counted = data.db->query("SELECT Item_Number FROM Inventory WHERE Inventory_Onhand = 5");
        ASSERT_EQ(counted.size(), c.item ? 1u : 0u);
        if (c.item) {
            EXPECT_EQ(counted[0].at(0).toInt32(), *c.item);
        }
        // A code that matches no item goes into Temp instead of any on-hand figure.
        EXPECT_EQ(data.db->scalar("SELECT COUNT(*) FROM Temp").toInt64(), c.item ? 0 : 1);
    }
}

TEST_F(WandTest, AMissingFileIsReportedAsNotFound)
{
    // Without the count file the import stops and reports the file as not found.
    EXPECT_EQ(testsupport::errorNumber([&] { import(); }), platform::err::FileNotFound);
}

TEST_F(WandTest, AFailureWhileSettingTheCountsLeavesEveryQuantityAsItWas)
{
    countFile("a,b,c\n101,7\n555,1\n103,2\nEnd of Data\n");
    // Items 101 and 555 are handled before the update of 103 fails, so on hand staying at 50 and
    // Temp staying empty show the counts and the Temp rows are undone together.
    data.failOn("BEFORE UPDATE ON Inventory", "OLD.Item_Number = 103");
    EXPECT_THROW(import(), platform::Error);
    EXPECT_EQ(onHands(), (std::vector<double>{50, 50, 50}));
    EXPECT_TRUE(temp().empty());
}

TEST_F(WandTest, UnknownCodesAddedToTheItemMasterLeaveTempAndARefusalAddsNone)
{
    // Items 555, 556 and 557 are unknown and go into Temp in that order; 101 is set to 1.
    countFile("a,b,c\n555,4\n556,2\n557,1\n101,1\nEnd of Data\n");
    import();
    const auto rowids = [&] {
        std::vector<std::int64_t> ids;
        for (const auto& r : data.db->query("SELECT rowid FROM Temp ORDER BY rowid"))
            ids.push_back(r.at(0).toInt64());
        return ids;
    }();
    ASSERT_EQ(rowids.size(), 3u);
    // The rowids are given out of order; each chosen row becomes an item whose on hand is its
    // counted quantity, with a history row.
    stock::addWandItems(*data.db, {rowids[2], rowids[0]});
    EXPECT_EQ(data.onHand(555), 4);
    EXPECT_EQ(data.onHand(557), 1);
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM Inventory_History WHERE Item_Number IN (555, 557)"), 2);
    // Only item 556 stays in Temp, with the location taken from the header's third value.
    EXPECT_THAT(temp(), ElementsAre(TempRow{556, 0, "c", 2}));

    // An item already there refuses the whole addition.
    data.add("Temp", {{"Item_Number", 101}, {"Qty", 3}});
    const auto again = data.db->query("SELECT rowid FROM Temp ORDER BY rowid");
    // One of the chosen rows names item 101, which already exists, so neither row is added.
    EXPECT_THROW(stock::addWandItems(*data.db, {again[0].at(0).toInt64(), again[1].at(0).toInt64()}),
                 platform::Error);
    EXPECT_EQ(temp().size(), 2u);
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM Inventory WHERE Item_Number = 556"), 0);
}

}  // namespace
