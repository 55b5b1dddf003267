// The combined other-tobacco file (yyyymmdd.TOB) byte for byte: the TOB
// header, the manufacturer's descriptions, the tax-state column with and
// without its exclusion, dollars under each price option, lines sold by the
// unit counted in packs (and one that cannot be, kept as sold and named), and
// a group of no units left out of the records and the count.

#include "multicat_fixture.h"
#include "multicat_records.h"

#include "multicat/file_variant.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace mctest;
using multicat::RunOutcome;

const std::string kCustomer = "00000007";

// The SID of the week's customer, with the tax state of columns 197-198.
std::string tobSid(const std::string& taxState)
{
    return sid(kCustomer, "Corner Store", "12 Elm St", "", "Paducah", "42001", "Retail", 'N', "KY",
               B(3) + taxState + B(13));
}

class TobFileTest : public ::testing::Test {
protected:
    void week()
    {
        f.distributor();
        // Cigarettes, described for the manufacturer; sold by the pack and by
        // the unit (code U), which for cigarettes is still packs.
        f.item({.number = 101, .project = "QV", .upc = 1001, .description = "Kings", .onHand = 5,
                .msaDescription = "  KINGS BOX 20  "});
        // A cigarillo sold by the unit: 40 at 0.25 is 2 packs of 20 at 5.00.
        f.item({.number = 301, .project = "OT", .upc = 3001, .description = "Cigarillo", .pack = 20, .onHand = 2,
                .category = "004400"});
        // An item without a pack: its line of code U stays as sold.
        f.item({.number = 302, .project = "OT", .upc = 3002, .description = "Loose Cigar", .pack = 0});
        // Snuff bought and partly returned; its description is its own.
        f.item({.number = 201, .project = "US", .upc = 2001, .description = "Snuff", .msaDescription = "   "});
        // Chew whose only line has no units: no PUR record, not counted.
        f.item({.number = 202, .project = "US", .upc = 2002, .description = "Chew"});
        f.customer({.number = 7, .name = "Corner Store", .address = "12 Elm St", .city = "Paducah", .state = "KY",
                    .zip = "42001"});
        f.sale(7, 101, 10, day(2013, 4, 1), 3.0);
        f.sale(7, 101, 5, day(2013, 4, 2), 3.0, 0, "U");
        f.sale(7, 301, 40, day(2013, 4, 1), 0.25, 0, "U");
        f.sale(7, 302, 3, day(2013, 4, 3), 1.0, 0, "U");
        f.sale(7, 201, 4, day(2013, 4, 1), 2.5);
        f.sale(7, 201, -1, day(2013, 4, 2), 2.5);
        f.sale(7, 202, 0, day(2013, 4, 3), 4.0);
    }

    MulticatFixture f;
};

TEST_F(TobFileTest, TheFileByPriceOptionAndTaxExclusion)
{
    week();
    struct Case {
        int priceOption;
        bool excludeTax;
        std::string kings, cigarillo, looseCigar, snuff, snuffReturned, total;
    };
    const Case cases[] = {
        // Other tobacco only: no dollars for the cigarettes.
        {0, false, "00000000.00", "00000010.00", "00000003.00", "00000010.00", "-0000002.50", "000000000020.50"},
        {0, true, "00000000.00", "00000010.00", "00000003.00", "00000010.00", "-0000002.50", "000000000020.50"},
        // All products.
        {1, false, "00000045.00", "00000010.00", "00000003.00", "00000010.00", "-0000002.50", "000000000065.50"},
        // No products.
        {2, true, "00000000.00", "00000000.00", "00000000.00", "00000000.00", "00000000.00", "000000000000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "price option " << c.priceOption << ", exclude tax " << c.excludeTax);
        f.state.excludeTaxJurisdiction = c.excludeTax;
        ASSERT_EQ(f.run(multicat::otherTobaccoFile(), "MULTICAT: COMBINED 'TOB'", c.priceOption),
                  RunOutcome::Written);
        expectLines(f.file("20130405.TOB"),
                    {
                        hid("TOB ", " ", "0002"),
                        bid({"1001", "000000000101", "KINGS BOX 20", "", "000020", 'N', "003231", ' ', "",
                             "00000005.00"}),
                        bid({"3001", "000000000301", "Cigarillo", "", "000020", 'N', "004400", ' ', "",
                             "00000002.00"}),
                        bid({"2001", "000000000201", "Snuff", "", "000020", 'N', "003211", ' ', "", "00000000.00"}),
                        bid({"2002", "000000000202", "Chew", "", "000020", 'N', "003211", ' ', "", "00000000.00"}),
                        bid({"3002", "000000000302", "Loose Cigar", "", "000020", 'N', "000000", ' ', "",
                             "00000000.00"}),
                        tobSid(c.excludeTax ? B(2) : "KY"),
                        pur(kCustomer, "000000000101", "00000015.00", c.kings),
                        pur(kCustomer, "000000000201", "00000004.00", c.snuff),
                        pur(kCustomer, "000000000301", "00000002.00", c.cigarillo),
                        pur(kCustomer, "000000000302", "00000003.00", c.looseCigar),
                        pur(kCustomer, "000000000201", "-0000001.00", c.snuffReturned),
                        tot("000000005000000001000000005", "000000000023.00", c.total, "000000000007.00"),
                    });
        // The zero-unit group of item 202 is neither written nor counted.
        EXPECT_EQ(f.state.ttlPCH, 5);
        EXPECT_EQ(f.state.strShortFileName, "20130405.TOB");
        // The line that could not be counted in packs is named once per run.
        const auto& shown = f.messages.shown();
        const auto named = std::count_if(shown.end() - 2, shown.end(), [](const auto& box) {
            return box.request.title == "Lines Not Counted In Packs";
        });
        EXPECT_EQ(named, 1);
    }
    EXPECT_EQ(f.messages.last().request.text,
              "These lines sold by the unit (code U) could not be counted in packs because their item has no pack.  "
              "They are reported as sold:\r\rItem 302, customer 7: 3 units\r\rEnter the items' packs and run the "
              "report again to count them in packs.");
}

// A promotion made of components: a component row whose size is "SHIPPER*"
// is described for the manufacturer as its promotion, any other as itself.
TEST_F(TobFileTest, ComponentsOfAShipperTakeThePromotionsDescription)
{
    f.distributor();
    f.item({.number = 500, .project = "OT", .promoCode = 3, .upc = 5000, .description = "Variety",
            .size = "BOX", .onHand = 1, .msaDescription = "VARIETY FOR MFR"});
    f.item({.number = 501, .project = "OT", .upc = 5010, .description = "Cigar A", .size = "shipper*",
            .msaDescription = "CIGAR A FOR MFR"});
    f.item({.number = 502, .project = "OT", .upc = 5020, .description = "Cigar B", .size = "PK",
            .msaDescription = "CIGAR B FOR MFR"});
    f.component(500, 501, 1);
    f.component(500, 502, 1);
    f.customer({.number = 7, .name = "Corner Store", .state = "KY"});
    f.sale(7, 500, 1, day(2013, 4, 1), 2.0);
    ASSERT_EQ(f.run(multicat::otherTobaccoFile(), "MULTICAT: COMBINED 'TOB'"), RunOutcome::Written);
    std::vector<std::string> described;
    for (const std::string& line : crlfLines(f.file("20130405.TOB")))
        if (line.rfind("BID", 0) == 0)
            described.push_back(line.substr(19, 12) + " " + line.substr(31, 50));
    EXPECT_EQ(described, (std::vector<std::string>{"000500000501 " + L("VARIETY FOR MFR", 50),
                                                   "000500000502 " + L("CIGAR B FOR MFR", 50)}));
}

}  // namespace
