/*
 * Runs the sales import end to end for each reader and checks the rows posted to Item_Tracking,
 * the items and customers added, the boxes shown and whether the import files remain. Each test
 * seeds the database, writes fixed-column files with the lines helpers and calls run with a
 * source, plus a week date for the weekly reader. The outcome is Posted, Refused, Cancelled or
 * Failed. In every refused or failed case shown, the tables and the import files stay as they
 * were. Further tests cover how error boxes word their causes, refusal of files outside the import
 * folder or unreadable by this user, the question asked before reposting lines already present,
 * and which built-in source each choice selects.
 */
#include "import/engine/sales_run.h"

#include "common/no_hang.h"
#include "common/other_user.h"
#include "import_fixture.h"
#include "lines.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>

namespace {

using namespace importengine;
using namespace importtest;
using platform::Answer;

// The line with one byte replaced at a 1-based column.
std::string withByte(std::string line, std::size_t column, char byte)
{
    // at throws std::out_of_range for column 0 (which wraps to a huge index) or a column past the
    // line's end, so a wrong column fails the test instead of writing out of bounds.
    line.at(column - 1) = byte;
    return line;
}

class SalesRun : public ImportFixture, public ::testing::Test {
protected:
    // weekDate stays empty unless a test passes one; only the reader B test does.
    SalesRunResult run(SalesSource source, std::string weekDate = {})
    {
        return runSalesImport({dbPath, importFolder, std::move(source), std::move(weekDate), folder.path()}, port);
    }

    // inv.ust with item 501, cust.ust with customer 900.
    void newItemAndCustomer()
    {
        // A single inv.ust line for item 501 and a single cust.ust line for customer 900, used by
        // tests whose ianal.ust sells to them.
        file("inv.ust", {fixedLine({{1, 6, "501"}, {17, 2, "3"}, {19, 28, "NEW GUM", true}, {47, 4, "1"},
                                    {59, 6, "1"}, {65, 5, "9"}, {70, 3, "1"}, {73, 6, "1"}})});
        file("cust.ust", {fixedLine({{1, 6, "900"}, {7, 30, "CORNER STORE", true}, {124, 6, "0"}})});
    }
    void expectThreeFilesKept()
    {
        // A refused or failed three-file run must leave all three inputs in place for a rerun.
        for (const char* f : {"inv.ust", "cust.ust", "ianal.ust"})
            EXPECT_TRUE(inImportFolder(f)) << f;
    }
};

TEST_F(SalesRun, ReaderA_PostsTheExactRow_DeletesTheFile_AndReportsTheCount)
{
    customer(123);
    item(471);
    // The second quantity "5-" carries a trailing minus and is read as -5.
    file("qvxfer.txt", {qvxferLine("000512", "20240105", "123", "471", "12", "2.75"),
                        qvxferLine("000513", "20240106", "123", "471", "5-", "2.75")});

    const auto result = run(qvxferSource());

    EXPECT_EQ(result.outcome, RunOutcome::Posted);
    // Invoice "000512" posts as 512 and 20240105 as 1/5/2024. The count is 2 rows and the units
    // are 12 + (-5) = 7.
    EXPECT_EQ(tracking(), (std::vector<std::string>{"123 0 471 12 12 1/5/2024 512 2.75",
                                                    "123 0 471 -5 -5 1/6/2024 513 2.75"}));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{
                                 "The import was successful.  2 records were created. Total units sold: 7"});
    EXPECT_EQ(boxes.last().request.title, "Import Successful");
    EXPECT_FALSE(inImportFolder("qvxfer.txt"));
    // The last progress status names the item of the last line posted.
    EXPECT_EQ(port.progress.statuses.back(), "Item Tracking:    471");
}

TEST_F(SalesRun, ReaderC_ReadsTwoDigitYears_AndFindsTheFileWhateverItsCase)
{
    customer(123);
    item(471);
    // An accented character (one byte in the file) in the column between
    // the invoice and the date moves no later field.
    file("USXFER.TXT", {withByte(commonLine("512", "010524", "123", "471", "12", "2.75"), 7, '\xC9'), ""});

    // The source names usxfer.txt in lower case, yet the file written is USXFER.TXT. Date 010524
    // is read as mmddyy, giving 1/5/2024. The byte at column 7 falls in the gap between the
    // invoice (1-6) and the date (8-13), and the trailing empty line is skipped.
    EXPECT_EQ(run(commonSalesSource("usxfer.txt")).outcome, RunOutcome::Posted);
    EXPECT_EQ(tracking(), std::vector<std::string>{"123 0 471 12 12 1/5/2024 512 2.75"});
    EXPECT_FALSE(inImportFolder("USXFER.TXT"));
}

TEST_F(SalesRun, ReaderB_DatesEveryLineByTheWeekBox_AndKeepsItsFile)
{
    customer(7);
    item(1234);
    // Customer in columns 1-3, a free text in 4-8, item in 9-15 and quantity in 21-30. The second
    // line leaves the text columns blank.
    file("wcscemw.dat", {fixedLine({{1, 3, "7"}, {4, 5, "CAF\xC9", true}, {9, 7, "1234"}, {21, 10, "3"}}),
                         fixedLine({{1, 3, "7"}, {9, 7, "1234"}, {21, 10, "4.5"}})});

    // Every line takes the given week date, and invoice and price post as 0.
    EXPECT_EQ(run(corlinSalesSource(), "12/12/2026").outcome, RunOutcome::Posted);
    EXPECT_EQ(tracking(), (std::vector<std::string>{"7 0 1234 3 3 12/12/2026 0 0", "7 0 1234 4.5 4.5 12/12/2026 0 0"}));
    EXPECT_TRUE(inImportFolder("wcscemw.dat"));
}

TEST_F(SalesRun, ThreeFiles_AddItemsAndCustomersWithTheirRows_AndPostTheLines)
{
    // Accented texts (one byte each in the file) before later fields.
    file("inv.ust", {fixedLine({{1, 6, "000501"}, {7, 10, "12345"}, {17, 2, "3"}, {19, 28, "JALAPE\xD1O GUM", true}, {47, 4, "12"},
                                {51, 8, "1 OZ", true}, {59, 6, "1.25"}, {65, 5, "9"}, {70, 3, "24"}, {73, 6, "77"}}),
                     fixedLine({{1, 6, "502"}, {7, 10, "ABC"}, {17, 2, "3"}, {19, 28, "NEW MINT", true}, {47, 4, "1"},
                                {59, 6, "2-"}, {65, 5, "9"}, {70, 3, "1"}, {73, 6, "78"}})});
    file("cust.ust", {fixedLine({{1, 6, "900"}, {7, 30, "JOS\xC9 DELI", true}, {62, 25, "CALLE ESPA\xD1" "A", true},
                                 {87, 25, "SAN JOS\xC9", true}, {112, 2, "CA"}, {124, 6, "42"}})});
    // The replaced byte at column 7 sits between customer (1-6) and promotion (8-13). The blank
    // second line is skipped, and "000000" and "001234" lose their leading zeros.
    file("ianal.ust", {withByte(ianalLine("900", "0", "501", "12-", "20240105", "77"), 7, '\xD1'), "",
                       ianalLine("900", "000000", "001234", "1", "20240105", "77"),
                       ianalLine("900", "0", "502", "2", "20240106", "78")});
    // Item 1234 is already in the inventory, so the ianal.ust line for it needs no inv.ust line.
    item(1234);

    const auto result = run(threeFileSource());

    EXPECT_EQ(result.outcome, RunOutcome::Posted);
    // Three rows from three non-blank lines, and the total is -12 + 1 + 2 = -9.
    EXPECT_EQ(tracking(), (std::vector<std::string>{"900 0 501 -12 -12 1/5/2024 77 0", "900 0 1234 1 1 1/5/2024 77 0",
                                                    "900 0 502 2 2 1/6/2024 78 0"}));
    const auto gum = db->queryFirst("SELECT Upc_Number, Price_Class, Description, Pack, Size, Price1, "
                                    "Primary_Vendor, CaseCount, Sequence, Project_Identifier FROM Inventory WHERE "
                                    "Item_Number = 501");
    ASSERT_TRUE(gum);
    EXPECT_EQ((*gum)["Upc_Number"].toDouble(), 12345);
    // Text fields keep their padding to the field width, 28 here, and the single byte \xD1 from
    // the file comes back as U+00D1.
    EXPECT_EQ((*gum)["Description"].toText(), "JALAPE\u00d1O GUM                ");
    EXPECT_EQ((*gum)["Pack"].toInt32(), 12);
    EXPECT_EQ((*gum)["Size"].toText(), "1 OZ    ");
    EXPECT_EQ((*gum)["CaseCount"].toInt32(), 24);
    EXPECT_EQ((*gum)["Price1"].toDouble(), 1.25);
    EXPECT_EQ((*gum)["Sequence"].toInt32(), 77);
    EXPECT_EQ((*gum)["Project_Identifier"].toText(), "US");
    // Item 502's UPC "ABC" is stored as 0, and its price "2-" as -2 under the trailing-minus rule.
    EXPECT_EQ(db->scalar("SELECT Upc_Number FROM Inventory WHERE Item_Number = 502").toDouble(), 0);
    EXPECT_EQ(db->scalar("SELECT Price1 FROM Inventory WHERE Item_Number = 502").toDouble(), -2);
    // Two history rows for the two items added from inv.ust.
    EXPECT_EQ(count("Inventory_History"), 2);
    const auto deli = db->queryFirst("SELECT C_Name, C_City, C_State, C_StatementAccount FROM Customer WHERE "
                                     "C_Number = 900");
    ASSERT_TRUE(deli);
    EXPECT_EQ((*deli)["C_Name"].toText(), "JOS\u00c9 DELI                     ");
    EXPECT_EQ((*deli)["C_City"].toText(), "SAN JOS\u00c9                 ");
    EXPECT_EQ((*deli)["C_State"].toText(), "CA");
    EXPECT_EQ((*deli)["C_StatementAccount"].toInt32(), 42);
    // Row counts the import writes for the new customer 900.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Cust_Sales_History WHERE C_Number = 900").toInt64(), 12);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Cust_Pricing WHERE C_Number = 900 AND Price_Level = 1").toInt64(), 99);
    EXPECT_EQ(boxes.last().request.text,
              "The import was successful.  3 records were created. Total units sold: -9");
    for (const char* f : {"inv.ust", "cust.ust", "ianal.ust"})
        EXPECT_FALSE(inImportFolder(f)) << f;
}

TEST_F(SalesRun, AnUnknownCustomerRefusesTheRun_WithNothingPostedOrAdded_AndTheFilesKept)
{
    item(1234);
    newItemAndCustomer();
    file("ianal.ust", {ianalLine("900", "0", "501", "1", "20240105", "1"),
                       ianalLine("555", "0", "1234", "1", "20240105", "1")});

    EXPECT_EQ(run(threeFileSource()).outcome, RunOutcome::Refused);

    // Only the refusal box is shown, naming the one unknown customer.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Customer Number: 555 not found.  Please correct and Re-run."});
    EXPECT_EQ(boxes.last().request.title, "Invalid Customer Number");
    EXPECT_TRUE(tracking().empty());
    // The one inventory row is the seeded item 1234: item 501 from inv.ust was not added either.
    EXPECT_EQ(count("Inventory"), 1);
    EXPECT_EQ(count("Customer"), 0);
    EXPECT_EQ(count("Cust_Pricing"), 0);
    expectThreeFilesKept();
}

TEST_F(SalesRun, AnUnknownItemOrOneWithoutDescriptionRefusesTheRun)
{
    customer(123);
    // A row with only an item number and no description counts as an item not found.
    db->exec("INSERT INTO Inventory (Item_Number) VALUES (471)");
    file("qvxfer.txt", {qvxferLine("1", "20240105", "123", "471", "1", "1")});

    EXPECT_EQ(run(qvxferSource()).outcome, RunOutcome::Refused);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Item Number: 471 not found.  Please correct and Re-run."});
    EXPECT_EQ(boxes.last().request.title, "Invalid Item Number");
    EXPECT_TRUE(tracking().empty());
    EXPECT_TRUE(inImportFolder("qvxfer.txt"));
}

TEST_F(SalesRun, ABadQuantityIsToldAndPostedAsZero_ABadCustomerFieldStopsTheRun)
{
    customer(123);
    item(471);
    file("qvxfer.txt", {qvxferLine("1", "20240105", "123", "471", "1X", "1")});
    EXPECT_EQ(run(qvxferSource()).outcome, RunOutcome::Posted);
    // The bad quantity "1X" is reported, with the item number right-aligned in its six columns,
    // and posted as quantity 0.
    EXPECT_EQ(boxes.texts().front(), "Invalid Data: 1X Reference:    471 - Set to 0");
    EXPECT_EQ(tracking(), std::vector<std::string>{"123 0 471 0 0 1/5/2024 1 1"});

    boxes.clear();
    // The second line's blank customer reads as six spaces, which is no number, so that run fails.
    file("qvxfer.txt", {qvxferLine("1", "20240105", "123", "471", "1", "1"),
                        qvxferLine("1", "20240105", "", "471", "1", "1")});
    EXPECT_EQ(run(qvxferSource()).outcome, RunOutcome::Failed);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"ERROR: 13 An unexpected error occurred.\r\n\r\nFile "
                                                      "qvxfer.txt, line 2, field customer: \"      \""});
    EXPECT_EQ(boxes.last().request.title, "ERROR MESSAGE");
    // The one row left is from the first run: the failed run posted none of its lines, not even
    // the good first one.
    EXPECT_EQ(tracking().size(), 1u);
    EXPECT_TRUE(inImportFolder("qvxfer.txt"));
}

// A missing file keeps the box's words and is named below them: the first
// of the run's files that is not there.
TEST_F(SalesRun, AMissingFileIsError53_NamedBelowTheBox_AndANameOutsideTheImportFolderIsRefused)
{
    // The fixed words of error 53; the path of the missing file follows them.
    const std::string words = "ERROR: 53  Import file(s) not found.  Be sure to run the export program from your "
                              "other application and make sure that the files are in the correct location.\r\n\r\n"
                              "File not found: ";
    // No brellin.txt exists in the import folder.
    EXPECT_EQ(run(commonSalesSource("brellin.txt")).outcome, RunOutcome::Failed);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{words + platform::pathToUtf8(importFolder / "brellin.txt")});

    // The sales file is there, the items file of the three is not.
    file("ianal.ust", {ianalLine("900", "0", "501", "1", "20240105", "1")});
    // cust.ust exists but is empty, and inv.ust is absent, so the box names inv.ust.
    file("cust.ust", {});
    boxes.clear();
    EXPECT_EQ(run(threeFileSource()).outcome, RunOutcome::Failed);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{words + platform::pathToUtf8(importFolder / "inv.ust")});
    EXPECT_TRUE(inImportFolder("ianal.ust"));

    // secret.txt sits in the folder above the import folder, the target of the first two names
    // below.
    testsupport::writeBytes(folder / "secret.txt", "x\r\n");
    // A parent path with either separator, an absolute path, a drive-relative name and the parent
    // folder itself: each is refused with error 75, naming the import file as given.
    for (const char* name : {"../secret.txt", "..\\secret.txt", "/etc/passwd", "C:secret.txt", ".."}) {
        boxes.clear();
        EXPECT_EQ(run(commonSalesSource(name)).outcome, RunOutcome::Failed) << name;
        EXPECT_EQ(boxes.last().request.text,
                  "ERROR: 75 An unexpected error occurred.\r\n\r\nThe import file must be a file of the import "
                  "folder: " +
                      std::string(name))
            << name;
    }
    // None of the refused names touched the file they pointed to.
    EXPECT_TRUE(platform::fileExists(folder / "secret.txt"));
}

// A FIFO that a member of the shared folder's group put at the import
// file's name is refused at once. The engine's box keeps its words and says
// below them what was refused and why; the Halvern run shows the refusal
// itself, titled with its number.
TEST_F(SalesRun, ARefusedImportFileIsNamedWithItsReason_InEitherBox)
{
    // The wording shared by both cases; the engine's box puts its own error 75 words before it.
    const std::string refusal = "Path/File access error (" + platform::pathToUtf8(importFolder / "qvxfer.txt") +
                                ": a FIFO stands at its name, not a regular file)";
    const struct {
        SalesSource source;
        std::string text, title;
    } cases[] = {
        {qvxferSource(), "ERROR: 75 An unexpected error occurred.\r\n\r\n" + refusal, "ERROR MESSAGE"},
        {halvernSource(), refusal, "Error: 75"},
    };
    customer(123);
    item(471);
    // Opening a FIFO for reading blocks until a writer opens it, which is why it must be refused
    // before any read.
    ASSERT_EQ(::mkfifo((importFolder / "qvxfer.txt").c_str(), 0666), 0);
    const testsupport::NoHang noHang;
    for (const auto& c : cases) {
        boxes.clear();
        // Both sources fail on the FIFO, each with the text and title of its own case.
        EXPECT_EQ(run(c.source).outcome, RunOutcome::Failed) << c.title;
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.text});
        EXPECT_EQ(boxes.last().request.title, c.title);
    }
    // Neither run posted anything.
    EXPECT_TRUE(tracking().empty());
}

// Root's process made to read as any other user does: without its rights
// to read, and pass through, what is not its own. False where it cannot be.
bool readAsAnyUser()
{
    // Version 3 header with pid 0, the calling thread; capabilities in Linux are per thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, caps) != 0)
        return false;
    // Both capability numbers are below 32, so they sit in the first word. Only the effective set
    // is cleared, and nothing else in the sets changes.
    caps[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
    return ::syscall(SYS_capset, &header, caps) == 0;
}

// An import file this user may not read (in a group folder, a colleague's
// export left 0600) is named below the box's words with its owner, as the
// other refusals are.
TEST_F(SalesRun, AnImportFileThisUserMayNotReadIsNamedWithItsOwnerBelowTheBox)
{
    // chown and the capability change below need root.
    SKIP_UNLESS_ROOT();
    customer(123);
    item(471);
    file("qvxfer.txt", {"x"});
    const std::filesystem::path exported = importFolder / "qvxfer.txt";
    // The file becomes another member's own, readable only by that owner.
    ASSERT_EQ(::chown(exported.c_str(), testsupport::kOtherMember, testsupport::kOtherMember), 0);
    ASSERT_EQ(::chmod(exported.c_str(), 0600), 0);
    testsupport::OtherUser clerk(
        [&](testsupport::OtherUser& self) {
            // Without dropping the two rights, root would read the 0600 file and the refusal would
            // never be shown.
            if (!readAsAnyUser())
                return self.send("root's rights to read any file cannot be given up here");
            // The outcome is not checked here; only the box texts sent back are compared.
            run(qvxferSource());
            for (const std::string& text : boxes.texts())
                self.send(text);
        },
        ::geteuid());
    // The box names the file and, in the system's words, its owner and that this user may not read
    // it.
    EXPECT_EQ(clerk.receive(), "ERROR: 75 An unexpected error occurred.\r\n\r\nPath/File access error (" +
                                   platform::pathToUtf8(exported) + ": it is bin's, and this user may not read it)");
    EXPECT_EQ(clerk.receive(), "(ended)");
}

// Below the error box's own words comes only what the system itself said:
// a refusal it worded, an engine error in its words; never the database
// engine's or the C++ library's own text.
TEST_F(SalesRun, TheErrorBoxShowsBelowItOnlyWhatTheSystemWorded)
{
    using platform::err::DatabaseError;
    // A case's description, the action that fails inside runWithErrorBox, the error number whose
    // box words are expected, and the text expected below them, empty when nothing may be added.
    struct Case {
        const char* what;
        std::function<void()> fails;
        int number;
        std::string below;
    };
    // clang-format off
    const Case cases[] = {
        {"an engine message the system has no words for", [&] { db->exec("SELECT FROM Inventory"); },
         DatabaseError, ""},
        {"a trigger's abort",
         [&] {
             // A temporary trigger that aborts every insert into Inventory, so the item call that
             // follows fails inside the engine.
             db->exec("CREATE TEMP TRIGGER no_items BEFORE INSERT ON Inventory BEGIN SELECT RAISE(ABORT, 'disk "
                      "gone'); END");
             item(1);
         },
         DatabaseError, ""},
        {"the C++ library's failure", [] { throw std::length_error("basic_string::_M_create"); }, DatabaseError, ""},
        {"a refusal the system worded",
         [] {
             // An error already in the system's words, which the box shows below its own under
             // that error's number.
             throw platform::Error(platform::err::PathFileAccess,
                                   "The import file must be a file of the import folder: ../x");
         },
         platform::err::PathFileAccess, "\r\n\r\nThe import file must be a file of the import folder: ../x"},
        {"an engine error in the system's words", [&] { db->exec("SELECT * FROM Nowhere"); },
         platform::err::ObjectNotFound,
         "\r\n\r\nThe database engine cannot find the input table or query 'Nowhere'.  Make sure it exists and "
         "that its name is spelled correctly."},
        {"a column the table lacks", [&] { db->exec("SELECT Foo FROM Inventory"); }, DatabaseError,
         "\r\n\r\nThe database " + platform::pathToUtf8(dbPath) + " has no column Foo in its table Inventory: the "
         "data folder is of an older version of the program, or damaged."},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Names the failing case in the output of every expectation in this pass.
        SCOPED_TRACE(c.what);
        boxes.clear();
        // The function reports failure with false and shows exactly one box.
        EXPECT_FALSE(runWithErrorBox(port, c.fails));
        // Empty below text means only the error number's own words may appear.
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{errorBoxText(c.number) + c.below});
        EXPECT_EQ(boxes.last().request.title, "ERROR MESSAGE");
    }
}

// A data folder of an older version (or a damaged one), whose sales record
// lacks a column the import writes: the box names the database, the table
// and the column below its own words, and nothing is posted.
TEST_F(SalesRun, ASalesRecordThatLacksAColumnIsNamedBelowTheErrorBox)
{
    customer(123);
    item(471);
    // The posting's statement meets the first; the look for lines already
    // posted, before it, the second.
    for (const char* column : {"Price", "Invoice_Number"}) {
        SCOPED_TRACE(column);
        // Drops accumulate, so on the second pass both columns are gone, yet Invoice_Number is
        // named: the lookup for lines already posted runs before the posting and fails first.
        db->exec(std::string("ALTER TABLE Item_Tracking DROP COLUMN ") + column);
        file("qvxfer.txt", {qvxferLine("000512", "20240105", "123", "471", "12", "2.75")});
        boxes.clear();
        EXPECT_EQ(run(qvxferSource()).outcome, RunOutcome::Failed);
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{
                                     errorBoxText(platform::err::DatabaseError) + "\r\n\r\nThe database " +
                                     platform::pathToUtf8(dbPath) + " has no column " + column +
                                     " in its table Item_Tracking: the data folder is of an older version of the "
                                     "program, or damaged."});
        // Nothing reached the sales record on either pass.
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Item_Tracking").toInt64(), 0);
        EXPECT_TRUE(inImportFolder("qvxfer.txt"));
    }
}

TEST_F(SalesRun, AFailureHalfWayThroughThePostingLeavesTheDatabaseAsBefore)
{
    item(1234);
    customer(1);
    // A row posted before the run, which must survive unchanged.
    db->exec("INSERT INTO Item_Tracking (C_Number, Item_Number, Quantity_Shipped, Invoice_Date) VALUES "
             "(1, 1234, 9, '2024-01-01')");
    // The sales record refuses the third line, after the items, the customer
    // and two lines have been written.
    db->exec("CREATE TRIGGER fail_half_way BEFORE INSERT ON Item_Tracking WHEN NEW.Invoice_Number = 3 "
             "BEGIN SELECT RAISE(ABORT, 'disk gone'); END");
    newItemAndCustomer();
    file("ianal.ust", {ianalLine("900", "0", "501", "1", "20240105", "1"),
                       ianalLine("900", "0", "1234", "1", "20240105", "2"),
                       ianalLine("900", "0", "501", "1", "20240105", "3")});

    EXPECT_EQ(run(threeFileSource()).outcome, RunOutcome::Failed);

    EXPECT_EQ(boxes.last().request.title, "ERROR MESSAGE");
    // Only the row from before the run remains: the two lines posted ahead of the aborted third
    // were rolled back.
    EXPECT_EQ(tracking(), std::vector<std::string>{"1 0 1234 9 0 1/1/2024 0 0"});
    // Item 501 added from inv.ust was rolled back too, leaving the seeded 1234.
    EXPECT_EQ(count("Inventory"), 1);
    EXPECT_EQ(count("Inventory_History"), 0);
    // The one customer is the seeded customer 1; customer 900 was not kept.
    EXPECT_EQ(count("Customer"), 1);
    EXPECT_EQ(count("Cust_Pricing"), 0);
    expectThreeFilesKept();
}

TEST_F(SalesRun, TheSameFileRunTwiceAsksBeforePostingAgain_DefaultingToNo)
{
    customer(123);
    item(471);
    const std::vector<std::string> lines{qvxferLine("512", "20240105", "123", "471", "12", "2.75"),
                                         qvxferLine("513", "20240105", "123", "471", "1", "2.75")};
    file("qvxfer.txt", lines);
    ASSERT_EQ(run(qvxferSource()).outcome, RunOutcome::Posted);

    boxes.clear();
    file("qvxfer.txt", {lines[0], qvxferLine("514", "20240105", "123", "471", "1", "2.75")});
    // The box's answer is the default, the second button, No. The run is then cancelled and
    // nothing is posted.
    EXPECT_EQ(run(qvxferSource()).outcome, RunOutcome::Cancelled);  // Enter: the default button
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].request.text,
              "1 of the 2 sales lines of this file are already in the sales record (same invoice, customer, item, "
              "date and quantity).  The file may have been imported before.\r\n\r\nPost these lines again ?");
    EXPECT_EQ(boxes.shown()[0].request.title, "Already Imported");
    EXPECT_EQ(boxes.shown()[0].request.defaultButton, platform::DefaultButton::Second);
    EXPECT_EQ(boxes.shown()[0].answer, Answer::No);
    EXPECT_EQ(boxes.shown()[1].request.text, "Data was not processed.");
    EXPECT_EQ(boxes.shown()[1].request.title, "Operation Cancelled");
    // Still only the first run's two rows.
    EXPECT_EQ(tracking().size(), 2u);
    EXPECT_TRUE(inImportFolder("qvxfer.txt"));

    boxes.clear();
    // Answering Yes posts both lines of the kept file again: 2 + 2 = 4 rows, and the file is then
    // deleted.
    boxes.answer(Answer::Yes);
    EXPECT_EQ(run(qvxferSource()).outcome, RunOutcome::Posted);
    EXPECT_EQ(tracking().size(), 4u);
    EXPECT_FALSE(inImportFolder("qvxfer.txt"));
}

TEST_F(SalesRun, TwoWorkstationsStagingAtOnceNeverMixTheirLines)
{
    customer(123);
    item(471);
    // Another workstation has staged its lines and not posted them yet.
    platform::Database other(dbPath);
    // Staged from a second connection to the same database, with quantity 99 so its row can be
    // told apart.
    stageSalesLines(other, {SalesLine{123, 0, 471, 99, platform::dates::make(2024, 2, 2), 7, 1}});

    file("qvxfer.txt", {qvxferLine("512", "20240105", "123", "471", "12", "2.75")});
    EXPECT_EQ(run(qvxferSource()).outcome, RunOutcome::Posted);

    // The run posted only its own line, not the other connection's staged one.
    EXPECT_EQ(tracking(), std::vector<std::string>{"123 0 471 12 12 1/5/2024 512 2.75"});
    // The other connection's staged row is still there, untouched.
    EXPECT_EQ(other.scalar("SELECT COUNT(*) FROM Import_Temp").toInt64(), 1);
    EXPECT_EQ(other.scalar("SELECT Quantity_Shipped FROM Import_Temp").toDouble(), 99);
}

TEST_F(SalesRun, AThreeFileItemAlreadyInTheMasterStopsTheRunWithNothingKept)
{
    item(501);
    newItemAndCustomer();
    file("ianal.ust", {ianalLine("900", "0", "501", "1", "20240105", "1")});

    EXPECT_EQ(run(threeFileSource()).outcome, RunOutcome::Failed);
    // Item 501 is in the master already, so the three-file run stops with error 3022 and names it.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"ERROR: 3022 An unexpected error occurred.\r\n\r\nItem "
                                                      "Number: 501 is already in the inventory."});
    // Customer 900 from cust.ust was not kept either.
    EXPECT_EQ(count("Customer"), 0);
    EXPECT_TRUE(tracking().empty());
    expectThreeFilesKept();
}

TEST_F(SalesRun, AnUnreadableFieldNamesItsFileLineAndField_InTheErrorBox)
{
    const std::string goodItem = fixedLine({{1, 6, "501"}, {17, 2, "3"}, {19, 28, "GUM", true}, {47, 4, "1"},
                                            {59, 6, "1"}, {65, 5, "9"}, {70, 3, "1"}, {73, 6, "1"}});
    const std::string goodCustomer = fixedLine({{1, 6, "900"}, {7, 30, "STORE", true}, {124, 6, "0"}});
    const std::string goodSale = ianalLine("900", "0", "501", "1", "20240105", "1");
    struct Case {
        std::vector<std::string> items, customers, sales;
        const char* where;
    } cases[] = {
        {{goodItem, fixedLine({{1, 6, "502"}, {17, 2, "3"}, {47, 4, "1X"}, {65, 5, "9"}, {70, 3, "1"}})},
         {goodCustomer},
         {goodSale},
         "File inv.ust, line 2, field pack: \"  1X\""},
        {{goodItem}, {fixedLine({{1, 6, "9OO"}})}, {goodSale}, "File cust.ust, line 1, field customer number: \"   9OO\""},
        {{goodItem},
         {goodCustomer},
         {goodSale, "", ianalLine("900", "0", "501", "1", "20241305", "1")},
         "File ianal.ust, line 3, field date: \"13/05/2024\""},
    };
    for (const auto& c : cases) {
        boxes.clear();
        file("inv.ust", c.items);
        file("cust.ust", c.customers);
        file("ianal.ust", c.sales);
        EXPECT_EQ(run(threeFileSource()).outcome, RunOutcome::Failed) << c.where;
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{"ERROR: 13 An unexpected error occurred.\r\n\r\n" +
                                                          std::string(c.where)});
        EXPECT_EQ(boxes.last().request.title, "ERROR MESSAGE");
        // No item is kept from any case, including good item 501.
        EXPECT_EQ(count("Inventory"), 0);
        expectThreeFilesKept();
    }
}

// Checks which file, date form and flags builtInSalesSource returns for each combination of its
// arguments.
TEST(SalesSources, TheBuiltInRunReadsBySourceAndEntry)
{
    EXPECT_EQ(builtInSalesSource(0, false, "")->fileName, "ianal.ust");
    // The ianal.ust source also reads the item and customer master files.
    EXPECT_TRUE(builtInSalesSource(0, false, "")->withMasters);
    EXPECT_EQ(builtInSalesSource(1, true, "Weekly Movement")->fileName, "qvxfer.txt");
    EXPECT_EQ(builtInSalesSource(1, true, "Weekly Movement")->layout.dateForm, DateForm::Yyyymmdd);
    EXPECT_EQ(builtInSalesSource(3, true, "Weekly Movement")->fileName, "wcscemw.dat");
    // The wcscemw.dat source keeps its file, as the reader B run shows.
    EXPECT_TRUE(builtInSalesSource(3, true, "Weekly Movement")->keepFile);
    // The same first argument with an entry naming qvxfer.txt reads it as mmddyy, unlike the
    // weekly qvxfer source.
    EXPECT_EQ(builtInSalesSource(0, true, "qvxfer.txt")->layout.dateForm, DateForm::Mmddyy);
    EXPECT_EQ(builtInSalesSource(9, true, "usxfer.txt")->fileName, "usxfer.txt");
    EXPECT_EQ(builtInSalesSource(4, true, "Weekly Sales Movement")->fileName, "sales.csv");
    // The fourth argument set to true makes the item the last field of the line.
    EXPECT_EQ(builtInSalesSource(4, true, "Weekly Sales Movement", true)->layout.item.kind,
              FieldSpec::Kind::LastField);
}

}  // namespace
