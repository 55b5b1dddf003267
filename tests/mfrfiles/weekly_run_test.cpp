// The weekly QV run from the sales record to the finished file: the week
// rule, the expansion of promotions and components, the keys, the records
// byte for byte, and what a failing run leaves behind.

#include "mfr_fixture.h"

#include "common/crlf_lines.h"

#include "mfrfiles/weekly_extract.h"
#include "mfrfiles/weekly_run.h"
#include "platform/file_claim.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/progress.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace mfrtest;
using mfrfiles::ProgrammeRun;
using mfrfiles::RunOutcome;
using mfrfiles::RunSummary;

using testsupport::crlfLines;

class WeeklyRunTest : public ::testing::Test {
protected:
    RunOutcome runQV(platform::Progress* progressOverride = nullptr)
    {
        run.endDate = day(2013, 4, 5);
        run.strProgram = "Vornak";
        mfrfiles::WeeklyRunContext ctx{f.dbPath, f.output, progressOverride ? *progressOverride : progress,
                                       [this](const RunSummary& s) { summary = s; }};
        return mfrfiles::processQV(run, "QV", ctx);
    }
    std::filesystem::path qvFile() const { return f.output / "20130405.QV"; }

    // One week of each kind of line: a plain item sold, returned and sold
    // outside the week, a promotional item (code 2), an assortment (code 3)
    // returned, an open-promotion line and an item of another programme.
    void standardWeek()
    {
        f.distributor();
        f.item({.number = 101, .upc = 712345678905, .description = "Plain Kings", .onHand = 50, .quarterly = 30});
        f.item({.number = 202, .promoCode = 2, .upc = 28200003577, .description = "Promo Pack",
                .altDesc = "Promo Alt"});
        f.promotion(202, "Buy 2 get 1");
        f.item({.number = 303, .promoCode = 3, .upc = 3333, .description = "Combo", .onHand = 5});
        f.promotion(303, "Combo Deal");
        f.component(303, 401, 2);
        f.component(303, 402, 1);
        f.item({.number = 401, .upc = 1111, .description = "Comp A", .sticks = 10});
        f.item({.number = 402, .upc = 2222, .description = "Comp B", .sticks = 10});
        f.item({.number = 505, .upc = 5555, .description = "Open Item"});
        f.openPromotion(9001, "Spring Open");
        f.item({.number = 606, .project = "ZR", .upc = 6666, .description = "Other Programme", .onHand = 8});

        f.customer(1001, "Corner Store", "5 Elm", "Suite 2", "Dayton", "45402-1234");
        f.customer(1002, "Gas Stop", "9 Oak", "", "Kettering Township Center", "45403");

        f.sale(1001, 101, 10, day(2013, 3, 30));  // first day of the week
        f.sale(1001, 101, 5, day(2013, 4, 5));    // last day
        f.sale(1001, 101, -3, day(2013, 4, 2));   // a return
        f.sale(1001, 101, 7, day(2013, 3, 29));   // the day before the week
        f.sale(1001, 202, 4, day(2013, 4, 1));
        f.sale(1002, 303, -2, day(2013, 4, 3));
        f.sale(1002, 505, 6, day(2013, 4, 4), 9001);
        f.sale(1001, 606, 1, day(2013, 4, 4));
    }

    MfrFixture f;
    platform::ScriptedMessages messages;
    platform::RecordingProgress progress;
    std::optional<RunSummary> summary;
    ProgrammeRun run;
};

std::string uir(const std::string& upc, const std::string& sku, const std::string& desc, const std::string& sticks,
                const std::string& flag, const std::string& promo, const std::string& stock)
{
    return "UIR" + upc + "    " + sku + pad(desc, 40) + sticks + flag + pad(promo, 48) + stock;
}

std::string pch(const std::string& customer, const std::string& upc, const std::string& sku, const std::string& qty)
{
    return "PCH" + customer + customer + upc + "    " + sku + qty;
}

TEST_F(WeeklyRunTest, WritesTheWeekRecordByRecord)
{
    standardWeek();
    run.overwrite = true;
    ASSERT_EQ(runQV(), RunOutcome::Written);

    // clang-format off
    const std::vector<std::string> expected{
        "DID" "QV1234  " "  1 " "20130405" + pad("Acme Wholesale", 32) + pad("1 Main St", 32) + pad("", 32) +
            pad("Springfield", 24) + "IL" "62701-123" + pad("Smith", 20) + pad("Jo", 20) + "2175550100" "2175550101",
        // Stocked items first (the assortment as its components), then the
        // keys that only sold.
        uir("1234567890", "000000000101", "Plain Kings", "0020", "N", "", "0000050.00"),
        uir("0000001111", "000303000401", "Comp A", "0010", "Y", "Combo Deal", "0000010.00"),
        uir("0000002222", "000303000402", "Comp B", "0010", "Y", "Combo Deal", "0000005.00"),
        uir("2820000357", "000202000202", "Promo Alt", "0020", "Y", "Buy 2 get 1", "0000000.00"),
        uir("0000005555", "009001000505", "Open Item", "0020", "Y", "Spring Open", "0000000.00"),
        "ROI" "00001001" "00001001" + pad("Corner Store", 32) + pad("5 Elm", 32) + pad("Suite 2", 32) +
            pad("Dayton", 24) + "OH" "454021234",
        pch("00001001", "1234567890", "000000000101", "000015.00"),
        pch("00001001", "2820000357", "000202000202", "000004.00"),
        pch("00001001", "1234567890", "000000000101", "-00003.00"),
        // A city longer than its column is cut to it.
        "ROI" "00001002" "00001002" + pad("Gas Stop", 32) + pad("9 Oak", 32) + pad("", 32) +
            "Kettering Township Cente" "OH" "45403    ",
        pch("00001002", "0000005555", "009001000505", "000006.00"),
        pch("00001002", "0000001111", "000303000401", "-00004.00"),
        pch("00001002", "0000002222", "000303000402", "-00002.00"),
        "TTL" "QV1234  " "20130405" "00000005" "00000002" "000000006" "000000016.00"
        "0000000.00" "0000000.00" "0000000.00" "0000000.00",
    };
    // clang-format on
    EXPECT_EQ(crlfLines(qvFile()), expected);

    EXPECT_EQ(run.strShortFileName, "20130405.QV");
    EXPECT_EQ(run.strFileName, qvFile());
    EXPECT_EQ(run.startDate, day(2013, 3, 30));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->heading, "Vornak data summary for:  \r\rSaturday, March 30, 2013 thru Friday, April 5, 2013");
    EXPECT_EQ(summary->lines[0], "Total UIR Records: 5");
    EXPECT_EQ(summary->lines[1], "Total ROI Records: 2");
    EXPECT_EQ(summary->lines[2], "Total PCH Records: 6");
    EXPECT_EQ(summary->lines[3], "Total Units: 16.00");
    EXPECT_TRUE(summary->hidden[4]);
    EXPECT_FALSE(summary->lines[5]);

    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().request.title, "Date Range To Process");
    EXPECT_EQ(messages.last().request.text, "Processing  Vornak  data for the week: \r\rSaturday, March 30, 2013 thru "
                                            "Friday, April 5, 2013\r");
}

// A key sold without a unit takes one of its lines whose item is in the
// master: its first, or the one whose promotion comes first (none before
// any, case ignored, the first of equals). Keys come out in order.
TEST_F(WeeklyRunTest, EachSoldKeyTakesTheChosenLineOfAnItemInTheMaster)
{
    using mfrfiles::KeyLineChoice;
    using platform::Value;
    f.item({.number = 10, .description = "Ten"});
    f.item({.number = 20, .description = "Twenty"});
    platform::Database db(f.dbPath);
    mfrfiles::createWorkTables(db);
    const auto line = [&](const char* sku, int promo, int item, const Value& promotion) {
        db.exec("INSERT INTO QVExtractTable (SKU_Number, Promo_Number, Item_Number, Promotion) VALUES (?, ?, ?, ?)",
                {Value(sku), Value(promo), Value(item), promotion});
    };
    line("000009000020", 9, 99, Value("Gone"));  // item 99 is not in the master
    line("000009000020", 9, 20, Value("beta"));
    line("000009000020", 9, 20, Value::null());
    line("000009000020", 9, 20, Value("Alpha"));
    line("000000000030", 0, 30, Value::null());  // no line of an item in the master
    line("000008000010", 8, 10, Value("Zulu"));
    line("000008000010", 8, 10, Value("alpha"));
    line("000008000010", 8, 10, Value("ALPHA"));
    line("000000000010", 0, 10, Value(""));  // has its unit already
    const auto hasUnit = [](const std::string& sku) { return sku == "000000000010"; };

    struct Case {
        KeyLineChoice choice;
        Value promotionOf8, promotionOf9;
    };
    for (const Case& c : {Case{KeyLineChoice::First, Value("Zulu"), Value("beta")},
                          Case{KeyLineChoice::LowestPromotion, Value("alpha"), Value::null()}}) {
        const auto sold = mfrfiles::soldKeysWithoutUnit(
            db, ", i.Description AS Description", c.choice, hasUnit);
        ASSERT_EQ(sold.size(), 2u);
        EXPECT_EQ(sold[0].sku, "000008000010");
        EXPECT_EQ(sold[0].promotion.kind(), c.promotionOf8.kind());
        EXPECT_EQ(sold[0].promotion.textOr("(none)"), c.promotionOf8.textOr("(none)"));
        EXPECT_EQ(sold[0].item["Description"].toText(), "Ten");
        EXPECT_EQ(sold[1].sku, "000009000020");
        EXPECT_EQ(sold[1].promotion.textOr("(none)"), c.promotionOf9.textOr("(none)"));
        EXPECT_EQ(sold[1].promoNumber.toInt64(), 9);
        EXPECT_EQ(sold[1].item["Description"].toText(), "Twenty");
    }
}

TEST_F(WeeklyRunTest, OverwriteOffLeavesBlanksAndAnEarlierFileIsReplaced)
{
    standardWeek();
    {
        std::ofstream old(qvFile(), std::ios::binary);
        old << "an earlier run\r\n";
    }
    ASSERT_EQ(runQV(), RunOutcome::Written);
    const auto lines = crlfLines(qvFile());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].substr(11, 4), "    ");
    EXPECT_EQ(lines.size(), 15u);
}

TEST_F(WeeklyRunTest, QuarterOptionReportsEndOfQuarterStock)
{
    f.distributor();
    f.customer(1001, "Corner Store", "5 Elm", "", "Dayton", "45402");
    f.item({.number = 11, .upc = 11, .description = "Onhand only", .onHand = 40});
    f.item({.number = 12, .upc = 12, .description = "Quarter only", .quarterly = 7});
    f.item({.number = 13, .upc = 13, .description = "Onhand sold", .onHand = 9});
    f.sale(1001, 13, 2, day(2013, 4, 1));

    run.qCount = 1;
    ASSERT_EQ(runQV(), RunOutcome::Written);
    const auto lines = crlfLines(qvFile());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], uir("0000000012", "000000000012", "Quarter only", "0020", "N", "", "0000007.00"));
    EXPECT_EQ(lines[2], uir("0000000013", "000000000013", "Onhand sold", "0020", "N", "", "0000000.00"));
    EXPECT_EQ(run.ttlUIR, 2);
}

// An item that is not an assortment but has component rows reports its
// stock and its sales under its own key once, not once per component row.
TEST_F(WeeklyRunTest, ComponentRowsOfAPlainOrPromotionalItemGiveOneUnitPerKey)
{
    f.distributor();
    f.customer(1001, "Corner Store", "5 Elm", "", "Dayton", "45402");
    for (long code : {0L, 2L}) {
        const long item = code == 0 ? 21 : 22;
        f.item({.number = item, .promoCode = code, .upc = 700.0 + item, .description = "Has parts", .onHand = 12});
        f.component(item, 31, 1);
        f.component(item, 32, 1);
        f.sale(1001, item, 3, day(2013, 4, 1));
    }
    f.item({.number = 31, .upc = 31, .description = "Part 1"});
    f.item({.number = 32, .upc = 32, .description = "Part 2"});

    ASSERT_EQ(runQV(), RunOutcome::Written);
    std::map<std::string, int> units;
    std::map<std::string, std::string> sold;
    for (const auto& line : crlfLines(qvFile())) {
        if (line.rfind("UIR", 0) == 0)
            ++units[line.substr(17, 12)];
        if (line.rfind("PCH", 0) == 0)
            sold[line.substr(33, 12)] = line.substr(45);
    }
    EXPECT_EQ(units["000000000021"], 1);
    EXPECT_EQ(units["000022000022"], 1);
    EXPECT_EQ(sold["000000000021"], "000003.00");
    EXPECT_EQ(sold["000022000022"], "000003.00");
    // The component rows of the sales are still reported under their keys.
    EXPECT_EQ(sold["000021000031"], "000003.00");
    EXPECT_EQ(units.size(), 6u);
}

TEST_F(WeeklyRunTest, AWeekWithoutSalesOfTheProgrammeEndsWithNoRecordsFound)
{
    f.distributor();
    f.item({.number = 101, .description = "Plain", .onHand = 5});
    f.item({.number = 606, .project = "ZR", .description = "Other"});
    f.customer(1001, "Corner Store", "5 Elm", "", "Dayton", "45402");
    f.sale(1001, 101, 1, day(2013, 3, 29));
    f.sale(1001, 606, 1, day(2013, 4, 2));

    EXPECT_EQ(runQV(), RunOutcome::NoRecords);
    EXPECT_FALSE(platform::fileExists(qvFile()));
    EXPECT_FALSE(summary);
    EXPECT_EQ(messages.last().request.title, "No Records Found");
    EXPECT_EQ(messages.last().request.text, "No  Vornak data was found for the date range:\r\rSaturday, March 30, "
                                            "2013 thru Friday, April 5, 2013\r");
}

TEST_F(WeeklyRunTest, CancelAtTheConfirmationChangesNothing)
{
    standardWeek();
    messages.answer(platform::Answer::Cancel);
    EXPECT_EQ(runQV(), RunOutcome::Cancelled);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_FALSE(summary);
    EXPECT_FALSE(platform::fileExists(qvFile()));
}

// A run that fails names what failed, writes no file (the earlier file of
// the week stays as it was) and shows no summary.
struct FailureCase {
    const char* name;
    const char* breakIt;  // SQL run on the fixture after a good run
    int number;
    std::vector<std::string> named;
};

class FailingRunTest : public WeeklyRunTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailingRunTest, LeavesNoFileShowsNoSummaryAndNamesTheCause)
{
    standardWeek();
    ASSERT_EQ(runQV(), RunOutcome::Written);
    const std::string goodFile = testsupport::readBytes(qvFile());
    summary.reset();

    f.db->execScript(GetParam().breakIt);
    f.db->exec("DELETE FROM Item_Tracking WHERE C_Number = 1002");
    try {
        runQV();
        FAIL() << "the run did not fail";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), GetParam().number);
        for (const auto& word : GetParam().named)
            EXPECT_NE(e.description().find(word), std::string::npos) << e.description();
    }
    EXPECT_EQ(testsupport::readBytes(qvFile()), goodFile);
    EXPECT_EQ(platform::listFiles(f.output), std::vector<std::string>{"20130405.QV"});
    EXPECT_FALSE(summary);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailingRunTest,
    ::testing::Values(
        FailureCase{"NoDistributor", "DELETE FROM Distributor", platform::err::NoCurrentRecord, {"Distributor"}},
        FailureCase{"StockTooLargeForItsColumn",
                    "UPDATE Inventory SET Inventory_Onhand = 100000000 WHERE Item_Number = 101",
                    platform::err::Overflow,
                    {"UIR", "Inventory", "100000000"}},
        // A database from before item numbers were checked by the database.
        FailureCase{"ItemNumberBeyondSixDigits",
                    "PRAGMA ignore_check_constraints = ON; "
                    "UPDATE Inventory SET Item_Number = 1234567 WHERE Item_Number = 101; "
                    "UPDATE Item_Tracking SET Item_Number = 1234567 WHERE Item_Number = 101",
                    platform::err::Overflow,
                    {"reporting key 0000001234567", "item 1234567"}},
        FailureCase{"MissingCustomerTable", "DROP TABLE Customer", platform::err::ObjectNotFound,
                    {"Creating the customer records", "Customer"}}),
    [](const auto& test) { return std::string(test.param.name); });

// A second workstation that generates while this run is under way fills
// its own work tables: neither waits for the other and neither file takes
// the other's rows.
class SecondWorkstation : public platform::Progress {
public:
    explicit SecondWorkstation(std::function<void()> runThere) : runThere_(std::move(runThere)) {}
    void status(std::string_view text) override
    {
        if (text == "Writing UIR Records ...." && runThere_)
            std::exchange(runThere_, nullptr)();
    }
    void log(std::string_view) override {}
    void step(std::int64_t, std::int64_t) override {}

private:
    std::function<void()> runThere_;
};

TEST_F(WeeklyRunTest, TwoWorkstationsGeneratingAtOnceKeepTheirRowsApart)
{
    standardWeek();
    f.insert("QVExtractTable", {{"C_Number", 1}, {"SKU_Number", "000000000001"}});
    ASSERT_EQ(runQV(), RunOutcome::Written);
    const std::string alone = testsupport::readBytes(qvFile());
    platform::deleteFile(qvFile());

    // The other workstation's week: one sale of the plain item.
    f.sale(1001, 101, 2, day(2013, 4, 10));
    ProgrammeRun other;
    SecondWorkstation there([&] {
        other.endDate = day(2013, 4, 12);
        other.strProgram = "Vornak";
        mfrfiles::WeeklyRunContext ctx{f.dbPath, f.output, platform::nullProgress(), {}};
        EXPECT_EQ(mfrfiles::processQV(other, "QV", ctx), RunOutcome::Written);
    });
    ASSERT_EQ(runQV(&there), RunOutcome::Written);

    EXPECT_EQ(testsupport::readBytes(qvFile()), alone);
    const auto otherLines = crlfLines(f.output / "20130412.QV");
    ASSERT_EQ(otherLines.size(), 7u);  // DID, the three stocked units, ROI, PCH, TTL
    EXPECT_EQ(otherLines[5], pch("00001001", "1234567890", "000000000101", "000002.00"));
    // The shared database's tables of those names are left alone.
    EXPECT_EQ(f.count("QVExtractTable"), 1);
}

// Sales of customers no longer in Customer are left out of the file as
// before, but the user is told which, with their units, before it is written.
TEST_F(WeeklyRunTest, SalesOfCustomersNoLongerThereAreNamedBeforeTheFile)
{
    standardWeek();
    f.sale(7007, 101, 4, day(2013, 4, 1));
    f.sale(7007, 101, 2.5, day(2013, 4, 2));
    f.sale(8008, 101, -1, day(2013, 4, 2));
    // The files in the output folder as each message is shown.
    struct Watching : platform::ScriptedMessages {
        explicit Watching(std::filesystem::path outbox) : folder(std::move(outbox)) {}
        platform::Answer present(const platform::MessageRequest& r) override
        {
            placed.push_back(platform::listFiles(folder));
            return ScriptedMessages::present(r);
        }
        std::filesystem::path folder;
        std::vector<std::vector<std::string>> placed;
    } watching(f.output);
    ASSERT_EQ(runQV(), RunOutcome::Written);
    ASSERT_EQ(watching.shown().size(), 2u);
    EXPECT_EQ(watching.last().request.title, "Customers Not Found");
    EXPECT_EQ(watching.placed.back(), std::vector<std::string>{"~20130405.QV.lock"});  // the run's claim
    EXPECT_EQ(watching.last().request.text,
              "These customers are no longer in the customer list, so their sales of the week are left out of the "
              "file:\r\rCustomer 7007: 6.50 units\rCustomer 8008: -1.00 units\r\rThe file is written without them.");
    EXPECT_EQ(crlfLines(qvFile()).back().substr(35, 21), "000000006" "000000016.00");
}

// Letters in the UPC of two items: both are named at once, no file is left.
TEST_F(WeeklyRunTest, EveryUnitThatCannotBeWrittenIsNamedAtOnce)
{
    standardWeek();
    f.db->exec("UPDATE Inventory SET Cig_Upc_Ref = 'ABC' WHERE Item_Number IN (101, 401)");
    try {
        runQV();
        ADD_FAILURE() << "the run did not stop";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::err::TypeMismatch);
        for (const char* named : {"Unit 000000000101: The value ABC of the field UPC_Number of the UIR record",
                                  "Unit 000303000401: The value ABC", "Customer 1001: The value ABC"})
            EXPECT_NE(e.description().find(named), std::string::npos) << e.description();
    }
    EXPECT_TRUE(platform::listFiles(f.output).empty());
    EXPECT_FALSE(summary);
}

// Another workstation holds the week's file: nothing is asked or written.
// Once free, the run clears a killed run's temporary file of that name
// (and only that) before it writes.
TEST_F(WeeklyRunTest, AWeekBeingProducedElsewhereIsNotWritten)
{
    standardWeek();
    testsupport::writeBytes(f.output / "~20130405.QV.89abcdef.tmp", "killed");
    testsupport::writeBytes(f.output / "~20130405.ZR.89abcdef.tmp", "another programme's");
    {
        std::unique_ptr<platform::FileClaim> elsewhere;
        ASSERT_EQ(platform::FileClaim::tryClaim(qvFile(), elsewhere), platform::FileClaim::Result::Claimed);
        EXPECT_EQ(runQV(), RunOutcome::InUse);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.last().request.text,
                  "Another workstation is producing the file 20130405.QV at this moment.  Nothing was written; try "
                  "again when it has finished.");
        EXPECT_FALSE(platform::fileExists(qvFile()));
    }
    ASSERT_EQ(runQV(), RunOutcome::Written);
    EXPECT_EQ(platform::listFiles(f.output), (std::vector<std::string>{"20130405.QV", "~20130405.ZR.89abcdef.tmp"}));
}

// A link that a member of the folder's group put at the claim's name is not
// followed: the run is told why and writes nothing, and nothing is made at
// the link's target.
TEST_F(WeeklyRunTest, ALinkAtTheClaimsNameStopsTheRun)
{
    standardWeek();
    const std::filesystem::path target = f.output / "elsewhere";
    std::filesystem::create_symlink(target, platform::FileClaim::lockFile(qvFile()));
    EXPECT_EQ(runQV(), RunOutcome::InUse);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().request.title, "File Not Claimed");
    EXPECT_NE(messages.last().request.text.find("symbolic link"), std::string::npos) << messages.last().request.text;
    EXPECT_FALSE(platform::fileExists(qvFile()));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target)));
}

}  // namespace
