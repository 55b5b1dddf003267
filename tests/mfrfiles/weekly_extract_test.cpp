// The weekly extract's rules: one week and one stock, the lines and units
// that each set of rules makes of them.

#include "mfr_fixture.h"

#include "mfrfiles/weekly_extract.h"
#include "platform/progress.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace mfrtest;
using mfrfiles::ComponentLines;
using mfrfiles::ExtractRules;
using mfrfiles::KeyLineChoice;
using mfrfiles::PlainDescriptions;
using mfrfiles::UpcRule;

// One line of the week's extract: its SKU and the quantity shipped. The defaulted == and
// operator<< let EXPECT_EQ compare whole lists and print them.
struct LineSeen {
    std::string sku;
    double quantity;
    bool operator==(const LineSeen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const LineSeen& l)
{
    return os << "{" << l.sku << ", " << l.quantity << "}";
}

// One unit row, with the stock and promotion fields that the rules change.
struct UnitSeen {
    std::string sku;
    std::string upc;
    std::string desc;
    double inventory;
    std::string promoCode;
    bool operator==(const UnitSeen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const UnitSeen& u)
{
    return os << "{" << u.sku << ", upc " << u.upc << ", \"" << u.desc << "\", " << u.inventory << ", \""
              << u.promoCode << "\"}";
}

// The name also becomes the instance's test name. Lines are listed in SKU order; units are listed
// in the order the table returns them.
struct RulesCase {
    const char* name;
    ExtractRules rules;
    std::vector<LineSeen> lines;  // by key
    std::vector<UnitSeen> units;  // as stored
};

std::ostream& operator<<(std::ostream& os, const RulesCase& c)
{
    return os << c.name;
}

class ExtractRulesTest : public ::testing::TestWithParam<RulesCase> {
protected:
    // A plain item with component rows and letters in its reference UPC, a
    // code-3 item whose size marks it a shipper, their component, and an
    // item that only sold, each with an alternate description.
    void SetUp() override
    {
        // Item 101 has a reference UPC with letters and one component, 601 at one per unit.
        f.item({.number = 101, .upc = 1010, .description = "Kings", .altDesc = "Kings Alt", .onHand = 4,
                .upcRef = "ABC"});
        f.component(101, 601, 1);
        f.item({.number = 800, .promoCode = 3, .upc = 8000, .description = "Display", .altDesc = "Display Alt",
                .onHand = 2});
        // A code-3 item sized as a shipper, with its own promotion and 5 of item 601 per unit.
        f.db->exec("UPDATE Inventory SET Size = ? WHERE Item_Number = 800", {Value("Shipper*")});
        f.promotion(800, "Display Deal");
        f.component(800, 601, 5);
        f.item({.number = 601, .upc = 6010, .description = "Comp", .altDesc = "Comp Alt"});
        f.item({.number = 900, .upc = 9000, .description = "Sold", .altDesc = "Sold Alt", .upcRef = "XYZ"});
        // All three sales fall on 1 April, inside the week requested below.
        f.sale(1, 101, 3, day(2013, 4, 1));
        f.sale(1, 800, 1, day(2013, 4, 1));
        f.sale(1, 900, 1, day(2013, 4, 1));
    }

    mfrfiles::ExtractRequest request() const
    {
        // The QV programme, the week of 30 March to 5 April, and the rules of the case being run.
        return {{"QV"}, day(2013, 3, 30), day(2013, 4, 5), false, GetParam().rules};
    }

    std::vector<LineSeen> lines()
    {
        std::vector<LineSeen> seen;
        // Sorted by SKU, so the expected lines can be listed by key.
        for (const platform::Row& r :
             f.db->query("SELECT SKU_Number, Quantity_Shipped FROM QVExtractTable ORDER BY SKU_Number"))
            seen.push_back({r["SKU_Number"].textOr(""), r["Quantity_Shipped"].toDouble()});
        return seen;
    }

    std::vector<UnitSeen> units()
    {
        std::vector<UnitSeen> seen;
        // No ORDER BY: the units are compared in the order the table returns them.
        for (const platform::Row& r :
             f.db->query("SELECT SKU_Number, UPC_Number, Item_Desc, Inventory, Promo_Code FROM QVUirTable"))
            seen.push_back({r["SKU_Number"].textOr(""), r["UPC_Number"].textOr(""), r["Item_Desc"].textOr(""),
                            r["Inventory"].toDouble(), r["Promo_Code"].textOr("")});
        return seen;
    }

    MfrFixture f;
};

TEST_P(ExtractRulesTest, LinesAndUnitsOfTheWeek)
{
    // The work tables must exist before the extract fills them and the unit rows are built.
    mfrfiles::createWorkTables(*f.db);
    const auto req = request();
    mfrfiles::extractSalesLines(*f.db, req, platform::nullProgress());
    EXPECT_EQ(lines(), GetParam().lines);
    // buildUnitRows returns the number of rows it built, which must match the expected unit rows.
    EXPECT_EQ(mfrfiles::buildUnitRows(*f.db, req, platform::nullProgress()),
              static_cast<std::int64_t>(GetParam().units.size()));
    EXPECT_EQ(units(), GetParam().units);
}

// A SKU is twelve digits: six of the parent and six of the item, with a plain item's parent all
// zeros. The Defaults case gives 000800000601 5 (1 sold × 5) and 10 in stock (2 on hand × 5). With
// shippers in stock as themselves, 800 is itself at 1 sold and 2 in stock, and a letters UPC turns
// to 0 in stock but to the item's UPC when sold.
INSTANTIATE_TEST_SUITE_P(
    Rules, ExtractRulesTest,
    ::testing::Values(
        // Every item's component rows count; a shipper is a code-3 item like
        // any other; reference UPCs and alternate descriptions as they are.
        RulesCase{"Defaults",
                  {},
                  {{"000000000101", 3}, {"000000000900", 1}, {"000101000601", 3}, {"000800000601", 5}},
                  {{"000000000101", "ABC", "Kings Alt", 4, ""},
                   {"000800000601", "6010", "Comp Alt", 10, "Y"},
                   {"000000000900", "XYZ", "Sold Alt", 0, " "},
                   {"000101000601", "6010", "Comp Alt", 0, "Y"}}},
        RulesCase{"PromotionsAndShippers",
                  {.componentLines = ComponentLines::PromotionsAndShippers,
                   .shippersInStockAsThemselves = true,
                   .stockedUpc = UpcRule::NumericOrZero,
                   .soldUpc = UpcRule::NumericOrUpc,
                   .plainDescriptions = PlainDescriptions::Shippers,
                   .soldKeyLine = KeyLineChoice::LowestPromotion},
                  {{"000000000101", 3}, {"000000000900", 1}, {"000800000800", 1}},
                  {{"000000000101", "0", "Kings Alt", 4, ""},
                   {"000800000800", "8000", "Display", 2, "Y"},
                   {"000000000900", "9000", "Sold Alt", 0, " "}}},
        // A code-3 line is then reported nowhere.
        RulesCase{"NoComponentLinesAllPlain",
                  {.componentLines = ComponentLines::None, .plainDescriptions = PlainDescriptions::All},
                  {{"000000000101", 3}, {"000000000900", 1}},
                  {{"000000000101", "ABC", "Kings", 4, ""},
                   {"000800000601", "6010", "Comp", 10, "Y"},
                   {"000000000900", "XYZ", "Sold", 0, " "}}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
