// The M&M Mars run from the sales record to the file: the week, the fill
// with its Invoices_Updated join, detail and trailer records byte for byte,
// the summary, and rows the file cannot hold.

#include "programme_fixture.h"

#include "mfrfiles/mm_file.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/progress.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace mfrtest;
using mfrfiles::ProgrammeRun;
using mfrfiles::RunOutcome;
using mfrfiles::RunSummary;

class MMFileTest : public ::testing::Test {
protected:
    MMFileTest()
    {
        setSupplierId(f, "MM", "M01");
        addItem(f, {.number = 501, .project = "MM", .description = "Bars", .pack = 24, .vendorItem = 12345});
        addItem(f, {.number = 502, .project = "MM", .description = "Bites", .pack = 12, .vendorItem = 77});
        addItem(f, {.number = 503, .project = "FL", .description = "Chips", .vendorItem = 5});
        addCustomer(f, {.number = 1001, .name = "Corner Store", .address = "5 Elm", .city = "Kettering Township Centre",
                        .zip = "45402-1234", .classOfTrade = "011"});
        addCustomer(f, {.number = 1002, .name = "Gas Stop", .address = "9 Oak", .city = "Dayton", .zip = "45403",
                        .classOfTrade = "FS"});
    }

    // A line counted in units, a case line of 2.5, a credit, a lower-case
    // "u" (cases) on an invoice that Invoices_Updated holds twice, and lines
    // that take no part.
    void aWeek()
    {
        addLine(f, {1001, 501, 12, day(2013, 1, 2), "U", 123456});
        addLine(f, {1001, 502, 2.5, day(2013, 1, 2), "", 123456});
        addLine(f, {1001, 501, -3, day(2013, 1, 3), "C", 123470});
        addLine(f, {1002, 502, 5, day(2012, 12, 30), "u", 200001});
        addLine(f, {1001, 501, 1, day(2012, 12, 29), "", 123400});  // the day before the week
        addLine(f, {1001, 503, 1, day(2013, 1, 2), "", 123456});    // another programme's item
        addLine(f, {9999, 501, 1, day(2013, 1, 2), "", 123499});    // a customer no longer there
        addLine(f, {1001, 9998, 1, day(2013, 1, 2), "", 123456});   // an item no longer there
        f.insert("Invoices_Updated", {{"Invoice_Number", 200001}});
        f.insert("Invoices_Updated", {{"Invoice_Number", 200001}});
        f.insert("Invoices_Updated", {{"Invoice_Number", 777}});
    }

    RunOutcome runMM(platform::Progress* through = nullptr)
    {
        run.endDate = day(2013, 1, 5);
        run.startDate = day(2012, 12, 20);  // as typed: the run does not look at it
        run.strProgram = "M&M Mars";
        const mfrfiles::WeeklyRunContext ctx{f.dbPath, f.folder.path(), through ? *through : progress,
                                             [this](const RunSummary& s) { summary = s; }};
        return mfrfiles::processFrito(run, "MM", ctx);
    }

    std::filesystem::path mmFile() const { return f.folder / "20130105.MM"; }

    MfrFixture f;
    platform::ScriptedMessages messages;
    platform::RecordingProgress progress;
    std::optional<RunSummary> summary;
    ProgrammeRun run;
};

std::string detail(const std::string& customer, const std::string& date, const std::string& cases,
                   const std::string& units, const std::string& vendorItem, const std::string& invoice,
                   const std::string& cls, const std::string& name, const std::string& address,
                   const std::string& city, const std::string& zip)
{
    return "M01" + customer + "000000" + date + cases + units + vendorItem + date + pad(invoice, 15) + cls +
           blanks(14) + pad(name, 30) + pad(address, 30) + pad(city, 23) + "OH" + zip + blanks(30);
}

TEST_F(MMFileTest, WritesTheWeekRecordByRecord)
{
    aWeek();
    ASSERT_EQ(runMM(), RunOutcome::Written);

    const std::string corner = "Corner Store";
    const std::vector<std::string> expected{
        detail("000001001", "130102", "0000000", "0000012", "12345", "123456", "01", corner, "5 Elm",
               "Kettering Township Cent", "45402"),
        detail("000001001", "130102", "0000002", "0000000", "00077", "123456", "01", corner, "5 Elm",
               "Kettering Township Cent", "45402"),
        detail("000001001", "130103", "-000003", "0000000", "12345", "123470", "01", corner, "5 Elm",
               "Kettering Township Cent", "45402"),
        detail("000001002", "121230", "0000005", "0000000", "00077", "200001", "FS", "Gas Stop", "9 Oak", "Dayton",
               "45403"),
        detail("000001002", "121230", "0000005", "0000000", "00077", "200001", "FS", "Gas Stop", "9 Oak", "Dayton",
               "45403"),
        // The case total adds the whole cases the details carry: 2 + -3 + 5 + 5.
        "9999999999999999" "0000002" "0000009" "0000012" "0000003" "0000005" "121230" "130105" + blanks(137),
    };
    EXPECT_EQ(linesOf(mmFile()), expected);
    for (const auto& line : linesOf(mmFile()))
        EXPECT_EQ(line.size(), 200u);

    EXPECT_EQ(run.strShortFileName, "20130105.MM");
    EXPECT_EQ(run.strFileName, mmFile());
    EXPECT_EQ(run.startDate, day(2012, 12, 30));
    // The work table was the run's own: the main database's is left alone.
    EXPECT_EQ(f.count("FLItemTracking"), 0);

    // The question, then the customer no longer there, with its units.
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].request.title, "Date Range To Process");
    EXPECT_EQ(messages.shown()[0].request.text,
              "Processing  M&M Mars  data for the week: \r\rSunday, December 30, 2012 thru Saturday, January 5, 2013"
              "\r\rSupplier ID: M01\r");
    EXPECT_EQ(messages.last().request.title, "Customers Not Found");
    EXPECT_EQ(messages.last().request.text,
              "These customers are no longer in the customer list, so their sales of the week are left out of the "
              "file:\r\rCustomer 9999: 1.00 units\r\rThe file is written without them.");
    EXPECT_EQ(progress.statuses,
              (std::vector<std::string>{"Clearing Previous Data ....", "Writing Invoice Records ...."}));

    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->heading,
              "M&M Mars data summary for:  \r\rSunday, December 30, 2012 thru Saturday, January 5, 2013");
    const std::array<std::optional<std::string>, 6> lines{"Total Customers: 2", "Total Cases: 9", "Total Units: 12",
                                                          "Total Invoices: 3",  "Total Records: 5", std::nullopt};
    EXPECT_EQ(summary->lines, lines);
}

// Credits alone: the trailer and the summary keep the minus sign.
TEST_F(MMFileTest, NegativeTotalsKeepTheirSign)
{
    addLine(f, {1001, 501, -3, day(2013, 1, 2), "", 1});
    addLine(f, {1001, 502, -4, day(2013, 1, 2), "U", 1});
    ASSERT_EQ(runMM(), RunOutcome::Written);
    const auto lines = linesOf(mmFile());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].substr(16, 35), "0000001" "-000003" "-000004" "0000001" "0000002");
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->lines[1], "Total Cases: -3");
    EXPECT_EQ(summary->lines[2], "Total Units: -4");
}

// The supplier ID is written as stored: its length sets the detail's.
TEST_F(MMFileTest, TheSupplierIdIsWrittenAsStored)
{
    addLine(f, {1001, 501, 1, day(2013, 1, 2), "", 1});
    for (const std::string id : {"MM20417", "M1"}) {
        setSupplierId(f, "MM", id);
        ASSERT_EQ(runMM(), RunOutcome::Written);
        const auto lines = linesOf(mmFile());
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].size(), id.size() + 197);
        EXPECT_EQ(lines[0].substr(0, id.size() + 9), id + "000001001");
        EXPECT_EQ(lines[1].size(), 200u);
    }
}

TEST_F(MMFileTest, AWeekWithoutLinesWritesNoFile)
{
    addLine(f, {1001, 501, 1, day(2012, 12, 29), "", 1});
    f.insert("FLItemTracking", {{"C_Number", 1}});
    EXPECT_EQ(runMM(), RunOutcome::NoRecords);
    EXPECT_FALSE(platform::fileExists(mmFile()));
    EXPECT_FALSE(summary);
    EXPECT_EQ(messages.last().request.title, "No Records Found");
    EXPECT_EQ(messages.last().request.text, "No  M&M Mars data was found for the date range:\r\rSunday, December 30, "
                                            "2012 thru Saturday, January 5, 2013\r");
    EXPECT_EQ(f.count("FLItemTracking"), 1);  // the main database's, left alone
}

TEST_F(MMFileTest, CancelLeavesTheWorkTableAndAnyEarlierFile)
{
    aWeek();
    f.insert("FLItemTracking", {{"C_Number", 1}});
    std::ofstream(mmFile(), std::ios::binary) << "earlier\r\n";
    messages.answer(platform::Answer::Cancel);
    EXPECT_EQ(runMM(), RunOutcome::Cancelled);
    EXPECT_EQ(f.count("FLItemTracking"), 1);
    EXPECT_EQ(bytesOf(mmFile()), "earlier\r\n");
    EXPECT_FALSE(summary);
}

// A row the file cannot hold is reported naming the item and the customer
// before anything is written: no file, no summary, the work table as it was.
class MMBadRowTest : public MMFileTest, public ::testing::WithParamInterface<BadRow> {};

TEST_P(MMBadRowTest, IsReportedAndNoFileIsLeft)
{
    aWeek();
    f.db->exec(GetParam().breakIt);
    expectStoppedBy(GetParam(), [&] { runMM(); });
    expectNoFileOf2013(f.folder.path());
    EXPECT_FALSE(summary);
    EXPECT_EQ(f.count("FLItemTracking"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MMBadRowTest,
    ::testing::Values(
        BadRow{"VendorItemTooWide", "UPDATE Inventory SET Vendor_ItemNumber = 123456 WHERE Item_Number = 501",
               platform::err::Overflow, {"Item 501", "Customer 1001", "123456"}},
        BadRow{"NoSupplierRow", "DELETE FROM Diskette_Programs WHERE Program_ID = 'MM'",
               platform::err::NoCurrentRecord, {"MM", "supplier ID"}},
        BadRow{"EmptySupplierId", "UPDATE Diskette_Programs SET ID_Number = '' WHERE Program_ID = 'MM'",
               platform::err::RequiredField, {"\"M&M Mars\" (code MM)", "no supplier ID", "Vendor Programs"}}),
    [](const auto& test) { return std::string(test.param.name); });

// Another workstation, while the run holds its work table with the week's
// lines in it: it reads and writes customers without waiting.
class OtherWorkstation : public platform::Progress {
public:
    explicit OtherWorkstation(const std::filesystem::path& db) : db_(db) {}
    void status(std::string_view text) override
    {
        if (text != "Writing Invoice Records ....")
            return;
        platform::Database other(db_);
        other.scalar("PRAGMA busy_timeout = 100");
        customers = other.scalar("SELECT COUNT(*) FROM Customer").toInt64();
        other.exec("UPDATE Customer SET C_Name = 'Renamed' WHERE C_Number = 1002");
        other.exec("INSERT INTO Customer (C_Number, C_Name) VALUES (1003, 'New Shop')");
        wrote = true;
    }
    void log(std::string_view) override {}
    void step(std::int64_t, std::int64_t) override {}

    std::int64_t customers = 0;
    bool wrote = false;

private:
    std::filesystem::path db_;
};

TEST_F(MMFileTest, OtherWorkstationsReadAndWriteCustomersDuringTheRun)
{
    aWeek();
    OtherWorkstation other(f.dbPath);
    try {
        ASSERT_EQ(runMM(&other), RunOutcome::Written);
    } catch (const platform::Error& e) {
        FAIL() << e.description();
    }
    EXPECT_TRUE(other.wrote);
    EXPECT_EQ(other.customers, 2);
    EXPECT_EQ(f.db->scalar("SELECT C_Name FROM Customer WHERE C_Number = 1002").toText(), "Renamed");
    EXPECT_EQ(f.count("Customer"), 3);
    // The run's file holds the week as the run read it.
    EXPECT_EQ(linesOf(mmFile()).size(), 6u);
}

}  // namespace
