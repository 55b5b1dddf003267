// Reading MULTICAT files back: a file written by the MULTICAT writer comes
// back as the same customers, items and sales; the record rules of the three
// steps; the delete options ask first, roll back with their step and take
// the items' recorded codes with the items.

#include "multicat/multicat_fixture.h"
#include "multicat/multicat_records.h"

#include "common/failing_flush.h"
#include "common/temp_folder.h"
#include "items/sku_catalogue.h"
#include "msaconv/multicat_conversion.h"
#include "multicat/file_variant.h"
#include "orders/po_sheet.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace {

using namespace mctest;
using platform::Answer;

// Writes each line followed by CR LF. Binary mode keeps the stream from translating them, and the
// default truncation lets a test rewrite the same file between reads. Returns the path it was
// given, so a call can be nested.
std::filesystem::path writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines)
{
    std::ofstream out(file, std::ios::binary);
    for (const auto& l : lines)
        out << l << "\r\n";
    return file;
}

// A progress that fails when a given record key comes up.
class FailingProgress : public platform::RecordingProgress {
public:
    // key_ must equal a logged line exactly. The delete-option tests pass a customer number or a
    // 14-digit SKU code, so the throw lands in the middle of a step that has already asked and
    // started work.
    explicit FailingProgress(std::string key) : key_(std::move(key)) {}
    // Does not pass lines on to the base class, so nothing logged through this progress is
    // recorded.
    void log(std::string_view line) override
    {
        if (line == key_)
            throw std::runtime_error("failing on purpose");
    }

private:
    std::string key_;
};

// Each test gets a fresh fixture. file names the input that writeLines fills, inside the fixture's
// folder.
class ConversionTest : public ::testing::Test {
protected:
    MulticatFixture f;
    std::filesystem::path file = f.folder / "week.qvm";

    // Runs a scalar query on the fixture's database and narrows the result to long, so it compares
    // with plain integer literals.
    long count(const std::string& sql) { return static_cast<long>(f.db->scalar(sql).toInt64()); }
};

// Runs the MULTICAT writer on the fixture database, then reads its output into an empty database
// through the three steps. The order is customers, items, then sales, so the sales find the
// customers and items the first two steps added.
TEST_F(ConversionTest, AFileOfTheWriterComesBackAsTheSameCustomersItemsAndSales)
{
    f.distributor();
    f.item({.number = 101, .upc = 712345678905, .description = "Plain Kings", .onHand = 50});
    f.item({.number = 102, .upc = 712345678912, .description = "Menthol 100s", .onHand = 12});
    f.customer({.number = 7, .name = "Corner Store", .address = "12 Elm St", .coName = "Unit B", .city = "Dayton",
                .zip = "45402-1234", .classOfTrade = "001", .authorized = true});
    f.customer({.number = 8, .name = "Gas & Go", .address = "4 Oak Rd", .city = "Akron", .zip = "44301",
                .classOfTrade = "000", .authorized = false});
    f.sale(7, 101, 10, day(2013, 3, 30));
    f.sale(7, 101, -2, day(2013, 4, 5));
    f.sale(8, 102, 3, day(2013, 4, 2));
    ASSERT_EQ(f.run(multicat::cigarettesFile(), "Cigarettes: MULTICAT"), multicat::RunOutcome::Written);

    // A second folder and a newly created main database are the target; none of the fixture's data
    // is in it.
    testsupport::TempFolder other;
    platform::Database empty(testsupport::createMainDatabase(other));
    f.messages.clear();
    f.messages.answer({Answer::OK, Answer::OK, Answer::No});  // counts, then keep the file
    // The written file is named for the week's last sale day, which is the same day every tracking
    // row below is dated.
    const auto written = f.file("20130405.QVM");
    ASSERT_EQ(msaconv::addCustomers(empty, written, false, f.progress)->added, 2);
    ASSERT_EQ(msaconv::addItems(empty, written, false, other.path(), f.progress)->added, 2);
    const auto sales = msaconv::processSales(empty, written, f.progress);
    EXPECT_EQ(sales.posted, 3);
    // With the last scripted answer No, deleteAsked comes back false.
    EXPECT_FALSE(sales.deleteAsked);

    const auto customers = empty.query(
        "SELECT C_Number, C_Name, C_Address, C_City, C_State, C_Zip, C_ClassOfTrade, C_AuthorizedOnly "
        "FROM Customer ORDER BY C_Number");
    // The zip comes back without its hyphen, and the state comes back as OH, although neither
    // fixture call gave a state.
    ASSERT_EQ(customers.size(), 2u);
    // clang-format off
    const std::vector<std::vector<std::string>> expected{
        {"7", "Corner Store", "12 Elm St", "Dayton", "OH", "454021234", "001", "True"},
        {"8", "Gas & Go", "4 Oak Rd", "Akron", "OH", "44301", "000", "False"}};
    // clang-format on
    for (std::size_t i = 0; i < customers.size(); ++i)
        for (std::size_t c = 0; c < expected[i].size(); ++c)
            EXPECT_EQ(customers[i].at(c).toText(), expected[i][c]) << "customer " << i << " field " << c;
    // Two customers with twelve history rows each gives 2 × 12 = 24. The customer rules test
    // counts the twelve as sales categories 1 to 12.
    EXPECT_EQ(empty.scalar("SELECT COUNT(*) FROM Cust_Sales_History").toInt64(), 24);

    // Items under new numbers, keyed by the SKU code the file carries.
    const auto items = empty.query("SELECT Item_Message, Upc_Number, Description, MSA_Description, Inventory_Onhand "
                                   "FROM Inventory ORDER BY Item_Number");
    ASSERT_EQ(items.size(), 2u);
    // Item_Message holds the SKU code the file carried: here item number 101 padded to 14 digits.
    EXPECT_EQ(items[0].at(0).toText(), "00000000000101");
    EXPECT_EQ(items[0].at(1).toDouble(), 712345678905.0);
    EXPECT_EQ(items[0].at(2).toText(), "Plain Kings");
    EXPECT_EQ(items[0].at(4).toDouble(), 50.0);
    EXPECT_EQ(items[1].at(2).toText(), "Menthol 100s");
    EXPECT_EQ(items[1].at(4).toDouble(), 12.0);

    // The writer sums a customer's week per item and sign, dated by the week's end.
    const auto rows = empty.query(
        "SELECT t.C_Number, i.Upc_Number, t.Quantity_Shipped, t.Invoice_Date FROM Item_Tracking t "
        "JOIN Inventory i ON i.Item_Number = t.Item_Number ORDER BY t.C_Number, t.Quantity_Shipped DESC");
    // Customer 7 gets two rows, not one: the +10 and the −2 of the same item stay apart because
    // the writer sums by sign. Every row carries the week's last day in month/day/year form
    // without leading zeros.
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<std::tuple<long, double, double>> lines{
        {7, 712345678905.0, 10}, {7, 712345678905.0, -2}, {8, 712345678912.0, 3}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].at(0).toInt64(), std::get<0>(lines[i]));
        EXPECT_EQ(rows[i].at(1).toDouble(), std::get<1>(lines[i]));
        EXPECT_EQ(rows[i].at(2).toDouble(), std::get<2>(lines[i]));
        EXPECT_EQ(rows[i].at(3).toText(), "4/5/2013");
    }
    // totalCredits sums only the negative quantities, here the single −2.
    EXPECT_EQ(sales.totalCredits, -2);
}

// Five SID records run against an existing customer 5. Customer 5's name stays Kept. The
// non-numeric number raises the one Invalid Customer Number box. 9 and 10 are added, and the
// repeated 10 is not counted, so added = 2.
TEST_F(ConversionTest, CustomerRecordRules)
{
    f.customer({.number = 5, .name = "Kept"});
    const std::string longName(32, 'N');
    const std::string longStreet(32, 'S');
    writeLines(file, {
        sid("00000005", "Changed", "", "", "", "", "Retail", 'Y'),
        sid("0000000X", "Bad", "", "", "", "", "Retail", 'Y'),
        sid("00000009", longName, longStreet, "Line 2", "Troy", "12345", " retail ", 'y'),
        sid("00000010", "Other", "", "", "", "", "Other", 'N'),
        sid("00000010", "Twice", "", "", "", "", "Other", 'N'),
    });
    const auto added = msaconv::addCustomers(*f.db, file, false, f.progress);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->added, 2);
    EXPECT_EQ(f.messages.texts(), (std::vector<std::string>{"Invalid Customer Number",
                                                           "Customer Processing Complete. New Customers Added= 2"}));
    EXPECT_EQ(f.db->scalar("SELECT C_Name FROM Customer WHERE C_Number = 5").toText(), "Kept");
    const auto nine = *f.db->queryFirst("SELECT C_Name, C_Address, C_ClassOfTrade, C_AuthorizedOnly FROM Customer "
                                        "WHERE C_Number = 9");
    // The name is cut from 32 to 30 characters and the street from 32 to 25. The padded lower-case
    // class " retail " gives "000", and the lower-case 'y' still sets authorized.
    EXPECT_EQ(nine.at(0).toText(), std::string(30, 'N'));
    EXPECT_EQ(nine.at(1).toText(), std::string(25, 'S'));
    EXPECT_EQ(nine.at(2).toText(), "000");
    EXPECT_TRUE(nine.at(3).toBool());
    // The class "Other" gives "001".
    EXPECT_EQ(f.db->scalar("SELECT C_ClassOfTrade FROM Customer WHERE C_Number = 10").toText(), "001");
    // A new customer gets twelve history rows, for sales categories 1 through 12.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Cust_Sales_History WHERE C_Number = 9 AND Sales_Category BETWEEN 1 AND 12"),
              12);
}

// Item 40 carries the 14-digit code 00000000000040, and the first BID record's 12-digit code
// 000000000040 still finds it. Item 41 is not in the file.
TEST_F(ConversionTest, ItemRecordRulesAndStock)
{
    f.item({.number = 40, .upc = 1, .description = "Known", .onHand = 9});
    f.db->exec("UPDATE Inventory SET Item_Message = '00000000000040' WHERE Item_Number = 40");
    f.item({.number = 41, .description = "Not in file", .onHand = 7});
    writeLines(file, {
        bid({"712345678905", "000000000040", "Renamed", "", "000020", 'N', "003231", ' ', "", "00000003.00"}),
        bid({"9", "000000000077", std::string(31, 'D'), "", "000010", 'Y', "003231", ' ', "MP1", "-0000005.00"}),
        bid({"8", "000000000078", "Snus", "Buy one", "000000", 'N', "000000", ' ', "", "00000002.50"}),
    });
    // The total is 3 (item 40) + 0 (the new item whose −5 is stored as 0 on hand) + 2.5 (the snus
    // item) = 5.5. The two new items make added = 2.
    const auto result = msaconv::addItems(*f.db, file, false, f.dataPath, f.progress);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->added, 2);
    EXPECT_EQ(result->onHand, 5.5);
    EXPECT_EQ(f.messages.last().request.text, "Item Processing Complete\r\n\r\nTotal BID Records Added= 2  QTY ONHAND = 5.5");
    const auto known = *f.db->queryFirst("SELECT Description, Inventory_Onhand, Inventory_Quarterly FROM Inventory "
                                         "WHERE Item_Number = 40");
    // A found item keeps its own description ("Renamed" is not taken) but takes the file's
    // on-hand, which is also written to Inventory_Quarterly.
    EXPECT_EQ(known.at(0).toText(), "Known");
    EXPECT_EQ(known.at(1).toDouble(), 3);
    EXPECT_EQ(known.at(2).toDouble(), 3);
    // An item absent from the file has its on-hand set to 0.
    EXPECT_EQ(f.db->scalar("SELECT Inventory_Onhand FROM Inventory WHERE Item_Number = 41").toDouble(), 0);
    const auto promo = *f.db->queryFirst(
        "SELECT i.Item_Number, i.Description, i.MSA_Description, i.Cig_Promo_Code, i.Project_Identifier, "
        "i.Inventory_Onhand, p.Promotion, p.MSA_Promotion_Code, p.MSA_Component, i.Cig_Sticks, i.Size "
        "FROM Inventory i JOIN Inventory_Promotion p ON p.Item_Number = i.Item_Number");
    EXPECT_EQ(promo.at(0).toInt64(), 42);  // above the highest number in use
    // Description is cut to 30 characters while MSA_Description keeps all 31. Cig_Sticks takes 10
    // from the record's "000010" field.
    EXPECT_EQ(promo.at(1).toText(), std::string(30, 'D'));
    EXPECT_EQ(promo.at(2).toText(), std::string(31, 'D'));
    EXPECT_EQ(promo.at(3).toInt64(), 2);
    EXPECT_EQ(promo.at(4).toText(), "QV");
    EXPECT_EQ(promo.at(5).toDouble(), 0);
    EXPECT_EQ(promo.at(6).toText(), " ");
    EXPECT_EQ(promo.at(7).toText(), "MP1");
    EXPECT_TRUE(promo.at(8).toBool());
    EXPECT_EQ(promo.at(9).toInt64(), 10);
    EXPECT_EQ(promo.at(10).toText(), "CTN");
    // The third record becomes item 43, the number after the second record's 42.
    const auto snus = *f.db->queryFirst("SELECT Project_Identifier, Cig_Promo_Code FROM Inventory WHERE Item_Number = 43");
    EXPECT_EQ(snus.at(0).toText(), "OT");
    EXPECT_EQ(snus.at(1).toInt64(), 0);
    // Each new item gets one Inventory_History row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Inventory_History WHERE Item_Number IN (42, 43)"), 2);
}

// Whether the step's connection held its transaction as each box was shown.
class WatchingBoxes : public platform::ScriptedMessages {
public:
    // Holds a reference to the database, which must outlive this object.
    explicit WatchingBoxes(platform::Database& db) : db_(db) {}
    std::vector<bool> inTransaction;

protected:
    // Records db_.inTransaction() before handing the request to the scripted answers, so
    // inTransaction[i] belongs to the i-th box shown.
    Answer present(const platform::MessageRequest& r) override
    {
        inTransaction.push_back(db_.inTransaction());
        return ScriptedMessages::present(r);
    }

private:
    platform::Database& db_;
};

// A blank SKU is no item's code: it never finds an item whose code is
// empty, neither for its stock nor for a sale.
TEST_F(ConversionTest, ABlankSkuFindsNoItem)
{
    f.customer({.number = 7, .name = "Store"});
    f.item({.number = 41, .description = "No code", .onHand = 7});
    // Item 41's code is the empty string, so the three blank-SKU records below must not reach its
    // stock.
    f.db->exec("UPDATE Inventory SET Item_Message = '' WHERE Item_Number = 41");
    // Checks the helper: a BID built with 12 blanks for the SKU holds 14 blanks at offset 17. The
    // records below therefore really carry an all-blank SKU.
    ASSERT_EQ(bid({"9", B(12), "Unnamed", "", "000010", 'N', "003231", ' ', "", "00000003.00"}).substr(17, 14), B(14));
    const char* const unnamed[] = {"Unnamed", "Unnamed too", "Unnamed as well"};
    std::vector<std::string> lines;
    for (const char* description : unnamed)
        lines.push_back(bid({"9", B(12), description, "", "000010", 'N', "003231", ' ', "", "00000003.00"}));
    // One record has a code. The first read adds it, and the second read finds it already there.
    lines.push_back(bid({"8", "000000000088", "Named", "", "000010", 'N', "003231", ' ', "", "00000002.00"}));
    writeLines(file, lines);
    // No item can be found again by a blank SKU: each record is refused and
    // named in the log and in the refused records' file, never made an item,
    // however often the file is read.
    // One box after the commit counts them, before the step's own total.
    for (int read = 0; read < 2; ++read) {
        // A fresh WatchingBoxes and cleared progress lines on each read, so every list checked
        // below holds only that read's entries.
        WatchingBoxes boxes(*f.db);
        f.progress.lines.clear();
        const auto items = msaconv::addItems(*f.db, file, false, f.dataPath, f.progress);
        ASSERT_TRUE(items);
        // added is 1 on the first read (Named) and 0 on the second; refused stays 3 both times.
        EXPECT_EQ(items->added, read == 0 ? 1 : 0);
        EXPECT_EQ(items->refused, 3);
        // Item 41 ends at 0. Its stock comes from no code in the file, and none of the blank
        // records' 3.00 reaches it.
        EXPECT_EQ(f.db->scalar("SELECT Inventory_Onhand FROM Inventory WHERE Item_Number = 41").toDouble(), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Inventory WHERE Description LIKE 'Unnamed%'"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Inventory WHERE Description = 'Named'"), 1);
        // Two boxes appear: the refused count, then the completion total.
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_EQ(boxes.shown()[0].request.title, "No SKU Number");
        EXPECT_EQ(boxes.texts()[0], "BID records refused for having no SKU number: 3\r\n\r\nThe file " +
                                        platform::pathToUtf8(f.dataPath / "warnings_bid.txt") + " names each one.");
        EXPECT_EQ(boxes.texts()[1].rfind("Item Processing Complete", 0), 0u);
        // Both boxes were shown with no transaction open.
        EXPECT_EQ(boxes.inTransaction, std::vector<bool>(2, false));
        for (const char* description : unnamed)
            EXPECT_NE(std::find(f.progress.lines.begin(), f.progress.lines.end(),
                                std::string("BID record without a SKU number not added: ") + description),
                      f.progress.lines.end())
                << description;
    }

    f.messages.clear();
    // A PUR record for existing customer 7 whose 14-character item code is blank.
    writeLines(file, {"PUR" + std::string("00000007") + "00000007" + B(8) + L("", 14) + B(3) + L("1", 8) + B(22) +
                      L("04/06/2013", 10) + B(18) + "001" + "00000004.00"});
    f.messages.answer({Answer::OK, Answer::OK, Answer::No});
    const auto r = msaconv::processSales(*f.db, file, f.progress);
    EXPECT_EQ(r.posted, 0);
    // The blank code shows as nothing before the colon, and no tracking row is written.
    EXPECT_EQ(f.messages.texts().at(0), " : Item not found");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Item_Tracking"), 0);
}

// A BID record refused for its blank SKU takes no stock: the closing total is
// the stock the item master holds. The count box gives the file of the data
// folder that names each refused record, one a line (Windows-1252, CR LF);
// a file whose records are all taken writes none.
TEST_F(ConversionTest, RefusedRecordsAddNoStock_AndAFileOfTheDataFolderNamesThem)
{
    const std::filesystem::path refusedFile = f.dataPath / "warnings_bid.txt";
    f.item({.number = 40, .description = "Known", .onHand = 9});
    f.db->exec("UPDATE Inventory SET Item_Message = '00000000007000' WHERE Item_Number = 40");
    // Record i has UPC 500+i, code 7000+i and 240 on hand. taken(0)'s code 7000 finds item 40's
    // 00000000007000, so 24 of the 25 are new.
    const auto taken = [](int i) {
        return bid({std::to_string(500 + i), std::to_string(7000 + i), "Taken " + std::to_string(i), "", "000010", 'N',
                    "003231", ' ', "", "00000240.00"});
    };
    // 25 records of 240 taken (the first one an item held already): 6000.
    std::vector<std::string> lines;
    for (int i = 0; i < 25; ++i)
        lines.push_back(taken(i));
    writeLines(file, lines);
    const auto allTaken = msaconv::addItems(*f.db, file, false, f.dataPath, f.progress);
    ASSERT_TRUE(allTaken);
    EXPECT_EQ(allTaken->refused, 0);
    EXPECT_EQ(f.messages.texts(),
              std::vector<std::string>{
                  "Item Processing Complete\r\n\r\nTotal BID Records Added= 24  QTY ONHAND = 6000"});
    // With nothing refused, no refused records' file is written.
    EXPECT_FALSE(std::filesystem::exists(refusedFile));

    // The same records with 300 of 240 between them refused for their blank
    // SKU, one of them with a description beyond ASCII.
    lines.clear();
    std::vector<std::string> named;
    // i runs from 0 to 324, and i % 13 == 0 picks 0, 13, …, 312. That gives 25 taken records, the
    // same ones as before. The other 300 have a blank SKU.
    for (int i = 0; i < 325; ++i) {
        if (i % 13 == 0) {
            lines.push_back(taken(i / 13));
            continue;
        }
        // Record 1 carries a byte above 0x7F, which the refused file holds in its Windows-1252
        // form.
        const std::string description = i == 1 ? "Caf\xE9 Blend" : "Unnamed " + std::to_string(i);
        lines.push_back(
            bid({std::to_string(900 + i), "", description, "", "000010", 'N', "003231", ' ', "", "00000240.00"}));
        // Each refused record is named by its 1-based line in the file, its UPC, description and
        // on-hand, with two spaces between fields.
        named.push_back("Line " + std::to_string(i + 1) + "  UPC: " + std::to_string(900 + i) +
                        "  Description: " + description + "  On Hand: 240");
    }
    writeLines(file, lines);
    f.messages.clear();
    const auto mixed = msaconv::addItems(*f.db, file, false, f.dataPath, f.progress);
    ASSERT_TRUE(mixed);
    // All 25 taken records now find items, so added is 0 and the total stays 25 × 240 = 6000. None
    // of the refused records' 300 × 240 is counted.
    EXPECT_EQ(mixed->refused, 300);
    EXPECT_EQ(mixed->onHand, 6000);
    EXPECT_EQ(f.db->scalar("SELECT SUM(Inventory_Onhand) FROM Inventory").toDouble(), 6000);
    EXPECT_EQ(
        f.messages.texts(),
        (std::vector<std::string>{"BID records refused for having no SKU number: 300\r\n\r\nThe file " +
                                      platform::pathToUtf8(refusedFile) + " names each one.",
                                  "Item Processing Complete\r\n\r\nTotal BID Records Added= 0  QTY ONHAND = 6000"}));
    // The file opens with a heading naming the input file, then gives one line per refused record
    // in file order.
    std::vector<std::string> expected{"BID records of week.qvm refused for having no SKU number:"};
    expected.insert(expected.end(), named.begin(), named.end());
    EXPECT_EQ(testsupport::crlfLines(refusedFile), expected);
}

// The refused records' file is on the disk before the step commits: a data
// folder that is missing, or a disk that fails the file, fails the step and
// leaves the items as they were.
TEST_F(ConversionTest, ARefusedRecordsFileThatCannotBeWrittenFailsTheStep)
{
    f.item({.number = 40, .description = "Known", .onHand = 9});
    f.db->exec("UPDATE Inventory SET Item_Message = '00000000000040' WHERE Item_Number = 40");
    // Record 1 would move item 40 from 9 to 3. Record 2 is refused for its blank SKU, so a refused
    // file is due. Record 3 would add an item.
    writeLines(file, {bid({"1", "000000000040", "Known", "", "000020", 'N', "003231", ' ', "", "00000003.00"}),
                      bid({"2", "", "No code", "", "000020", 'N', "003231", ' ', "", "00000004.00"}),
                      bid({"3", "000000000077", "New", "", "000020", 'N', "003231", ' ', "", "00000005.00"})});
    // The first pass points the data folder at a subfolder that does not exist. The second pass
    // installs FailingFlushes for temporary copies, which lasts only for that pass.
    for (const bool folderMissing : {true, false}) {
        std::optional<testsupport::FailingFlushes> failing;
        if (!folderMissing)
            failing.emplace(testsupport::FlushFailure::TemporaryCopies);
        f.messages.clear();
        EXPECT_THROW(msaconv::addItems(*f.db, file, false, folderMissing ? f.dataPath / "gone" : f.dataPath,
                                       f.progress),
                     platform::Error)
            << folderMissing;
        // After the throw, item 40 still holds 9 and no item was added, so the step's changes were
        // rolled back. No box was shown and no refused file exists.
        EXPECT_EQ(f.db->scalar("SELECT Inventory_Onhand FROM Inventory WHERE Item_Number = 40").toDouble(), 9);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Inventory"), 1);
        EXPECT_TRUE(f.messages.shown().empty());
        EXPECT_FALSE(std::filesystem::exists(f.dataPath / "warnings_bid.txt"));
    }
}

// The items are in once the step has committed: a refused records' file that
// cannot take its name then (a folder stands there) is said in the box, and
// the step is not taken for failed.
TEST_F(ConversionTest, ARefusedRecordsFileThatCannotTakeItsNameAfterTheCommitIsSaid)
{
    writeLines(file, {bid({"1", "", "No code", "", "000020", 'N', "003231", ' ', "", "00000004.00"}),
                      bid({"2", "000000000077", "New", "", "000020", 'N', "003231", ' ', "", "00000005.00"})});
    // A folder standing under the refused file's name keeps the written file from taking that
    // name.
    std::filesystem::create_directory(f.dataPath / "warnings_bid.txt");
    const auto result = msaconv::addItems(*f.db, file, false, f.dataPath, f.progress);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->added, 1);
    // refusedFile is empty when the file could not be put in place, yet the new item still counts
    // as added.
    EXPECT_TRUE(result->refusedFile.empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Inventory"), 1);
    ASSERT_EQ(f.messages.shown().size(), 2u);
    const std::string said = f.messages.shown().at(0).request.text;
    EXPECT_NE(said.find("that was to name each one could not be written"), std::string::npos) << said;
    EXPECT_EQ(f.messages.shown().at(1).request.text.rfind("Item Processing Complete", 0), 0u);
    // Temporary copies of the refused file begin with "~", and none may stay behind.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(f.dataPath))
        if (entry.path().filename().string().starts_with("~"))
            left.push_back(entry.path().filename().string());
    EXPECT_TRUE(left.empty()) << "no temporary file left";
}

// A run killed while it wrote the refused records' file left it under its
// temporary name: the next run of the step removes that. One that another
// workstation's run is writing (its lock held) stays, and so does every
// other file's.
TEST_F(ConversionTest, TheNextRunRemovesWhatAKilledOneLeftOfTheRefusedRecordsFile)
{
    writeLines(file, {bid({"2", "000000000077", "New", "", "000020", 'N', "003231", ' ', "", "00000005.00"})});
    // Temporary names are "~", the file's name, a dot, eight hex digits and ".tmp". left is the
    // killed run's file, writing is another run's, and other belongs to a different file.
    const std::filesystem::path left = f.dataPath / "~warnings_bid.txt.0a1b2c3d.tmp";
    const std::filesystem::path writing = f.dataPath / "~warnings_bid.txt.11111111.tmp";
    const std::filesystem::path other = f.dataPath / "~warnings.txt.0a1b2c3d.tmp";
    for (const auto& name : {left, writing, other})
        testsupport::writeBytes(name, "x");
    // An exclusive non-blocking flock on an open descriptor stands for a run still writing that
    // file. It is released only after the step ran.
    const int held = ::open(writing.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const auto result = msaconv::addItems(*f.db, file, false, f.dataPath, f.progress);
    ::close(held);
    ASSERT_TRUE(result);
    // Only the unlocked leftover of this file's name is removed.
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_TRUE(std::filesystem::exists(writing));
    EXPECT_TRUE(std::filesystem::exists(other));
}

// Old sales keep pointing at what they were: a new item never takes a number
// the sales record or an open order still uses, even after the items were wiped.
TEST_F(ConversionTest, RefreshedItemsAreNumberedAboveEveryNumberInUse)
{
    f.item({.number = 10, .description = "Old"});
    // A sale for item 5000, which no Inventory row holds, puts 5000 in use.
    f.sale(7, 5000, 1, day(2013, 4, 1));
    writeLines(file, {bid({"1", "000000000001", "New", "", "000020", 'N', "003231", ' ', "", "00000001.00"})});
    // Yes answers the delete question that the true argument below brings up.
    f.messages.answer(Answer::Yes);
    const auto result = msaconv::addItems(*f.db, file, true, f.dataPath, f.progress);
    ASSERT_TRUE(result);
    // The one new item is numbered 5001, one above the sale's 5000, and item 10 is gone.
    EXPECT_EQ(f.db->scalar("SELECT Item_Number FROM Inventory").toInt64(), 5001);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Inventory"), 1);
}

TEST_F(ConversionTest, DeleteOptionsAskFirstAndFailWithTheirStep)
{
    f.customer({.number = 5, .name = "Kept"});
    f.item({.number = 10, .description = "Kept"});
    writeLines(file, {sid("00000006", "New", "", "", "", "", "Retail", 'N'),
                      sid("00000007", "Breaks", "", "", "", "", "Retail", 'N'),
                      bid({"1", "000000000001", "New", "", "000020", 'N', "003231", ' ', "", "00000001.00"}),
                      bid({"2", "000000000002", "Breaks", "", "000020", 'N', "003231", ' ', "", "00000001.00"})});

    // Answering No to the delete question ends each step: the result is empty and only the two
    // Yes/No boxes were shown.
    f.messages.answer(Answer::No);
    EXPECT_FALSE(msaconv::addCustomers(*f.db, file, true, f.progress));
    f.messages.answer(Answer::No);
    EXPECT_FALSE(msaconv::addItems(*f.db, file, true, f.dataPath, f.progress));
    EXPECT_EQ(f.messages.shown().size(), 2u);
    EXPECT_EQ(f.messages.shown()[0].request.buttons, platform::Buttons::YesNo);

    // The key is the second SID record's customer number, so the step fails after its delete and
    // after customer 6 was taken.
    FailingProgress customerFails("00000007");
    f.messages.answer(Answer::Yes);
    EXPECT_THROW(msaconv::addCustomers(*f.db, file, true, customerFails), std::runtime_error);
    // The item step logs the code as 14 digits, so the second BID's 000000000002 appears as
    // 00000000000002.
    FailingProgress itemFails("00000000000002");
    f.messages.answer(Answer::Yes);
    EXPECT_THROW(msaconv::addItems(*f.db, file, true, f.dataPath, itemFails), std::runtime_error);

    // Both failed steps rolled back their delete with their additions: only customer 5 and item 10
    // remain.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Customer WHERE C_Number = 5"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Customer"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Inventory WHERE Item_Number = 10"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Inventory"), 1);
}

// An item's recorded codes go with it: left behind, the code of a product
// that is gone would find whatever item takes its number next.
TEST_F(ConversionTest, RefreshedItemsTakeTheirRecordedCodesWithThem)
{
    items::SingleAddInput scanned;
    scanned.upc = 12800101061;  // 012800101061, kept by the item in its ten-digit form
    scanned.sku = items::SkuRow{.upc = Value(1280010106.0)};
    scanned.description = "Old product";
    scanned.itemsPerUnit = "1";
    scanned.price = "0";
    // Adds item 10 with its recorded codes, and poItemNumber then finds number 10 from the PO row.
    ASSERT_EQ(items::addSingleItem(*f.db, 9, scanned).number, 10);
    const orders::PoRow byOldCode{.vendorItem = "V-1", .upc = "12800101061"};
    ASSERT_EQ(orders::poItemNumber(*f.db, byOldCode), 10);
    writeLines(file, {bid({"1", "000000000001", "New", "", "000020", 'N', "003231", ' ', "", "00000001.00"}),
                      bid({"2", "000000000002", "Breaks", "", "000020", 'N', "003231", ' ', "", "00000001.00"})});

    FailingProgress itemFails("00000000000002");
    f.messages.answer(Answer::Yes);
    // A refresh failing on its second record rolls back, so the Inventory_UPC row and the lookup
    // both stay.
    EXPECT_THROW(msaconv::addItems(*f.db, file, true, f.dataPath, itemFails), std::runtime_error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Inventory_UPC WHERE Item_Number = 10"), 1) << "a failed step keeps them";
    EXPECT_EQ(orders::poItemNumber(*f.db, byOldCode), 10);

    f.messages.answer(Answer::Yes);
    // A refresh that completes removes every Inventory_UPC row along with the items.
    ASSERT_TRUE(msaconv::addItems(*f.db, file, true, f.dataPath, f.progress));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Inventory_UPC"), 0);

    // The number is free again; the item that takes it is not the old code's.
    const orders::PoRow newRow{
        .vendorItem = "V-2", .description = "New product", .pack = "1", .price = "100", .cost = "50"};
    // Adds one item from a PO row with no UPC; the message callback ignores every box.
    // poItemNumber then finds that item as number 10.
    ASSERT_EQ(orders::addPoItems(*f.db, {newRow}, "10", [](const platform::MessageRequest&) {}).added, 1);
    EXPECT_EQ(orders::poItemNumber(*f.db, newRow), 10);
    // The old PO row finds no item any more, so the old code did not pass to the new item 10.
    EXPECT_EQ(orders::poItemNumber(*f.db, byOldCode), std::nullopt);
}

TEST_F(ConversionTest, SalesLinesDatesCreditsAndMisses)
{
    f.customer({.number = 7, .name = "Store"});
    f.item({.number = 40, .description = "Kings"});
    // The apostrophe is doubled only to write it in this SQL; the file's records carry O'Kings.
    f.db->exec("UPDATE Inventory SET Item_Message = 'O''Kings' WHERE Item_Number = 40");
    auto purLine = [](const std::string& customer, const std::string& code, const std::string& invoice,
                      const std::string& date, const std::string& units) {
        // The fields in order are: PUR, the customer number twice, 8 blanks, the item code padded
        // to 14, 3 blanks, the invoice padded to 8, 22 blanks, the date padded to 10, 18 blanks,
        // "001", then the units.
        return "PUR" + customer + customer + B(8) + L(code, 14) + B(3) + L(invoice, 8) + B(22) + L(date, 10) + B(18) +
               "001" + units;
    };
    writeLines(file, {
        hid("CIGS", "T", "0001"),
        purLine("00000007", "O'Kings", "123", "", "-0000012.00"),
        purLine("00000007", "O'Kings", "", "04/06/2013", "00000004.00"),
        purLine("00000099", "NOPE", "", "", "00000005.00"),
        "SID" + B(10),
        tot("000000000000000000000000000", "000000000009.00", "", "000000000000.00"),
    });
    // The three miss boxes take OK, and Yes answers the delete question in the totals box.
    f.messages.answer({Answer::OK, Answer::OK, Answer::OK, Answer::Yes});
    const auto r = msaconv::processSales(*f.db, file, f.progress);
    EXPECT_TRUE(r.deleteAsked);
    // Two of the three PUR records post; the third has neither its customer nor its item.
    EXPECT_EQ(r.posted, 2);
    const auto rows = f.db->query("SELECT Quantity_Shipped, Quantity_Ordered, Invoice_Number, Invoice_Date "
                                  "FROM Item_Tracking ORDER BY Quantity_Shipped");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at(0).toDouble(), -12);
    EXPECT_EQ(rows[0].at(1).toDouble(), -12);
    EXPECT_EQ(rows[0].at(2).toInt64(), 123);
    // The credit's blank date takes the week's last day, the same one the round-trip test's rows
    // carry. The dated line keeps its own day.
    EXPECT_EQ(rows[0].at(3).toText(), "4/5/2013");
    EXPECT_EQ(rows[1].at(3).toText(), "4/6/2013");
    const auto texts = f.messages.texts();
    ASSERT_EQ(texts.size(), 4u);
    // The third record raises both misses, and they are followed by one summary box.
    EXPECT_EQ(texts[0], "00000099 : Cust not found");
    EXPECT_EQ(texts[1], "NOPE : Item not found");
    EXPECT_EQ(texts[2], "something not found");
    // PUR Shipped counts every PUR record: −12 + 4 + 5 = −3. Total Shipped counts only the posted
    // ones: −12 + 4 = −8. Total Credits is −12. The short "SID" line counts as one SID record, and
    // the TOT line reports 9.
    EXPECT_EQ(texts[3], "Import File Totals\r\n\r\nBID Records: 0\r\nSID Records: 1\r\nPUR Records: 3\r\n"
                        "PUR Shipped: -3\r\nTOT Line Shipped: 9\r\n\r\nPROCESSED\r\n\r\nSID Records: 1\r\n"
                        "PUR Records: 3\r\nTotal Shipped: -8\r\nTotal Credits: -12\r\n\r\nDelete Input File ?");
    EXPECT_EQ(f.messages.last().request.title, "End of Processing");
}

// The record boxes come after the commit, in their order, so another
// workstation writes while they wait.
TEST_F(ConversionTest, RecordBoxesWaitForTheCommit)
{
    f.item({.number = 40, .description = "Kings"});
    f.db->exec("UPDATE Inventory SET Item_Message = 'KINGS' WHERE Item_Number = 40");
    const auto purLine = [](const std::string& customer, const std::string& code) {
        return "PUR" + customer + customer + B(8) + L(code, 14) + B(3) + L("1", 8) + B(22) + L("04/06/2013", 10) +
               B(18) + "001" + "00000001.00";
    };
    writeLines(file, {
        sid("0000000X", "Bad", "", "", "", "", "Retail", 'Y'),
        sid("00000007", "Store", "", "", "", "", "Retail", 'Y'),
        purLine("00000007", "KINGS"),
        purLine("00000099", "NOPE"),
    });
    WatchingBoxes boxes(*f.db);
    // Six boxes in all, one answer each; the last answer, No, keeps the file. The checked ones are
    // the customer step's first box and the sales step's customer miss and summary, in their
    // order.
    boxes.answer({Answer::OK, Answer::OK, Answer::OK, Answer::OK, Answer::OK, Answer::No});
    ASSERT_TRUE(msaconv::addCustomers(*f.db, file, false, f.progress));
    const auto r = msaconv::processSales(*f.db, file, f.progress);
    // Customer 7 was added by the customer step just before, so its KINGS line posts.
    EXPECT_EQ(r.posted, 1);
    EXPECT_EQ(boxes.texts().size(), 6u);
    EXPECT_EQ(boxes.texts()[0], "Invalid Customer Number");
    EXPECT_EQ(boxes.texts()[2], "00000099 : Cust not found");
    EXPECT_EQ(boxes.texts()[4], "something not found");
    // Every one of the six boxes was shown with no transaction open.
    EXPECT_EQ(boxes.inTransaction, std::vector<bool>(6, false));
}

// A value comes back only for the bare name of a plain file that exists directly in the folder. An
// empty name, a missing file, a folder, any ".." part (even one resolving back to the file) and a
// drive path all give none.
TEST(FileInFolder, OnlyAPlainFileOfTheImportFolder)
{
    testsupport::TempFolder folder;
    platform::createFolder(folder / "sub");
    // week.qvm exists as a plain file and sub as a folder, so the cases tell a file from a folder.
    writeLines(folder / "week.qvm", {"HID"});
    // clang-format off
    const std::vector<std::pair<std::string, bool>> cases{
        {"week.qvm", true}, {"", false}, {"missing.qvm", false}, {"sub", false},
        {"../week.qvm", false}, {"sub/../week.qvm", false}, {"..", false}, {"C:\\week.qvm", false},
    };
    // clang-format on
    for (const auto& [name, ok] : cases)
        EXPECT_EQ(msaconv::fileInFolder(folder.path(), name).has_value(), ok) << name;
}

}  // namespace
