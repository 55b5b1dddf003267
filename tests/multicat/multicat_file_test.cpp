// The MULTICAT files byte for byte: the cigarette file with a sale, a credit
// and stock; the combined file across programmes; the PEPSICO file with an
// assortment whose components carry a promotion; and the on-hand listing
// with its second and third names.

#include "multicat_fixture.h"
#include "multicat_records.h"

#include "common/user_locale.h"
#include "multicat/file_variant.h"

#include <gtest/gtest.h>

namespace {

using namespace mctest;
using multicat::RunOutcome;

class MulticatFileTest : public ::testing::Test {
protected:
    MulticatFixture f;
};

// ---- cigarette file --------------------------------------------------------

// One customer buys ten packs on the first day of the week and returns two
// on its last; a line a day before the week is left out; a second item has
// stock and no sales; an item of another programme is not in the file.
void cigaretteWeek(MulticatFixture& f)
{
    f.distributor();
    f.item({.number = 101, .upc = 712345678905, .description = "Plain Kings", .onHand = 50});
    f.item({.number = 102, .upc = 712345678912, .description = "Menthol 100s", .altDesc = "Menthol Box",
            .onHand = 12.5});
    f.item({.number = 900, .project = "US", .upc = 99, .description = "Snuff", .onHand = 3});
    f.customer({.number = 7, .name = "Corner Store", .address = "12 Elm St", .coName = "Unit B", .city = "Dayton",
                .zip = "45402-1234", .classOfTrade = "001", .authorized = true});
    f.sale(7, 101, 10, day(2013, 3, 30), 3.25);
    f.sale(7, 101, -2, day(2013, 4, 5), 3.25);
    f.sale(7, 101, 99, day(2013, 3, 29), 3.25);
    f.sale(7, 900, 5, day(2013, 4, 1));
}

TEST_F(MulticatFileTest, CigaretteFileWithASaleACreditAndStock)
{
    cigaretteWeek(f);
    f.state.MulticatTest = "T";
    ASSERT_EQ(f.run(multicat::cigarettesFile(), "Cigarettes: MULTICAT"), RunOutcome::Written);

    const std::string customer = "00000007";
    expectLines(f.file("20130405.QVM"),
                {
                    hid("CIGS", "T", "0001"),
                    bid({"712345678905", "000000000101", "Plain Kings", "", "000020", 'N', "003231", ' ', "",
                         "00000050.00"}),
                    bid({"712345678912", "000000000102", "Menthol Box", "", "000020", 'N', "003231", ' ', "",
                         "00000012.50"}),
                    sid(customer, "Corner Store", "12 Elm St", "Unit B", "Dayton", "454021234", "Distributor", 'Y'),
                    pur(customer, "000000000101", "00000010.00"),
                    pur(customer, "000000000101", "-0000002.00"),
                    tot("000000002000000001000000002", "000000000008.00", "", "000000000062.50"),
                });

    EXPECT_EQ(f.state.strShortFileName, "20130405.QVM");
    EXPECT_EQ(f.state.strFileName, f.output / "20130405.QVM");
    EXPECT_EQ(f.state.ttlUIR, 2);
    EXPECT_EQ(f.state.ttlROI, 1);
    EXPECT_EQ(f.state.ttlPCH, 2);
    EXPECT_DOUBLE_EQ(f.state.ttlQuantity, 8);
    // The cigarette file carries no dollars, but the run still sums them.
    EXPECT_DOUBLE_EQ(f.state.ttlDollars, 26);
    EXPECT_DOUBLE_EQ(f.state.ttlOnHand, 62.5);

    ASSERT_TRUE(f.summary);
    EXPECT_EQ(f.summary->heading,
              "Cigarettes: MULTICAT data summary for:  \r\rSaturday, March 30, 2013 thru Friday, April 5, 2013");
    EXPECT_EQ(f.summary->lines[0], "Total BID Records: 2");
    EXPECT_EQ(f.summary->lines[1], "Total SID Records: 1");
    EXPECT_EQ(f.summary->lines[2], "Total PUR Records: 2");
    EXPECT_EQ(f.summary->lines[3], "Total Units (Sales): 8.00");
    EXPECT_EQ(f.summary->lines[4], " ");
    EXPECT_TRUE(f.summary->hidden[4]);
    EXPECT_EQ(f.summary->lines[5], "Total Inventory: 62.50");
}

// A shipper whose size is typed in small letters ("shipper*") is in stock as
// itself, as the sales pass takes it, whatever the user's locale (a Turkish
// one folds 'I' to a dotless i and so counted it through its components:
// 62.5 + 5 x 20). The file, the listing and the totals stay as they are.
TEST_F(MulticatFileTest, ALowerCaseShipperIsInStockAsItselfUnderEveryUsersLocale)
{
    cigaretteWeek(f);
    f.item({.number = 800,
            .promoCode = 3,
            .upc = 712345678800,
            .description = "Counter Display",
            .size = "shipper*",
            .onHand = 5});
    f.item({.number = 801, .upc = 712345678801, .description = "Display Kings"});
    f.component(800, 801, 20);
    f.sale(7, 800, 1, day(2013, 4, 2), 60.5);

    const auto runFile = [this] {
        EXPECT_EQ(f.run(multicat::cigarettesFile(), "Cigarettes: MULTICAT"), RunOutcome::Written);
        EXPECT_EQ(f.summary ? f.summary->lines[5] : "", "Total Inventory: 67.50");
        return std::make_pair(testsupport::readBytes(f.file("20130405.QVM")), crlfLines(f.state.listingFileName));
    };
    const auto first = runFile();
    for (const char* locale : testsupport::kUserLocales) {
        SCOPED_TRACE(locale);
        const testsupport::UserLocale user(locale);
        EXPECT_EQ(runFile(), first);
    }
}

TEST_F(MulticatFileTest, OnHandListingBesideTheFile)
{
    cigaretteWeek(f);
    ASSERT_EQ(f.run(multicat::cigarettesFile(), "Cigarettes: MULTICAT"), RunOutcome::Written);
    EXPECT_EQ(f.state.listingFileName, f.dataPath / "INV20130405.QVM");
    const auto line = [](const std::string& upc, const std::string& sku, const std::string& desc,
                         const std::string& onHand) {
        return R(upc, 14) + "  00" + sku + "  " + L(desc, 30) + "  " + B(20) + "  " + onHand;
    };
    const auto lines = crlfLines(f.state.listingFileName);
    // clang-format off
    const std::vector<std::string> expected{
        "Date: 04-08-2013  Time: 09:30:15   Cigarette Inventory Status      Week Ending: 04-05-2013",
        " ",
        "    UPC Number  Item Number     Description                                            On Hand",
        " ",
        line("712345678905", "000000000101", "Plain Kings", "00000050.00"),
        line("712345678912", "000000000102", "Menthol Box", "00000012.50"),
    };
    // clang-format on
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(lines[4].size(), 97u);
}

TEST_F(MulticatFileTest, ListingTakesTheSecondAndThirdNameWhenTheFirstIsTaken)
{
    cigaretteWeek(f);
    // A listing of the week already there, in other letters.
    testsupport::writeBytes(f.dataPath / "inv20130405.qvm", "earlier");
    ASSERT_EQ(f.run(multicat::cigarettesFile(), "Cigarettes: MULTICAT"), RunOutcome::Written);
    EXPECT_EQ(f.state.listingFileName, f.dataPath / "INV20130405_2.QVM");
    EXPECT_EQ(testsupport::readBytes(f.dataPath / "inv20130405.qvm"), "earlier");

    ASSERT_EQ(f.run(multicat::cigarettesFile(), "Cigarettes: MULTICAT"), RunOutcome::Written);
    EXPECT_EQ(f.state.listingFileName, f.dataPath / "INV20130405_3.QVM");
    // Every further listing of the week replaces the third.
    testsupport::writeBytes(f.dataPath / "INV20130405_3.QVM", "third");
    ASSERT_EQ(f.run(multicat::cigarettesFile(), "Cigarettes: MULTICAT"), RunOutcome::Written);
    EXPECT_EQ(f.state.listingFileName, f.dataPath / "INV20130405_3.QVM");
    EXPECT_EQ(crlfLines(f.state.listingFileName).size(), 6u);
    // Another kind of file has listings of its own.
    ASSERT_EQ(f.run(multicat::combinedFile(), "MULTICAT: COMBINED FILE"), RunOutcome::Written);
    EXPECT_EQ(f.state.listingFileName, f.dataPath / "INV20130405.QVC");
}

// ---- combined file -------------------------------------------------------

TEST_F(MulticatFileTest, CombinedFileTakesTheThreeProgrammesWithTheirCategories)
{
    f.distributor();
    f.item({.number = 101, .upc = 1001, .description = "Kings", .onHand = 5});
    f.item({.number = 201, .project = "US", .upc = 2001, .description = "Moist Snuff", .sticks = 0});
    f.item({.number = 301, .project = "OT", .upc = 3001, .description = "Cigarillo", .sticks = 5,
            .category = "OTP001"});
    f.item({.number = 401, .project = "PI", .upc = 4001, .description = "Chips", .onHand = 9});
    f.customer({.number = 8, .name = "Gas & Go", .address = "4 Route 9", .city = "Akron", .zip = "44301",
                .classOfTrade = "002"});
    f.customer({.number = 12, .name = "Depot", .address = "9 Pier Rd", .city = "Toledo", .zip = "43604",
                .classOfTrade = " 0057"});
    f.sale(12, 301, 4, day(2013, 4, 2), 2.0);
    f.sale(8, 201, 3, day(2013, 4, 2), 4.0);
    f.sale(8, 301, 1, day(2013, 4, 3), 2.0);
    f.sale(8, 401, 6, day(2013, 4, 3), 1.0);

    ASSERT_EQ(f.run(multicat::combinedFile(), "MULTICAT: COMBINED FILE"), RunOutcome::Written);
    const std::string c8 = "00000008";
    const std::string c12 = "00000012";
    expectLines(f.file("20130405.QVC"),
                {
                    hid("CIGS", " ", "0001"),
                    bid({"1001", "000000000101", "Kings", "", "000020", 'N', "003231", ' ', "", "00000005.00"}),
                    bid({"2001", "000000000201", "Moist Snuff", "", "000000", 'N', "003211", ' ', "", "00000000.00"}),
                    bid({"3001", "000000000301", "Cigarillo", "", "000005", 'N', "OTP001", ' ', "", "00000000.00"}),
                    sid(c8, "Gas & Go", "4 Route 9", "", "Akron", "44301", "Other", 'N'),
                    pur(c8, "000000000201", "00000003.00"),
                    pur(c8, "000000000301", "00000001.00"),
                    sid(c12, "Depot", "9 Pier Rd", "", "Toledo", "43604", "Retail", 'N'),
                    pur(c12, "000000000301", "00000004.00"),
                    tot("000000003000000002000000003", "000000000008.00", "", "000000000005.00"),
                });

    // The same week as a cigarette file: the 'QV' items alone, always 003231.
    ASSERT_EQ(f.run(multicat::cigarettesFile(), "Cigarettes: MULTICAT"), RunOutcome::NoRecords);
    f.sale(8, 101, 2, day(2013, 4, 4), 3.0);
    ASSERT_EQ(f.run(multicat::cigarettesFile(), "Cigarettes: MULTICAT"), RunOutcome::Written);
    const auto lines = crlfLines(f.file("20130405.QVM"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1].substr(144, 6), "003231");
    EXPECT_EQ(lines[3], pur(c8, "000000000101", "00000002.00"));
}

// ---- PEPSICO file ----------------------------------------------------------

// A variety pack (code 3) of two components, whose promotion row carries the
// manufacturer's code and the component mark, sold four times at 10.00; a
// promoted item (code 2) of a shipper promotion sold without stock; an item
// with stock only.
TEST_F(MulticatFileTest, PepsicoFileWithAnAssortmentWhoseComponentsCarryAPromotion)
{
    f.distributor();
    f.item({.number = 500, .project = "PI", .promoCode = 3, .upc = 500500, .description = "Variety Pack",
            .pack = 1, .size = "BOX", .onHand = 4, .category = "PIA500"});
    f.promotion(500, "Variety Deal", "PROMO500", true);
    f.component(500, 601, 2);
    f.component(500, 602, 3);
    f.item({.number = 601, .project = "PI", .upc = 601601, .description = "Corn Chips", .altDesc = "Corn Chips 2oz",
            .pack = 24, .category = "PIC601"});
    f.item({.number = 602, .project = "PI", .upc = 602602, .description = "Pretzels", .pack = 36});
    f.item({.number = 700, .project = "PI", .promoCode = 2, .upc = 700700, .description = "Promo Chips", .pack = 12,
            .category = "PI0700"});
    f.promotion(700, "  Shipper Special ", "SHP700");
    f.item({.number = 701, .project = "PI", .upc = 701701, .description = "Cheese Puffs", .pack = 12, .onHand = 6,
            .category = "PI0701"});
    f.customer({.number = 7, .name = "Corner Store", .address = "12 Elm St", .city = "Dayton", .zip = "45402",
                .authorized = true});
    f.sale(7, 500, 4, day(2013, 4, 1), 10.0);
    f.sale(7, 700, 3, day(2013, 4, 2), 1.5);

    ASSERT_EQ(f.run(multicat::pepsicoFile(), "PEPSICO MULTICAT"), RunOutcome::Written);
    const std::string c7 = "00000007";
    expectLines(f.file("20130405.PI"),
                {
                    hid("PI  ", " ", "0002"),
                    // Components: the promotion's category and code, flag C.
                    bid({"601601", "000500000601", "Corn Chips 2oz", "Variety Deal", "000024", 'Y', "PIA500", 'C',
                         "PROMO500", "00000008.00"}),
                    bid({"602602", "000500000602", "Pretzels", "Variety Deal", "000036", 'Y', "PIA500", 'C',
                         "PROMO500", "00000012.00"}),
                    bid({"701701", "000000000701", "Cheese Puffs", "", "000012", 'N', "PI0701", ' ', "",
                         "00000006.00"}),
                    // A promoted item of a shipper promotion: flag S.
                    bid({"700700", "000700000700", "Promo Chips", "Shipper Special", "000012", 'Y', "PI0700", 'S',
                         "SHP700", "00000000.00"}),
                    sid(c7, "Corner Store", "12 Elm St", "", "Dayton", "45402", "Retail", 'Y'),
                    pur(c7, "000500000601", "00000008.00", "00000016.00"),
                    pur(c7, "000500000602", "00000012.00", "00000024.00"),
                    pur(c7, "000700000700", "00000003.00", "00000004.50"),
                    tot("000000004000000001000000003", "000000000023.00", "000000000044.50", "000000000026.00"),
                });
    ASSERT_TRUE(f.summary);
    EXPECT_EQ(f.summary->lines[4], "Total Dollars: $44.50");
    EXPECT_FALSE(f.summary->hidden[4]);
    EXPECT_EQ(f.summary->lines[3], "Total Units (Sales): 23.00");
}

}  // namespace
