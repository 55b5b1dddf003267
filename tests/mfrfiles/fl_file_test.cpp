// The Frito Lay run from the sales record to the pair of files: the range
// as typed, the customer and sales records byte for byte, the reported
// quantities and amounts, the summary, the copy of the pair, and rows the
// files cannot hold.

#include "programme_fixture.h"

#include "mfrfiles/copy_output.h"
#include "mfrfiles/fl_file.h"
#include "mfrfiles/output_claim.h"
#include "platform/file_claim.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/progress.h"

#include <gtest/gtest.h>

namespace {

using namespace mfrtest;
using mfrfiles::ProgrammeRun;
using mfrfiles::RunOutcome;
using mfrfiles::RunSummary;

class FLFileTest : public ::testing::Test {
protected:
    FLFileTest()
    {
        setSupplierId(f, "FL", "418822");
        addItem(f, {.number = 601, .project = "FL", .description = "Chips", .pack = 12, .vendorItem = 4711});
        addItem(f, {.number = 602, .project = "FL", .description = "Dip", .pack = 3, .vendorItem = 88});
        addItem(f, {.number = 603, .project = "MM", .description = "Bars", .pack = 24, .vendorItem = 5});
        addCustomer(f, {.number = 1001, .name = "Corner Store", .address = "5 Elm", .coName = "Suite 2",
                        .city = "Dayton", .zip = "12345-6789", .phone = "555-123-4567"});
        addCustomer(f, {.number = 1002, .name = "Gas Stop", .address = "9 Oak", .city = "Kettering Township Centre",
                        .zip = "45403", .phone = ""});
    }

    // A unit line, a plain line, a credit and a unit line of a third of a
    // case; the range as typed is eleven days, and one line lies in it
    // before the week.
    void aRange()
    {
        addLine(f, {1001, 601, 6, day(2013, 1, 2), "U", 5001, 2.40});
        addLine(f, {1001, 602, 3, day(2013, 1, 2), "", 5001, 3.333});
        addLine(f, {1001, 602, -2, day(2013, 1, 3), "", 5002, 5.00});
        addLine(f, {1002, 602, 1, day(2012, 12, 27), "U", 5003, 3.00});
        addLine(f, {1002, 602, 1, day(2012, 12, 25), "", 5004, 1.00});  // before the range
        addLine(f, {1002, 603, 1, day(2013, 1, 2), "", 5005, 1.00});    // another programme's item
    }

    RunOutcome runFL(const char* program = "Frito Lay")
    {
        run.startDate = day(2012, 12, 26);
        run.endDate = day(2013, 1, 5);
        run.creationDate = day(2013, 1, 7);
        run.strProgram = program;
        const mfrfiles::WeeklyRunContext ctx{f.dbPath, f.folder.path(), progress, [this](const RunSummary& s) { summary = s; }};
        return mfrfiles::processFrito1(run, "FL", ctx);
    }

    std::filesystem::path customerFile() const { return f.folder / "20130105.FLC"; }
    std::filesystem::path salesFile() const { return f.folder / "20130105.FLS"; }

    MfrFixture f;
    platform::ScriptedMessages messages;
    platform::RecordingProgress progress;
    std::optional<RunSummary> summary;
    ProgrammeRun run;
};

std::string sd(const std::string& vendorItem, const std::string& customer, const std::string& invoice,
               const std::string& date, const std::string& quantity, const std::string& amount)
{
    return "0000418822" "0000000020" + vendorItem + customer + invoice + date + date + quantity + amount + blanks(86) +
           "SD";
}

TEST_F(FLFileTest, WritesThePairRecordByRecord)
{
    aRange();
    ASSERT_EQ(runFL(), RunOutcome::Written);

    EXPECT_EQ(linesOf(customerFile()),
              (std::vector<std::string>{
                  "0000418822" "0000001001" + pad("Corner Store", 30) + pad("5 Elm", 30) + pad("Suite 2", 30) +
                      pad("Dayton", 25) + "OH" "123450000" "5551234567" + blanks(12) + "CD",
                  "0000418822" "0000001002" + pad("Gas Stop", 30) + pad("9 Oak", 30) + blanks(30) +
                      "Kettering Township Centr" "e" "OH" "454030000" "0000000000" + blanks(12) + "CD",
                  "0000418822" + blanks(127) + "000000002" + blanks(22) + "CT",
              }));
    EXPECT_EQ(linesOf(salesFile()),
              (std::vector<std::string>{
                  // 6 units of a pack of 12 at 2.40: half a case, 1.20.
                  sd("00004711", "0000001001", "0000005001", "20130102", "000000500", "000000120"),
                  // 3 cases at 3.333: 9.999 rounds to 10.00.
                  sd("00000088", "0000001001", "0000005001", "20130102", "000003000", "000001000"),
                  sd("00000088", "0000001001", "0000005002", "20130103", "-00002000", "-00001000"),
                  // 1 unit of a pack of 3 at 3.00: 0.333 of a case, 1.00.
                  sd("00000088", "0000001002", "0000005003", "20121227", "000000333", "000000100"),
                  "0000418822" + blanks(28) + "20121226" "20130105" "130107" "000000004" "00000000220" + blanks(88) +
                      "ST",
              }));
    for (const auto& file : {customerFile(), salesFile()})
        for (const auto& line : linesOf(file))
            EXPECT_EQ(line.size(), 170u);

    EXPECT_EQ(run.strShortFileName, "20130105.FL");
    EXPECT_EQ(run.strFileName, customerFile());
    EXPECT_EQ(run.strFileName2, salesFile());
    EXPECT_EQ(run.startDate, day(2012, 12, 26));

    EXPECT_EQ(messages.last().request.text,
              "Processing  Frito Lay  data for the week: \r\rWednesday, December 26, 2012 thru Saturday, January 5, "
              "2013\r\rSupplier ID: 0000418822\r");
    EXPECT_EQ(progress.statuses, (std::vector<std::string>{"Clearing Previous Data ....", "Writing Records ...."}));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->heading,
              "Frito Lay data summary for:  \r\rWednesday, December 26, 2012 thru Saturday, January 5, 2013");
    const std::array<std::optional<std::string>, 6> lines{" ", "Total Customers: 2", "Total Records: 4",
                                                          "Total Dollars: $2.20", " ", std::nullopt};
    EXPECT_EQ(summary->lines, lines);
}

// Halves go upward, also where the double for the half lies a hair below it.
TEST(FLReportedLine, RoundsHalvesUpward)
{
    struct Case {
        double quantity;
        bool unitLine;
        double pack;
        double price;
        std::int64_t thousandths;
        std::int64_t cents;
    };
    for (const Case c : {Case{6, true, 12, 2.40, 500, 120}, Case{1, true, 3, 3.00, 333, 100},
                         Case{3, false, 0, 3.333, 3000, 1000}, Case{-2, false, 1, 5.00, -2000, -1000},
                         Case{0.5, false, 1, 0.57, 500, 29}, Case{2, true, 3, 1.00, 667, 67},
                         Case{-1, true, 3, 3.00, -333, -100},
                         // 38.0003 x 3.333 is 126.6549999: a hair below the half cent.
                         Case{10, true, 3, 38.0003, 3333, 12665}, Case{1, false, 1, 0.285, 1000, 29},
                         Case{1, true, 8, 1.00, 125, 13}}) {
        const auto r = mfrfiles::reportedLine(c.quantity, c.unitLine, c.pack, c.price);
        EXPECT_EQ(r.thousandths, c.thousandths) << c.quantity << " at " << c.price;
        EXPECT_EQ(r.cents, c.cents) << c.quantity << " at " << c.price;
    }
}

TEST_F(FLFileTest, CreditsAloneShowANegativeTotal)
{
    addLine(f, {1001, 602, -2, day(2013, 1, 3), "", 5002, 5.00});
    ASSERT_EQ(runFL("Frito Lay New"), RunOutcome::Written);
    const auto lines = linesOf(salesFile());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(60, 20), "000000001" "-0000001000");
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->lines[3], "Total Dollars: -$10.00");
}

TEST_F(FLFileTest, AStartAfterTheEndFindsNoLines)
{
    aRange();
    run.startDate = day(2013, 1, 6);
    const mfrfiles::WeeklyRunContext ctx{f.dbPath, f.folder.path(), progress, [this](const RunSummary& s) { summary = s; }};
    run.endDate = day(2013, 1, 5);
    run.strProgram = "Frito Lay";
    EXPECT_EQ(mfrfiles::processFrito1(run, "FL", ctx), RunOutcome::NoRecords);
    EXPECT_EQ(messages.last().request.title, "No Records Found");
    EXPECT_FALSE(platform::fileExists(customerFile()));
    EXPECT_FALSE(platform::fileExists(salesFile()));
    EXPECT_FALSE(summary);
}

// The summary dialog's copy puts both files of the pair on the output
// drive and deletes them from the data folder.
TEST_F(FLFileTest, TheCopyTakesThePair)
{
    aRange();
    ASSERT_EQ(runFL("Frito Lay New"), RunOutcome::Written);
    const auto drive = f.folder / "drive";
    platform::createFolder(drive);
    const std::string customers = bytesOf(customerFile());
    const std::string sales = bytesOf(salesFile());

    const auto outcome = mfrfiles::copyOutputFile(run.files(), platform::pathToUtf8(drive));
    EXPECT_TRUE(outcome.copied);
    EXPECT_EQ(bytesOf(drive / "20130105.FLC"), customers);
    EXPECT_EQ(bytesOf(drive / "20130105.FLS"), sales);
    EXPECT_FALSE(platform::fileExists(customerFile()));
    EXPECT_FALSE(platform::fileExists(salesFile()));
}

// A row the files cannot hold is reported naming the item or the customer
// before anything is written: neither file, no summary.
class FLBadRowTest : public FLFileTest, public ::testing::WithParamInterface<BadRow> {};

TEST_P(FLBadRowTest, IsReportedAndNoFileIsLeft)
{
    aRange();
    f.db->exec(GetParam().breakIt);
    expectStoppedBy(GetParam(), [&] { runFL(); });
    expectNoFileOf2013(f.folder.path());
    EXPECT_FALSE(summary);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FLBadRowTest,
    ::testing::Values(
        BadRow{"PackOfZero", "UPDATE Inventory SET Pack = 0 WHERE Item_Number = 601", 11,
               {"Item 601", "Customer 1001", "pack of 0"}},
        BadRow{"NoPack", "UPDATE Inventory SET Pack = NULL WHERE Item_Number = 602", 11,
               {"Item 602", "Customer 1002", "no pack"}},
        BadRow{"PhoneWithLetters", "UPDATE Customer SET C_Phone = '555-CALL-NOW' WHERE C_Number = 1002",
               platform::err::TypeMismatch, {"Customer 1002", "C_Phone", "555CALLNOW"}},
        BadRow{"VendorItemTooWide", "UPDATE Inventory SET Vendor_ItemNumber = 123456789 WHERE Item_Number = 602",
               platform::err::Overflow, {"Item 602", "Customer 1001", "Vendor_ItemNumber", "123456789"}},
        BadRow{"SupplierIdWithLetters", "UPDATE Diskette_Programs SET ID_Number = 'FL-1' WHERE Program_ID = 'FL'",
               platform::err::TypeMismatch, {"ID_Number", "FL-1"}}),
    [](const auto& test) { return std::string(test.param.name); });

// Every row the files cannot hold is named in one message (the first 50,
// then how many more), and no file is written.
TEST_F(FLFileTest, EveryRowThatCannotBeWrittenIsNamedAtOnce)
{
    aRange();
    f.db->exec("UPDATE Customer SET C_Phone = '555-CALL-NOW'");
    f.db->exec("UPDATE Inventory SET Pack = 0 WHERE Item_Number = 602");
    for (int i = 0; i < 60; ++i)
        addLine(f, {1001, 602, 1, day(2013, 1, 4), "U", 6000 + i, 1.00});
    try {
        runFL();
        ADD_FAILURE() << "the run did not stop";
    } catch (const platform::Error& e) {
        const std::string& text = e.description();
        EXPECT_EQ(e.number(), platform::err::TypeMismatch);
        EXPECT_NE(text.find("63 rows cannot be written"), std::string::npos) << text;
        EXPECT_NE(text.find("Customer 1001: The value 555CALLNOW"), std::string::npos) << text;
        EXPECT_NE(text.find("Customer 1002: The value 555CALLNOW"), std::string::npos) << text;
        EXPECT_NE(text.find("Item 602 sold to Customer 1001: the line is counted in units, but the item has a pack "
                            "of 0"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("... and 13 more."), std::string::npos) << text;
    }
    expectNoFileOf2013(f.folder.path());
    EXPECT_FALSE(summary);
}

// An empty supplier ID would begin every record with zeros: the run is
// refused before its question, naming the programme row.
TEST_F(FLFileTest, AnEmptySupplierIdIsRefusedBeforeTheQuestion)
{
    aRange();
    for (const char* id : {"", "   "}) {
        setSupplierId(f, "FL", id);
        try {
            runFL();
            ADD_FAILURE() << "the run went on";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), platform::err::RequiredField);
            EXPECT_NE(e.description().find("\"Frito Lay\" (code FL) has no supplier ID"), std::string::npos)
                << e.description();
        }
        EXPECT_TRUE(messages.shown().empty());
        expectNoFileOf2013(f.folder.path());
    }
}

// The pair goes into place together: when the sales file cannot, the
// customer file of the week stays as it was.
TEST_F(FLFileTest, ThePairIsPutInPlaceTogetherOrNotAtAll)
{
    aRange();
    testsupport::writeBytes(customerFile(), "earlier customers");
    std::filesystem::create_directory(salesFile());
    testsupport::writeBytes(salesFile() / "inside", "x");
    try {
        runFL();
        ADD_FAILURE() << "the run went on";
    } catch (const platform::Error& e) {
        EXPECT_NE(e.description().find("20130105.FLS"), std::string::npos) << e.description();
    }
    EXPECT_EQ(testsupport::readBytes(customerFile()), "earlier customers");
    EXPECT_FALSE(summary);
    for (const auto& name : platform::listFiles(f.folder.path()))
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

// While another workstation's run holds the week's pair, this one is told
// so and writes nothing; a killed run's temporary files are cleared.
TEST_F(FLFileTest, AWeekBeingProducedElsewhereIsNotWritten)
{
    aRange();
    testsupport::writeBytes(f.folder / "~20130105.FLS.0123abcd.tmp", "killed run");
    {
        std::unique_ptr<platform::FileClaim> elsewhere;
        ASSERT_EQ(platform::FileClaim::tryClaim(f.folder / "20130105.FL", elsewhere),
                  platform::FileClaim::Result::Claimed);
        EXPECT_EQ(runFL(), RunOutcome::InUse);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.last().request.title, "File In Use");
        EXPECT_EQ(messages.last().request.text, mfrfiles::fileInUseText("20130105.FL"));
        EXPECT_FALSE(platform::fileExists(customerFile()));
        EXPECT_FALSE(summary);
    }
    ASSERT_EQ(runFL(), RunOutcome::Written);
    EXPECT_TRUE(platform::fileExists(salesFile()));
    EXPECT_FALSE(platform::fileExists(f.folder / "~20130105.FLS.0123abcd.tmp"));
}

}  // namespace
