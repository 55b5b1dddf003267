// The earlier MULTICAT screen's file: shippers in stock reported through
// their components, the promotions flag from the customer's tax code, the
// state taken from the city, and PUR records of no units left out of the
// file and its count; compared with the report screen's file of the same
// week. And the screen itself: its file goes into the data folder.

#include "multicat_fixture.h"
#include "multicat_records.h"
#include "screen_globals.h"

#include "multicat/file_variant.h"
#include "common/modal_qt.h"
#include "mfrfiles/ui/qv_last.h"
#include "multicat/ui/tracking_multicat_tmp.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace mctest;
using multicat::RunOutcome;

// Keeps the lines that start with the prefix, in their order. rfind(prefix, 0) can only match at
// position 0.
std::vector<std::string> withPrefix(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
                 [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    return out;
}

// The SKU numbers of the BID records.
std::vector<std::string> bidSkus(const std::vector<std::string>& lines)
{
    std::vector<std::string> skus;
    // Position 19 skips "BID", the 14-wide UPC and the first two characters of the 14-wide SKU
    // field, so the last 12 SKU characters remain.
    for (const auto& l : withPrefix(lines, "BID"))
        skus.push_back(l.substr(19, 12));
    return skus;
}

class EarlierMulticat : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.distributor();
        f.item({.number = 101, .upc = 1001, .description = "Kings"});
        f.item({.number = 102, .upc = 1002, .description = "Lights"});
        // The shipper is in stock (2 on hand). Its size is lower case, and it has components 101
        // and 102.
        f.item({.number = 500, .promoCode = 3, .upc = 5000, .description = "Display", .size = "shipper*",
                .onHand = 2});
        f.promotion(500, "Shipper of two");
        f.component(500, 101, 1);
        f.component(500, 102, 2);
        // The state is blank and the city ends in ", IL". The earlier file expects city
        // "Springfield" and state "IL", while the report screen's file keeps the city whole with
        // state "  ".
        f.customer({.number = 7, .name = "Corner Store", .address = "12 Elm St", .city = "Springfield, IL",
                    .state = "", .zip = "62701", .authorized = true});
        // With no comma in the city, the earlier file leaves the state blank.
        f.customer({.number = 8, .name = "Gas Stop", .address = "1 Rd", .city = "Ada", .state = "",
                    .zip = "45810", .authorized = false});
        // Customer 7 gets 0 and customer 8 gets 5. The earlier file expects promotions flag 'N'
        // for 7 and 'Y' for 8, even though 7 is the authorized one.
        f.db->exec("UPDATE Customer SET taxcodecounty = CASE C_Number WHEN 7 THEN 0 ELSE 5 END");
        f.sale(7, 101, 3, day(2013, 4, 1));
        // This line has no units. The earlier file expects it to be absent from PUR and from
        // ttlPCH, while the report screen's file gives three PUR records.
        f.sale(7, 102, 0, day(2013, 4, 2));
        f.sale(8, 101, 1, day(2013, 4, 3));
    }

    MulticatFixture f;
};

TEST_F(EarlierMulticat, TheEarlierRulesAgainstTheReportScreensFile)
{
    ASSERT_EQ(f.run(multicat::earlierScreenFile(multicat::cigarettesFile()), "Cigarettes: MULTICAT"),
              RunOutcome::Written);
    const auto earlier = crlfLines(f.file("20130405.QVM"));
    // The components come first, with the shipper's number in front of their own, and then the
    // plain items.
    EXPECT_EQ(bidSkus(earlier), (std::vector<std::string>{"000500000101", "000500000102", "000000000101",
                                                          "000000000102"}));
    EXPECT_EQ(withPrefix(earlier, "SID"),
              (std::vector<std::string>{
                  sid("00000007", "Corner Store", "12 Elm St", "", "Springfield", "62701", "Retail", 'N', "IL"),
                  sid("00000008", "Gas Stop", "1 Rd", "", "Ada", "45810", "Retail", 'Y', "  ")}));
    EXPECT_EQ(withPrefix(earlier, "PUR"), (std::vector<std::string>{pur("00000007", "000000000101", "00000003.00"),
                                                                     pur("00000008", "000000000101", "00000001.00")}));
    EXPECT_EQ(f.state.ttlPCH, 2);
    // 3 + 1 = 4; the zero line adds nothing.
    EXPECT_DOUBLE_EQ(f.state.ttlQuantity, 4);

    // Writes to the same output name, replacing the earlier file before it is read again.
    ASSERT_EQ(f.run(multicat::cigarettesFile(), "Cigarettes: MULTICAT"), RunOutcome::Written);
    const auto report = crlfLines(f.file("20130405.QVM"));
    EXPECT_EQ(bidSkus(report)[0], "000500000500");  // the shipper as itself
    EXPECT_EQ(withPrefix(report, "SID")[0],
              sid("00000007", "Corner Store", "12 Elm St", "", "Springfield, IL", "62701", "Retail", 'Y', "  "));
    EXPECT_EQ(withPrefix(report, "PUR").size(), 3u);
}

TEST(EarlierMulticatDispatch, AddsTheSmokelessTextAndTheEarlierFiles)
{
    using multicat::Routine;
    EXPECT_EQ(multicat::dispatchEarlierProgramme("Smokeless Tobacco: MULTICAT", false).routine, Routine::UsTobacco);
    EXPECT_EQ(multicat::dispatchProgramme("Smokeless Tobacco: MULTICAT", false).routine, Routine::None);
    const auto combined = multicat::dispatchEarlierProgramme("MULTICAT: COMBINED FILE", true);
    ASSERT_EQ(combined.routine, Routine::Weekly);
    EXPECT_EQ(combined.variant->extension, "QVC");
    EXPECT_FALSE(combined.variant->shipperInStockAsItself);
    EXPECT_EQ(multicat::dispatchEarlierProgramme("PEPSICO SNACKS", false).variant,
              &multicat::earlierScreenFile(multicat::pepsicoFile()));
    EXPECT_EQ(multicat::dispatchEarlierProgramme("M&M Mars", false).routine, Routine::MMMars);
}

TEST_F(EarlierMulticat, TheScreenWritesItsFileIntoTheDataFolderAndHandsItToTheSummary)
{
    FixtureGlobals globals{f};
    multicat::ui::TrackingMulticatTmp screen;
    EXPECT_EQ(screen.objectName(), "Tracking_Multicat_tmp");
    EXPECT_EQ(screen.windowTitle(), "Manufacturer Report - MULTICAT Format");
    EXPECT_FALSE(screen.Label8->isVisibleTo(&screen));
    EXPECT_FALSE(screen.mnuQuarter->isEnabled());

    screen.setProgramme("Cigarettes: MULTICAT");
    screen.setCombinedFile(false);
    screen.Text3->setText("04/05/2013");
    bool inspected = false;
    testsupport::whenModalShown([&](QWidget* modal) {
        auto* summary = dynamic_cast<mfrfiles::ui::QvLast*>(modal);
        // A failed ASSERT inside the lambda only returns from the lambda, so inspected stays false
        // and the check after the click fails.
        ASSERT_NE(summary, nullptr);
        inspected = true;
        EXPECT_TRUE(summary->multicat);
        EXPECT_EQ(summary->opener.strFileName, f.dataPath / "20130405.QVM");
        EXPECT_EQ(summary->Label2[2]->text().toStdString(), "Total PUR Records: 2");
        // Closing the summary lets the click below return.
        summary->reject();
    });
    screen.Command1->click();
    EXPECT_TRUE(inspected);
    // The file must be in the data folder and not in the output folder.
    EXPECT_TRUE(platform::fileExists(f.dataPath / "20130405.QVM"));
    EXPECT_FALSE(platform::fileExists(f.file("20130405.QVM")));
}

}  // namespace
