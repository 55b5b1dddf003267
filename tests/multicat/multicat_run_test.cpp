// A MULTICAT run around its extract and writer: the confirmation, a week
// without sales, and what a failing writer leaves behind (nothing); and the
// writer's rules for the other-tobacco file.

#include "multicat_fixture.h"

#include "multicat/file_variant.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace mctest;
using multicat::RunOutcome;
using platform::Answer;

class MulticatRunTest : public ::testing::Test {
protected:
    void week()
    {
        f.distributor();
        f.item({.number = 101, .upc = 1001, .description = "Kings", .onHand = 5});
        f.customer({.number = 7, .name = "Corner Store", .city = "Dayton", .zip = "45402"});
        f.sale(7, 101, 10, day(2013, 4, 1), 3.0);
    }
    bool listingLeft() const
    {
        for (const std::string& name : platform::listFiles(f.dataPath))
            if (name.rfind("INV", 0) == 0)
                return true;
        return false;
    }

    MulticatFixture f;
};

TEST_F(MulticatRunTest, TheUserConfirmsTheWeekFirst)
{
    week();
    f.state.endDate = day(2013, 4, 5);
    f.messages.answer(Answer::Cancel);
    EXPECT_EQ(f.run(multicat::cigarettesFile(), "Cigarettes: MULTICAT"), RunOutcome::Cancelled);
    ASSERT_EQ(f.messages.shown().size(), 1u);
    const auto& ask = f.messages.last().request;
    EXPECT_EQ(ask.title, "Date Range To Process");
    EXPECT_EQ(ask.text, "Processing  Cigarettes: MULTICAT  data for the week: \r\rSaturday, March 30, 2013 thru "
                        "Friday, April 5, 2013\r");
    EXPECT_EQ(ask.buttons, platform::Buttons::OKCancel);
    EXPECT_FALSE(std::filesystem::exists(f.file("20130405.QVM")));
    EXPECT_FALSE(f.summary);
}

TEST_F(MulticatRunTest, AWeekWithoutSalesSaysSoAndWritesNothing)
{
    week();
    f.db->exec("DELETE FROM Item_Tracking");
    EXPECT_EQ(f.run(multicat::cigarettesFile(), "Cigarettes: MULTICAT"), RunOutcome::NoRecords);
    ASSERT_EQ(f.messages.shown().size(), 2u);
    EXPECT_EQ(f.messages.last().request.title, "No Records Found");
    EXPECT_EQ(f.messages.last().request.text, "No  Cigarettes: MULTICAT data was found for the date range:\r\r"
                                              "Saturday, March 30, 2013 thru Friday, April 5, 2013\r");
    EXPECT_TRUE(platform::listFiles(f.output).empty());
    EXPECT_FALSE(listingLeft());
    EXPECT_FALSE(f.summary);
}

// A writer that fails ends the run with its error: no file, no listing, no
// summary whose Copy could ship a cut file; an earlier file of the week stays.
TEST_F(MulticatRunTest, AFailingWriterLeavesNoFileAndNoSummary)
{
    week();
    testsupport::writeBytes(f.file("20130405.QVM"), "last week's run");
    // Seven digits of sticks do not fit the six columns of the unit count.
    f.item({.number = 102, .upc = 1002, .description = "Giant Carton", .sticks = 1234567, .onHand = 1});

    EXPECT_EQ(f.run(multicat::cigarettesFile(), "Cigarettes: MULTICAT"), RunOutcome::Failed);
    ASSERT_EQ(f.messages.shown().size(), 2u);
    EXPECT_EQ(f.messages.last().request.title, "ERROR: 6");
    EXPECT_EQ(f.messages.last().request.text,
              "A row cannot be written to the file, so no file was written:\r\r"
              "Unit 000000000102: The value 1234567 does not fit the field Units of the BID record (6 characters)."
              "\r\rMend it and run the file again.");
    EXPECT_EQ(testsupport::readBytes(f.file("20130405.QVM")), "last week's run");
    EXPECT_EQ(platform::listFiles(f.output).size(), 1u);
    EXPECT_FALSE(listingLeft());
    EXPECT_FALSE(f.summary);
}

// The file and its on-hand listing go into place together: when the
// listing cannot, the week's earlier file stays as it was, and the message
// names the listing.
TEST_F(MulticatRunTest, TheFileAndItsListingArePlacedTogether)
{
    week();
    testsupport::writeBytes(f.file("20130405.QVM"), "last week's run");
    for (const char* taken : {"INV20130405.QVM", "INV20130405_2.QVM", "INV20130405_3.QVM"}) {
        std::filesystem::create_directory(f.dataPath / taken);
        testsupport::writeBytes(f.dataPath / taken / "inside", "x");
    }
    EXPECT_EQ(f.run(multicat::cigarettesFile(), "Cigarettes: MULTICAT"), RunOutcome::Failed);
    EXPECT_NE(f.messages.last().request.text.find("INV20130405_3.QVM"), std::string::npos)
        << f.messages.last().request.text;
    EXPECT_EQ(testsupport::readBytes(f.file("20130405.QVM")), "last week's run");
    EXPECT_EQ(platform::listFiles(f.output), std::vector<std::string>{"20130405.QVM"});
    EXPECT_FALSE(f.summary);
}

// The other way round: the file cannot take its place, so no listing of a
// file that was never made is left.
TEST_F(MulticatRunTest, NoListingIsLeftWhenTheFileCannotBePlaced)
{
    week();
    std::filesystem::create_directory(f.file("20130405.QVM"));
    testsupport::writeBytes(f.file("20130405.QVM") / "inside", "x");
    EXPECT_EQ(f.run(multicat::cigarettesFile(), "Cigarettes: MULTICAT"), RunOutcome::Failed);
    EXPECT_NE(f.messages.last().request.text.find("20130405.QVM"), std::string::npos)
        << f.messages.last().request.text;
    EXPECT_FALSE(listingLeft());
    EXPECT_FALSE(f.summary);
}

TEST_F(MulticatRunTest, WriterFailuresAreReportedByNumber)
{
    struct Case {
        const char* what;
        std::function<void(MulticatFixture&)> breakIt;
        const char* title;
    };
    const Case cases[] = {
        // Said as what it is, the folder named: not "Disk not ready".
        {"output folder missing", [](MulticatFixture& fx) { std::filesystem::remove_all(fx.output); }, "ERROR: 76"},
        {"no distributor row", [](MulticatFixture& fx) { fx.db->exec("DELETE FROM Distributor"); }, "ERROR: 3021"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MulticatFixture fx;
        fx.distributor();
        fx.item({.number = 101, .description = "Kings"});
        fx.customer({.number = 7, .name = "Store"});
        fx.sale(7, 101, 1, day(2013, 4, 1));
        c.breakIt(fx);
        EXPECT_EQ(fx.run(multicat::cigarettesFile(), "Cigarettes: MULTICAT"), RunOutcome::Failed);
        EXPECT_EQ(fx.messages.last().request.title, c.title);
        EXPECT_FALSE(fx.summary);
        EXPECT_FALSE(std::filesystem::exists(fx.file("20130405.QVM")));
    }
}

// The other-tobacco file through the same writer: the tax state, dollars by
// the price option, a group of no units neither written nor counted, and the
// manufacturer's description.
TEST_F(MulticatRunTest, OtherTobaccoFileDifferences)
{
    f.distributor();
    f.item({.number = 101, .project = "QV", .upc = 1001, .description = "Kings", .msaDescription = "KINGS BOX 20"});
    f.item({.number = 201, .project = "US", .upc = 2001, .description = "Snuff"});
    f.item({.number = 301, .project = "OT", .upc = 3001, .description = "Cigarillo"});
    f.customer({.number = 7, .name = "Corner Store", .city = "Paducah", .state = "KY", .zip = "42001"});
    f.sale(7, 101, 10, day(2013, 4, 1), 3.0);
    f.sale(7, 201, 4, day(2013, 4, 1), 2.5);
    f.sale(7, 201, 1, day(2013, 4, 2), 2.5);
    f.sale(7, 201, -1, day(2013, 4, 2), 2.5);
    f.sale(7, 301, 0, day(2013, 4, 3), 4.0);

    struct Case {
        int priceOption;
        bool excludeTax;
        std::string dollars101, dollars201, returned201, total;
    };
    // clang-format off
    const Case cases[] = {
        {0, false, "00000000.00", "00000012.50", "-0000002.50", "000000000010.00"},
        {1, true, "00000030.00", "00000012.50", "-0000002.50", "000000000040.00"},
        {2, false, "00000000.00", "00000000.00", "00000000.00", "000000000000.00"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priceOption);
        f.state.excludeTaxJurisdiction = c.excludeTax;
        ASSERT_EQ(f.run(multicat::otherTobaccoFile(), "MULTICAT: COMBINED 'TOB'", c.priceOption), RunOutcome::Written);
        const auto lines = crlfLines(f.file("20130405.TOB"));
        ASSERT_EQ(lines.size(), 9u);
        EXPECT_EQ(lines[0].substr(11, 4), "TOB ");
        EXPECT_EQ(lines[0].substr(324, 4), "0002");
        EXPECT_EQ(lines[1].substr(31, 50), L("KINGS BOX 20", 50));
        EXPECT_EQ(lines[2].substr(31, 50), L("Snuff", 50));
        EXPECT_EQ(lines[4].substr(182, 2), "KY");
        EXPECT_EQ(lines[4].substr(193, 18), B(3) + (c.excludeTax ? B(2) : "KY") + B(13));
        EXPECT_EQ(lines[5].substr(105), "00000010.00002" + c.dollars101);
        EXPECT_EQ(lines[6].substr(105), "00000005.00002" + c.dollars201);
        EXPECT_EQ(lines[7].substr(105), "-0000001.00002" + c.returned201);
        EXPECT_EQ(lines[8].substr(19, 27), "000000003000000001000000003");
        EXPECT_EQ(lines[8].substr(89, 33), "000000000014.00002" + c.total);
        EXPECT_EQ(f.state.ttlPCH, 3);
    }
}

}  // namespace
