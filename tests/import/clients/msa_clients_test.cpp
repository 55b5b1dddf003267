// The tab-separated MSA files: Morvath MSA_Sold.txt, Drumlee and Palvero
// MSA_Sales.txt, and the MSA_OnHand.txt of all three screens; checked,
// asked, then posted in one transaction.

#include "import/clients/msa_sales.h"
#include "platform/clock.h"

#include "client_fixture.h"
#include "common/no_hang.h"
#include "common/other_user.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace importclients;
using namespace importengine;
using namespace importtest;
using clienttest::ClientFixture;
using platform::Answer;

// The fields joined by tabs.
std::string tabs(const std::vector<std::string>& fields)
{
    // Puts a single tab between fields and none at either end. For example, {"1", "2"} gives
    // "1\t2", which the parser reads as oNum 1 and oDate 2 in the six-column MSA_Sold.txt layout.
    std::string line;
    for (const auto& f : fields)
        line += (line.empty() ? "" : "\t") + f;
    return line;
}

TEST(MsaLines, SplitAtTabs_ApostrophesDropped_FieldsTrimmedButTheDescription_AndTheDateCut)
{
    // Two layouts cover the parser cases: the six-column MsaClient::Morvath order and the
    // MsaClient::Drumlee order. As the last case shows, the Drumlee columns run dept, iNum, iDesc,
    // cNum, Qty, oNum, oDate, tPrice.
    const MsaLayout morvath = msaSalesRules(MsaClient::Morvath).layout;
    const MsaLayout drumlee = msaSalesRules(MsaClient::Drumlee).layout;
    struct Case {
        std::string line;
        MsaLayout layout;
        std::vector<std::string> fields;  // oNum oDate cNum iNum Qty tPrice dept iDesc
    } cases[] = {
        {"", morvath, {"", "", "", "", "", "", "", ""}},
        {"1\t2", morvath, {"1", "2", "", "", "", "", "", ""}},
        {"1\t\t3\tO'Ne'il\t5\t6\tseventh", morvath, {"1", "", "3", "ONeil", "5", "6", "", ""}},
        {" 7 \t 01/31/2013 10:00 \t", morvath, {"7", "01/31/2013", "", "", "", "", "", ""}},
        {" Cig \t 0012'3 \t Box  \t17\t2\t9\t1/31/2013 10:00:00\t1.5\tmore", drumlee,
         {"9", "1/31/2013", "17", "00123", "2", "1.5", " Cig ", " Box  "}},
    };
    // An empty line still yields all eight fields, each empty, and fields past the layout are
    // dropped. In the last case ' 0012'3 ' becomes '00123' (trimmed, apostrophe removed), while '
    // Cig ' and ' Box  ' keep their spaces. '1/31/2013 10:00:00' is cut at the space to its date.
    for (const auto& c : cases) {
        const MsaFields f = parseLine(c.line, c.layout);
        EXPECT_EQ((std::vector<std::string>{f.oNum, f.oDate, f.cNum, f.iNum, f.Qty, f.tPrice, f.dept, f.iDesc}),
                  c.fields)
            << c.line;
    }
}

// The clock is frozen, so every dated warnings file name the tests expect can be written out in
// full.
class MsaClients : public ClientFixture, public ::testing::Test {
protected:
    // 9 * 3600 + 5 * 60 + 7 seconds into the day is 09:05:07, the _090507 part of the warnings
    // names expected below. clock.advance moves it on, so a later run writes under a different
    // name.
    MsaClients()
        : clock(platform::DateTime(platform::dates::make(2026, 12, 14), std::chrono::seconds(9 * 3600 + 5 * 60 + 7))),
          clockScope(clock)
    {
    }
    SalesRunResult sales(MsaClient client, bool suppress = false)
    {
        // suppress goes straight through to the run. The MSA_Sales.txt test below shows it keeps
        // item and blank-account lines out of the log while they still count.
        return runMsaSales({dbPath, importFolder, folder.path(), client, suppress}, port);
    }
    OnHandResult onHand(bool suppress)
    {
        // An on-hand run takes no client; the suppress flag travels inside the layout instead.
        return runOnHandImport({dbPath, importFolder, msaOnHandLayout(suppress), folder.path()}, port);
    }
    // The UPC is set after the item is created, because the MSA_Sales.txt layouts name items by
    // UPC rather than by item number. onHand and quarterly become the two figures that stock()
    // reports.
    void itemUpc(long number, double upc, double onHand = 0, double quarterly = 0)
    {
        item(number, "An Item", onHand, quarterly);
        db->exec("UPDATE Inventory SET Upc_Number = ? WHERE Item_Number = ?", {upc, number});
    }
    std::string dataFile(const std::string& name) { return testsupport::readBytes(folder / name); }
    // The log lines again under the posting's heading.
    static std::vector<std::string> twice(const std::string& posting, const std::vector<std::string>& lines)
    {
        // For example, twice("P", {"a"}) gives {"VALIDATION: Processing occurring ...", "a", "P",
        // "a"}: each finding is logged once by the check and once more by the posting.
        std::vector<std::string> all{"VALIDATION: Processing occurring ..."};
        all.insert(all.end(), lines.begin(), lines.end());
        all.push_back(posting);
        all.insert(all.end(), lines.begin(), lines.end());
        return all;
    }

    // Declared before clockScope on purpose: members are built in declaration order, and
    // clockScope is constructed from clock.
    platform::FixedClock clock;
    platform::ClockScope clockScope;
};

const std::string kWarningsQuestion =
    "Some items were not found or some data was invalid ... Do you wish to proceed anyway ?";

TEST_F(MsaClients, MorvathSold_SkipsHeadings_SignsByTheTotal_AndPostsTheUsableLinesAfterTheWarningsQuestion)
{
    customer(17);
    itemMessage(471, "XYZ100");
    itemMessage(472, "ABC200");
    // The heading line is skipped. A negative total negates the quantity, and the price is the
    // total over the new quantity: 5 with -12.50 posts -5 at 2.5, and -5 with -12.50 posts 5 at
    // -2.5. The non-numeric order number A1002 posts as 0.
    file("msa_sold.txt", {tabs({"SoNum", "Date", "Cust", "Item", "Qty", "Total"}),
                          tabs({"1001", " 01/31/2013 08:00 ", "17", "xy'z100", "5", "-12.50"}),
                          tabs({"A1002", "1/31/2013", "17", "abc200 ", "-5", "-12.50"}),
                          tabs({"1003", "1/31/2013", "99", "NOPE", "1", "1"}),
                          tabs({"1004", "1/31/2013", "17", "XYZ100", "x", "1"}),
                          tabs({"1005", "2/30/2013", "17", "XYZ100", "1", "1"}),
                          tabs({"1006", "1/31/2013", "17", "XYZ100", "2", "abc"}),
                          tabs({"1007", "1/31/2013", "17", "XYZ100", "0", "3"}),
                          tabs({"1008", "1/31/2013", "17", "XYZ100", "2", "5", "ignored"})});
    // A single Yes answers the warnings question; the completion box here asks nothing.
    boxes.answer(Answer::Yes);

    EXPECT_EQ(sales(MsaClient::Morvath).outcome, RunOutcome::Posted);

    // The posting checks the customer of every line, also of one whose item is not found.
    auto expected = twice("ADD SALES RECORDS: Processing occurring ...",
                          {"Warning: Item Number NOPE not found  QTY = 1",
                           "Warning: Non-numeric qty will not be processed  Item: XYZ100  Qty: x",
                           "Warning: Invalid Date will not be processed  Item: XYZ100  Date: 2/30/2013",
                           "Warning: Non-numeric line total, price will be set to zero  Item: XYZ100  Total: abc",
                           "Warning: Zero qty, price will be set to zero  Item: XYZ100  Total: 3"});
    expected.insert(expected.begin() + 8, "ERROR: Customer 99 not found");
    EXPECT_EQ(port.progress.lines, expected);
    // No customer errors: the title ends with " / " and nothing after it.
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           "Data Import Warnings: 3 /  | " + kWarningsQuestion,
                           "Data Import Complete | Processing complete.\r\n\r\nTotal line items: 5\r\nTotal Quantity "
                           "Sold: 4",
                       }));
    // Five lines post: 1004 (qty x) and 1005 (invalid date) are dropped, and 1006 and 1007 post at
    // price 0. Their quantities, -5 + 5 + 2 + 0 + 2, give the Total Quantity Sold of 4; the
    // title's count of 3 shows that not every logged warning adds to it.
    EXPECT_EQ(tracking(), (std::vector<std::string>{
                              "17 0 471 -5 -5 1/31/2013 1001 2.5",
                              "17 0 472 5 5 1/31/2013 0 -2.5",
                              "17 0 471 2 2 1/31/2013 1006 0",
                              "17 0 471 0 0 1/31/2013 1007 0",
                              "17 0 471 2 2 1/31/2013 1008 2.5",
                          }));
    // The file leaves the import folder after posting even though this layout's completion box
    // asks nothing about deleting it.
    EXPECT_FALSE(inImportFolder("msa_sold.txt"));
}

// Morvath: no finding of the check is fatal. A customer not found is named
// in the question's title; the posting leaves its lines out and names them,
// also those whose item is not found.
TEST_F(MsaClients, MorvathCustomersNotFound_AreAskedAbout_AndTheirLinesLeftOut)
{
    customer(17);
    itemMessage(471, "XYZ100");
    file("MSA_Sold.txt", {tabs({"1", "1/31/2013", "A17", "XYZ100", "1", "1"}),
                          tabs({"2", "1/31/2013", "17", "XYZ100", "2", "4"}),
                          tabs({"3", "1/31/2013", "", "XYZ100", "1", "1"}),
                          tabs({"4", "1/31/2013", "99", "NOPE", "1", "1"})});
    // Title 1 / 2 means one item warning (NOPE) and two customers not found, A17 and the blank
    // one. Customer 99 is not counted by the check because its item is not found.
    boxes.answer(Answer::No);
    EXPECT_EQ(sales(MsaClient::Morvath).outcome, RunOutcome::Cancelled);
    EXPECT_EQ(shown(), std::vector<std::string>{"Data Import Warnings: 1 / 2 | " + kWarningsQuestion});
    EXPECT_TRUE(tracking().empty());
    EXPECT_TRUE(inImportFolder("MSA_Sold.txt"));

    // The log and recorded boxes are cleared so the second run's expectations see only its own
    // output; after the No, the file stayed in the import folder.
    port.progress.lines.clear();
    boxes.clear();
    boxes.answer(Answer::Yes);
    EXPECT_EQ(sales(MsaClient::Morvath).outcome, RunOutcome::Posted);
    EXPECT_EQ(tracking(), std::vector<std::string>{"17 0 471 2 2 1/31/2013 2 2"});
    EXPECT_EQ(port.progress.lines,
              (std::vector<std::string>{"VALIDATION: Processing occurring ...", "ERROR: Customer A17 not found",
                                        "ERROR: Customer  not found", "Warning: Item Number NOPE not found  QTY = 1",
                                        "ADD SALES RECORDS: Processing occurring ...", "ERROR: Customer A17 not found",
                                        "ERROR: Customer  not found", "Warning: Item Number NOPE not found  QTY = 1",
                                        "ERROR: Customer 99 not found"}));
    EXPECT_FALSE(inImportFolder("MSA_Sold.txt"));

    // A file whose only faults are customers not found is asked about too.
    file("MSA_Sold.txt", {tabs({"5", "1/31/2013", "98", "XYZ100", "1", "1"})});
    boxes.clear();
    boxes.answer(Answer::Yes);
    EXPECT_EQ(sales(MsaClient::Morvath).outcome, RunOutcome::Posted);
    EXPECT_EQ(shown().front(), "Data Import Warnings: 0 / 1 | " + kWarningsQuestion);
    EXPECT_EQ(tracking().size(), 1u);
}

TEST_F(MsaClients, ACustomerNotFoundOnALineWhoseItemIsFoundRefusesTheWholeDrumleeOrPalveroFile)
{
    customer(17);
    itemUpc(501, 12345);
    struct Case {
        MsaClient client;
        std::string file;
        std::vector<std::string> lines;
        std::string logLine, box;
    } cases[] = {
        {MsaClient::Drumlee, "MSA_Sales.txt",
         {"h1", "h2", "h3", "h4", tabs({"Cigarettes", "12345", "Box", "88", "1", "9", "1/31/2013", "1"}),
          tabs({"Cigarettes", "999", "Box", "77", "1", "9", "1/31/2013", "1"})},
         "FATAL ERROR: Customer 88 not found",
         "Data Import Warnings: 1 / 1 | Fatal Warnings ... Data cannot be processed."},
        {MsaClient::Palvero, "MSA_Sales.txt",
         {tabs({"9", "1/31/2013", "", "12345", "1", "Box", "7", "1", "5"})}, "FATAL ERROR: Customer  not found",
         "Warnings/Fatal/Total Lines: 0 / 1 / 1 | Fatal Warnings ... Data cannot be processed."},
    };
    // The file is rewritten and the boxes and log cleared on each pass, so every case is judged
    // alone.
    for (const auto& c : cases) {
        file(c.file, c.lines);
        boxes.clear();
        port.progress.lines.clear();

        // Refused runs ask nothing: the fatal box is the only one shown, nothing is posted, and
        // the file stays.
        EXPECT_EQ(sales(c.client).outcome, RunOutcome::Refused) << c.logLine;

        EXPECT_NE(std::find(port.progress.lines.begin(), port.progress.lines.end(), c.logLine),
                  port.progress.lines.end())
            << c.logLine;
        EXPECT_EQ(shown(), std::vector<std::string>{c.box}) << c.logLine;
        EXPECT_TRUE(tracking().empty()) << c.logLine;
        EXPECT_TRUE(inImportFolder(c.file)) << c.logLine;
    }
}

TEST_F(MsaClients, DrumleeSales_KeepsCigaretteAndTobaccoLines_WarnsOfBadUpcs_AndWritesTheDatedWarningsFile)
{
    customer(17);
    itemUpc(501, 12345);
    itemUpc(502, 777);
    // The first four lines are headings whatever they hold, including the tab line with 'Header'.
    // Of the rest, lines with dept 'Cigarettes', 'Tobacco Products' and 'Tobacco' are kept, while
    // 'CIGARETTES', ' Cigarettes' and 'Cigars' are dropped without any warning.
    file("MSA_Sales.txt",
         {"Report", "Week", "", tabs({"Cigarettes", "12345", "Header", "17", "1", "1", "1/31/2013", "1"}),
          tabs({"Cigarettes", "0012345", "Marl'boro Box ", "17", "10", "123.5", "1/31/2013 10:15:00", "2.345"}),
          tabs({"Tobacco Products", "777", "Can", " 17 ", "-2", "122.5", "1/31/2013", "-1.005"}),
          tabs({"CIGARETTES", "12345", "Box", "17", "1", "1", "1/31/2013", "1"}),
          tabs({" Cigarettes", "12345", "Box", "17", "1", "1", "1/31/2013", "1"}),
          tabs({"Cigars", "12345", "Box", "17", "1", "1", "1/31/2013", "1"}),
          tabs({"Cigarettes", "99999", "Nope", "88", "1", "1", "1/31/2013", "1"}),
          tabs({"Cigarettes", "", "Blank UPC", "17", "1", "1", "1/31/2013", "1"}),
          tabs({"Cigarettes", "AB12", "Letters", "17", "1", "1", "1/31/2013", "1"}),
          tabs({"Cigarettes", "12345", "Box", "", "3", "9", "1/31/2013", "1"}),
          tabs({"Cigarettes", "12'345", "Box", "17", "x", "10", "1/31/2013", "abc"}),
          tabs({"Cigarettes", "12345", "Box", "17", "4", "11", "notadate", "1"}),
          tabs({"Tobacco", "12345", "Box", "17", "0", "A12", "1/31/2013", "abc"})});
    const std::vector<std::string> itemLines{"Warning: Item Number 99999 not found  QTY = 1",
                                             "Warning: NON NUMERIC Item Number  Blank UPC QTY = 1",
                                             "Warning: NON NUMERIC Item Number AB12 Letters QTY = 1"};
    // Line=13 counts every file line, headings included, so the blank-account line is the
    // thirteenth; the 9 after the date is its order number.
    const std::string blankLine = "ERROR: Account # is Blank Line=13 1/31/2013 9";
    // clang-format off
    const std::vector<std::string> otherLines{
        "Warning: Non-numeric qty will not be processed  Item: 12345  Qty: x",
        "Warning: Non-numeric price will be set to zero  Item: 12345  Price: abc",
        "Warning: Invalid Date will not be processed  Item: 12345  Date: notadate",
        "Warning: Non-numeric price will be set to zero  Item: 12345  Price: abc",
    };
    // clang-format on
    const std::string blankBox =
        "Blank Account Numbers: 1 | Blank Account #s were found. This data will not be processed.";
    // The 8 is three item lines, one blank-account line and four others, and it is the same
    // whether or not lines are suppressed.
    const std::string question = "Data Import Warnings: 8 / Fatal Warnings = 0 | " + kWarningsQuestion;

    // Suppressed: the item and blank-account lines held back, still counted.
    boxes.answer({Answer::OK, Answer::No});
    // OK closes the blank-account box and No cancels. The dated warnings file is written anyway,
    // holding only the four other lines and its end line.
    EXPECT_EQ(sales(MsaClient::Drumlee, true).outcome, RunOutcome::Cancelled);
    std::vector<std::string> log{"VALIDATION: Processing occurring ..."};
    log.insert(log.end(), otherLines.begin(), otherLines.end());
    EXPECT_EQ(port.progress.lines, log);
    EXPECT_EQ(shown(), (std::vector<std::string>{blankBox, question}));
    EXPECT_EQ(dataFile("warnings20261214_090507.txt"),
              "Warning: Non-numeric qty will not be processed  Item: 12345  Qty: x\r\n"
              "Warning: Non-numeric price will be set to zero  Item: 12345  Price: abc\r\n"
              "Warning: Invalid Date will not be processed  Item: 12345  Date: notadate\r\n"
              "Warning: Non-numeric price will be set to zero  Item: 12345  Price: abc\r\n"
              "End of Warnings\r\n");
    EXPECT_TRUE(tracking().empty());

    // An hour on, the next run writes warnings…_100507.txt rather than the first run's file.
    clock.advance(std::chrono::seconds(3600));
    boxes.clear();
    port.progress.lines.clear();
    // OK, Yes, then No to deleting the import file: the run posts, but the file stays and a box
    // says so.
    boxes.answer({Answer::OK, Answer::Yes, Answer::No});
    EXPECT_EQ(sales(MsaClient::Drumlee).outcome, RunOutcome::Posted);
    std::vector<std::string> all = itemLines;
    all.push_back(blankLine);
    all.insert(all.end(), otherLines.begin(), otherLines.end());
    EXPECT_EQ(port.progress.lines, twice("VALIDATION: Processing occurring ...", all));
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           blankBox,
                           question,
                           "Data Import Complete | Processing complete.\r\n\r\nTotal line items: 3\r\nTotal Quantity "
                           "Sold: 8\r\n\r\nOK to delete import file ?",
                           "Import File Delete | WARNING: MSA_Sales.txt file was not deleted.",
                       }));
    // Only the start is compared: without suppression, the warnings file begins with the
    // blank-account line.
    EXPECT_EQ(dataFile("warnings20261214_100507.txt").substr(0, blankLine.size() + 2), blankLine + "\r\n");
    // Leading zeros of a UPC do not count; order numbers round half to even;
    // prices round half away from zero.
    EXPECT_EQ(tracking(), (std::vector<std::string>{
                              "17 0 501 10 10 1/31/2013 124 2.35",
                              "17 0 502 -2 -2 1/31/2013 122 -1.01",
                              "17 0 501 0 0 1/31/2013 0 0",
                          }));
    EXPECT_TRUE(inImportFolder("MSA_Sales.txt"));
}

TEST_F(MsaClients, DrumleeHeader_FourLinesAreAnEmptyFile_FewerEndTheRunWithTheError)
{
    // Exactly four lines are all heading, so nothing posts and the plain verification question is
    // asked; the warnings file then holds just its end line.
    file("MSA_Sales.txt", {"1", "2", "3", "4"});
    boxes.answer({Answer::Yes, Answer::Yes});
    EXPECT_EQ(sales(MsaClient::Drumlee).outcome, RunOutcome::Posted);
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           "Data Import | Data Verified ... OK to process ?",
                           "Data Import Complete | Processing complete.\r\n\r\nTotal line items: 0\r\nTotal Quantity "
                           "Sold: 0\r\n\r\nOK to delete import file ?",
                       }));
    EXPECT_EQ(dataFile("warnings20261214_090507.txt"), "End of Warnings\r\n");
    EXPECT_FALSE(inImportFolder("MSA_Sales.txt"));

    // Three lines fall short of the heading, so the run stops with the read error shown and keeps
    // the file.
    file("MSA_Sales.txt", {"1", "2", "3"});
    boxes.clear();
    EXPECT_EQ(sales(MsaClient::Drumlee).outcome, RunOutcome::Failed);
    EXPECT_EQ(shown(), std::vector<std::string>{"Error: 62 | Input past end of file"});
    EXPECT_TRUE(inImportFolder("MSA_Sales.txt"));
}

TEST_F(MsaClients, PalveroSales_SetsEachItemsStockFromItsLastPostedLine_AndEveryOtherItemToZero)
{
    customer(17);
    itemUpc(601, 1001, 50, 40);
    itemUpc(602, 1002, 30, 20);
    itemUpc(603, 1003, 9, 9);
    itemUpc(604, 1004, 5, 5);
    // Columns run oNum, oDate, cNum, iNum (a UPC), Qty, iDesc, a seventh column, tPrice and the
    // on-hand figure. tPrice 1.255 posts as 1.26.
    file("MSA_Sales.txt", {tabs({"5001", "1/31/2013", "17", "1001", "2", "Gum ", "7", "1.255", "10"}),
                           tabs({"5002", "1/31/2013 11:00", "17", "1001", "1", "Gum", "7", "1", "7"}),
                           tabs({"5003", "1/31/2013", "17", "1001", "3", "Gum", "7", "1", "12"}),
                           tabs({"5004", "bad", "17", "1002", "1", "Mints", "7", "1", "99"}),
                           "",
                           tabs({"5006", "1/31/2013", "17", "1002", "1", "Mi'nts", "7", "2", "abc"}),
                           tabs({"5007", "1/31/2013", "17", "1004", "1", "X", "7", "1", "-2.5"}),
                           tabs({"5008", "1/31/2013", "88", "9999", "1", "Nothing ", "7", "1", "1"})});
    // Yes to the warnings question, then Yes to deleting the file.
    boxes.answer({Answer::Yes, Answer::Yes});

    EXPECT_EQ(sales(MsaClient::Palvero).outcome, RunOutcome::Posted);

    // clang-format off
    const std::vector<std::string> fileLines{
        "Warning: Invalid Date will not be processed  Item: 1002  Date: bad",
        "Warning: Non-numeric qty will not be processed  Item:   Qty: ",
        "Warning: Non-numeric QTY ON HAND will be set to 0  Item:   On Hand: ",
        "Warning: Non-numeric price will be set to zero  Item:   Price: ",
        "Warning: Invalid Date will not be processed  Item:   Date: ",
        "Warning: Non-numeric QTY ON HAND will be set to 0  Item: 1002  On Hand: abc",
    };
    // clang-format on
    std::vector<std::string> log{"VALIDATION: Processing occurring ...", fileLines[0],
                                 "Warning: NON NUMERIC Item Number   QTY = "};
    // The empty fifth line gives the NON NUMERIC line, which stays out of the warnings file,
    // followed by four file warnings with blank item and values.
    log.insert(log.end(), fileLines.begin() + 1, fileLines.end());
    log.push_back("Warning: Item Number 9999 Nothing  not found  QTY = 1");
    // The posting pass repeats everything after the first heading, but not the summary line, which
    // is logged between the two passes.
    std::vector<std::string> posting(log.begin() + 1, log.end());
    log.push_back("Warnings: 8 / Fatal Warnings: 0 / Total Lines: 8");
    log.push_back("VALIDATION: Processing occurring ...");
    log.insert(log.end(), posting.begin(), posting.end());
    EXPECT_EQ(port.progress.lines, log);
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           "Warnings/Fatal/Total Lines: 8 / 0 / 8 | " + kWarningsQuestion,
                           "Data Import Complete | Processing complete.\r\n\r\nTotal line items: 5\r\nTotal Quantity "
                           "Sold: 8\r\n\r\nOK to delete import file ?",
                       }));
    std::string expectedFile;
    for (const auto& l : fileLines)
        expectedFile += l + "\r\n";
    EXPECT_EQ(dataFile("warnings20261214_090507.txt"), expectedFile + "End of Warnings\r\n");
    // 5004 (bad date) and the empty line do not post; 5006 posts at price 2 even though its
    // on-hand is abc.
    EXPECT_EQ(tracking(), (std::vector<std::string>{
                              "17 0 601 2 2 1/31/2013 5001 1.26",
                              "17 0 601 1 1 1/31/2013 5002 1",
                              "17 0 601 3 3 1/31/2013 5003 1",
                              "17 0 602 1 1 1/31/2013 5006 2",
                              "17 0 604 1 1 1/31/2013 5007 1",
                          }));
    // The quarterly figures stay as they were.
    EXPECT_EQ(stock(601), "12/40");
    // 1001 takes 12 from 5003, its last posted line, not the 10 or 7 before it. 1002's only posted
    // line had on-hand abc, which is set to 0, and 1003 has no line, so it is zeroed too.
    EXPECT_EQ(stock(602), "0/20");
    EXPECT_EQ(stock(603), "0/9");
    EXPECT_EQ(stock(604), "-2.5/5");
    EXPECT_FALSE(inImportFolder("MSA_Sales.txt"));
}

TEST_F(MsaClients, NoToTheQuestionsPostsNothing_AndAFailureHalfWayLeavesSalesAndStockAsBefore)
{
    customer(17);
    itemMessage(471, "XYZ100");
    // The UPDATE has no WHERE, so every Inventory row present at that point gets UPC 12345 and
    // on-hand 50. Item 472 is added afterwards and given UPC 777 alone.
    db->exec("UPDATE Inventory SET Upc_Number = 12345, Inventory_Onhand = 50");
    itemMessage(472, "XYZ200", 9);
    db->exec("UPDATE Inventory SET Upc_Number = 777 WHERE Item_Number = 472");
    struct Case {
        MsaClient client;
        std::string file;
        std::vector<std::string> lines;
    } cases[] = {
        {MsaClient::Morvath, "MSA_Sold.txt",
         {tabs({"1", "1/31/2013", "17", "XYZ100", "2", "2"}), tabs({"2", "1/31/2013", "17", "XYZ200", "5", "5"}),
          tabs({"3", "1/31/2013", "17", "XYZ100", "1", "1"})}},
        {MsaClient::Drumlee, "MSA_Sales.txt",
         {"h", "h", "h", "h", tabs({"Cigarettes", "12345", "A", "17", "2", "1", "1/31/2013", "1"}),
          tabs({"Cigarettes", "777", "B", "17", "5", "2", "1/31/2013", "1"}),
          tabs({"Cigarettes", "12345", "A", "17", "1", "3", "1/31/2013", "1"})}},
        {MsaClient::Palvero, "MSA_Sales.txt",
         {tabs({"1", "1/31/2013", "17", "12345", "2", "A", "7", "1", "4"}),
          tabs({"2", "1/31/2013", "17", "777", "5", "B", "7", "1", "3"}),
          tabs({"3", "1/31/2013", "17", "12345", "1", "A", "7", "1", "2"})}},
    };
    // With No at the verification question, none of the three layouts posts anything.
    for (const auto& c : cases) {
        file(c.file, c.lines);
        boxes.clear();
        boxes.answer(Answer::No);
        EXPECT_EQ(sales(c.client).outcome, RunOutcome::Cancelled) << c.file;
        EXPECT_EQ(shown(), std::vector<std::string>{"Data Import | Data Verified ... OK to process ?"}) << c.file;
    }
    // From here the insert for item 472, the second of the three lines, fails, so the first line's
    // insert must be undone with it.
    failOnInsertOf(472);
    for (const auto& c : cases) {
        file(c.file, c.lines);
        boxes.clear();
        boxes.answer(Answer::Yes);

        EXPECT_EQ(sales(c.client).outcome, RunOutcome::Failed) << c.file;

        // The error box title starts with "Error: ", and its text carries the failure's message.
        EXPECT_EQ(boxes.last().request.title.substr(0, 7), "Error: ") << c.file;
        EXPECT_NE(boxes.last().request.text.find("disk gone"), std::string::npos) << c.file;
        EXPECT_TRUE(tracking().empty()) << c.file;
        // A Palvero run that posted would have set these stock figures from the file, so this also
        // checks that the stock change is rolled back.
        EXPECT_EQ(stock(471), "50/0") << c.file;
        EXPECT_EQ(stock(472), "9/9") << c.file;
        EXPECT_TRUE(inImportFolder(c.file)) << c.file;
    }
}

// The three sales files, each with one posted line.
struct OneLineFile {
    MsaClient client;
    std::string file;
    std::vector<std::string> lines;
};
// Each file posts one line of quantity 2 for customer 17, naming item 471 by XYZ100 or by UPC
// 12345; the tests that use these files set up that customer and item.
std::vector<OneLineFile> oneLineFiles()
{
    return {
        {MsaClient::Morvath, "MSA_Sold.txt", {tabs({"1", "1/31/2013", "17", "XYZ100", "2", "2"})}},
        {MsaClient::Drumlee, "MSA_Sales.txt",
         {"h", "h", "h", "h", tabs({"Cigarettes", "12345", "A", "17", "2", "1", "1/31/2013", "1"})}},
        {MsaClient::Palvero, "MSA_Sales.txt", {tabs({"1", "1/31/2013", "17", "12345", "2", "A", "7", "1", "4"})}},
    };
}

// A second workstation running the same file while the first one's closing
// box is open is told that the file is in use, and posts nothing.
TEST_F(MsaClients, AFileInUseByAnotherRunIsNotPosted)
{
    customer(17);
    itemMessage(471, "XYZ100");
    db->exec("UPDATE Inventory SET Upc_Number = 12345");
    for (const auto& c : oneLineFiles()) {
        db->exec("DELETE FROM Item_Tracking");
        file(c.file, c.lines);
        // The second run reports to its own port, so its outcome is kept apart from the first
        // run's.
        RecordingPort other;
        RunOutcome second = RunOutcome::Posted;
        // The lambda runs when a box titled "Data Import Complete" is shown, that is, while the
        // first run is still inside its closing box. Both runs' boxes are recorded by boxesOfBoth.
        Meanwhile boxesOfBoth(titled("Data Import Complete"), [&] {
            second = runMsaSales({dbPath, importFolder, folder.path(), c.client, false}, other).outcome;
        });
        boxesOfBoth.setDefaultAnswer(Answer::Yes);
        EXPECT_EQ(sales(c.client).outcome, RunOutcome::Posted) << c.file;
        EXPECT_EQ(second, RunOutcome::Refused) << c.file;
        EXPECT_EQ(boxesOfBoth.shown().at(1).request.title, "File In Use") << c.file;
        EXPECT_EQ(boxesOfBoth.shown().at(1).request.text,
                  "Another workstation is importing the file " + c.file +
                      " at this moment.  Nothing of it was posted; try again when it has finished.")
            << c.file;
        // One tracking row, which comes from the first run alone.
        EXPECT_EQ(tracking().size(), 1u) << c.file;
        EXPECT_FALSE(inImportFolder(c.file)) << c.file;
    }
}

// A file whose lines are in the sales record already (a run stopped after
// its commit, before the file was deleted) is posted again only when the
// user says so; Enter says No.
TEST_F(MsaClients, AFilePostedBeforeIsPostedAgainOnlyWhenTheUserSaysSo)
{
    customer(17);
    itemMessage(471, "XYZ100", 50);
    db->exec("UPDATE Inventory SET Upc_Number = 12345");
    for (const auto& c : oneLineFiles()) {
        // Tracking is emptied so each layout's row counts start at zero.
        db->exec("DELETE FROM Item_Tracking");
        file(c.file, c.lines);
        boxes.clear();
        boxes.setDefaultAnswer(Answer::Yes);
        ASSERT_EQ(sales(c.client).outcome, RunOutcome::Posted) << c.file;
        const std::string stockAfter = stock(471);

        // The same lines again, while the first run's row is already in Item_Tracking.
        file(c.file, c.lines);
        boxes.clear();
        // No default answer: the single queued Yes answers the first box, and the "Already
        // Imported" box falls to its default button, the second.
        boxes.setDefaultAnswer(std::nullopt);
        boxes.answer(Answer::Yes);
        EXPECT_EQ(sales(c.client).outcome, RunOutcome::Cancelled) << c.file;
        // Three boxes: the first question, "Already Imported", and the closing "Data was not
        // processed." box.
        ASSERT_EQ(boxes.shown().size(), 3u) << c.file;
        EXPECT_EQ(boxes.shown()[1].request.title, "Already Imported") << c.file;
        EXPECT_EQ(boxes.shown()[1].request.text, alreadyPostedText(1, 1)) << c.file;
        EXPECT_EQ(boxes.shown()[1].request.defaultButton, platform::DefaultButton::Second) << c.file;
        EXPECT_EQ(boxes.last().request.text, "Data was not processed.") << c.file;
        EXPECT_EQ(tracking().size(), 1u) << c.file;
        EXPECT_EQ(stock(471), stockAfter) << c.file;
        EXPECT_TRUE(inImportFolder(c.file)) << c.file;

        // Yes to every box now, so the same line posts a second time.
        boxes.clear();
        boxes.setDefaultAnswer(Answer::Yes);
        EXPECT_EQ(sales(c.client).outcome, RunOutcome::Posted) << c.file;
        EXPECT_EQ(tracking().size(), 2u) << c.file;
    }
}

TEST_F(MsaClients, OnHandFile_SkipsHeadingsAndEmptyQuantities_AddsTheLines_AndCanHoldItsLinesBack)
{
    // Both passes rebuild Inventory and rewrite the file, so the suppress flag is the only
    // difference between them.
    for (const bool suppress : {false, true}) {
        db->exec("DELETE FROM Inventory");
        itemMessage(601, "A17", 50);
        itemMessage(602, "B2", 9);
        itemMessage(603, "C3", 4);
        // The heading is skipped. 'a'17 ' with ' 10 ' and 'A17' with 5 both match item 601 and add
        // up to 15, and the third field is ignored. PARTN and NOPE are not found, and their 5 and
        // 7 make Not Found = 12. B2's blank quantity is skipped without a warning, C3's x warns
        // and counts as 0, and the empty last line is ignored.
        file("msa_onhand.TXT", {tabs({"PartNo", "Qty"}), tabs({" PARTN", "5"}), tabs({"a'17 ", " 10 "}),
                                tabs({"A17", "5", "third field"}), tabs({"NOPE", "7"}), tabs({"B2", " "}),
                                tabs({"C3", "x"}), ""});
        boxes.clear();
        port.progress.lines.clear();
        boxes.answer(Answer::Yes);

        EXPECT_TRUE(onHand(suppress).posted) << suppress;

        const std::vector<std::string> lines{"Processing occurring ...",
                                             "Warning: Item Number PARTN not found  QTY= 5",
                                             "Warning: Item Number NOPE not found  QTY= 7",
                                             "Warning: Non-numeric qty will be set to zero  Item: C3  Qty: x"};
        // Suppression keeps only the heading in the log, but the boxes are the same in both
        // passes, the INVALID QTY box included.
        EXPECT_EQ(port.progress.lines, suppress ? std::vector<std::string>{lines.front()} : lines) << suppress;
        EXPECT_EQ(shown(), (std::vector<std::string>{
                               "Data Import Warnings: 3 | " + kWarningsQuestion,
                               "INVALID QTY | Warning: Non-numeric qty will be set to zero  Item: C3  Qty: x",
                               "Import Successful | The import was successful.  15 total on-hand units updated ... "
                               "Not Found = 12",
                           }))
            << suppress;
        // Both figures become 15. Items 602 and 603, with no usable quantity, drop to 0/0 from 9
        // and 4.
        EXPECT_EQ(stock(601), "15/15") << suppress;
        EXPECT_EQ(stock(602), "0/0") << suppress;
        EXPECT_EQ(stock(603), "0/0") << suppress;
        EXPECT_FALSE(inImportFolder("msa_onhand.TXT")) << suppress;
    }
}

// The dated warnings file, in a data folder a group may share: a member's
// link at its name (to the user's own file) is replaced by the warnings,
// never written through; a FIFO there is replaced, never waited on.
TEST_F(MsaClients, WhatAMemberPutAtTheDatedWarningsFilesNameIsReplaced)
{
    // Root is needed to give the link another owner with lchown.
    SKIP_UNLESS_ROOT();
    testsupport::TempFolder elsewhere;
    // The link's target lives outside the data folder; its bytes and its 0600 mode are checked at
    // the end.
    const std::filesystem::path victim = elsewhere / "own";
    testsupport::writeBytes(victim, "the user's own\n");
    ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
    const std::function<void(const std::filesystem::path&)> puts[] = {
        [&](const std::filesystem::path& name) {
            std::filesystem::create_symlink(victim, name);
            ASSERT_EQ(::lchown(name.c_str(), testsupport::kOtherId, testsupport::kOtherId), 0);
        },
        [](const std::filesystem::path& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0666), 0); },
    };
    // NoHang guards the runs, because opening a FIFO for writing blocks while it has no reader.
    const testsupport::NoHang noHang;
    for (const auto& put : puts) {
        // This is the name the run will write, taken beforehand from the same frozen clock.
        const std::string name = datedWarningsName();
        put(folder / name);
        file("MSA_Sales.txt", {"1", "2", "3", "4"});
        boxes.clear();
        boxes.answer({Answer::Yes, Answer::Yes});
        EXPECT_EQ(sales(MsaClient::Drumlee).outcome, RunOutcome::Posted);
        // symlink_status does not follow links, so this shows the link or FIFO itself was replaced
        // by a regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / name))) << name;
        EXPECT_EQ(dataFile(name), "End of Warnings\r\n");
        // A second later, the next pass gets a different dated name.
        clock.advance(std::chrono::seconds(1));
    }
    EXPECT_EQ(testsupport::readBytes(victim), "the user's own\n");
    struct stat st {};
    ASSERT_EQ(::stat(victim.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// Each run names its warnings file anew: what a run killed while it wrote
// its file left under that file's temporary name goes with the next run;
// other files' temporary names stay.
TEST_F(MsaClients, TheNextRunRemovesWhatAnEarlierOneLeftOfItsDatedWarningsFile)
{
    // The first name is "~" plus a dated warnings name plus a suffix and .tmp; the second is built
    // on a name that is not a dated warnings name.
    const std::string left = "~warnings20261213_080000.txt.0a1b2c3d.tmp";
    const std::string other = "~warnings_bid.txt.0a1b2c3d.tmp";
    testsupport::writeBytes(folder / left, "half a file");
    testsupport::writeBytes(folder / other, "another writer's");
    file("MSA_Sales.txt", {"1", "2", "3", "4"});
    boxes.answer({Answer::Yes, Answer::Yes});
    EXPECT_EQ(sales(MsaClient::Drumlee).outcome, RunOutcome::Posted);
    // The run removes the dated left-over but keeps the other writer's file, then writes its own
    // warnings file under the current time.
    EXPECT_FALSE(std::filesystem::exists(folder / left));
    EXPECT_TRUE(std::filesystem::exists(folder / other));
    EXPECT_EQ(dataFile("warnings20261214_090507.txt"), "End of Warnings\r\n");
}

}  // namespace
