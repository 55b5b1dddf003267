// The MULTICAT weekly extract: the week, the SKU rules of promotions,
// components, shippers and open promotions, the two item passes, and the
// rules of the other-tobacco file.

#include "multicat_fixture.h"

#include "mfrfiles/weekly_extract.h"
#include "multicat/weekly_extract.h"

#include <gtest/gtest.h>

namespace {

using namespace mctest;
using platform::Row;

// One row of QVExtractTable as salesRows reads it; the defaulted == lets EXPECT_EQ compare whole
// vectors field by field.
struct SalesRow {
    std::string sku;
    double quantity;
    double price;
    long code;
    std::string promotion;
    bool operator==(const SalesRow&) const = default;
};

// Lets gtest print a mismatching row readably instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const SalesRow& r)
{
    return os << "{" << r.sku << ", " << r.quantity << " @ " << r.price << ", code " << r.code << ", \""
              << r.promotion << "\"}";
}

// One row of QVUirTable; null text columns read as empty strings.
struct ItemRowSeen {
    std::string sku;
    std::string upc;
    std::string desc;
    double inventory;
    std::string promoCode;
    bool operator==(const ItemRowSeen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ItemRowSeen& r)
{
    return os << "{" << r.sku << ", upc " << r.upc << ", \"" << r.desc << "\", " << r.inventory << ", \""
              << r.promoCode << "\"}";
}

class WeeklyExtractTest : public ::testing::Test {
protected:
    // Runs before each test; a test that extracts a second time calls createWorkTables again
    // first, and the exact expected lists show that each extract then starts from empty work
    // tables.
    void SetUp() override { mfrfiles::createWorkTables(*f.db); }

    // The week runs from 30 March 2013 through kWeekEnd. The variant is kept by address, so it
    // must outlive the returned options. f.altNumFlag is read at each call, so a test can set it
    // before extracting.
    multicat::ExtractOptions options(const multicat::FileVariant& variant = multicat::cigarettesFile()) const
    {
        return {&variant, day(2013, 3, 30), kWeekEnd, f.altNumFlag, true};
    }

    // Returns the count extractSales reports, which is 2 in the first test for its two in-week
    // sales.
    std::int64_t extract(const multicat::FileVariant& variant = multicat::cigarettesFile())
    {
        return multicat::extractSales(*f.db, options(variant), f.progress);
    }

    // Customer rows are built before buildItemRows runs, the same order as in the weekly run.
    std::int64_t items(const multicat::FileVariant& variant = multicat::cigarettesFile())
    {
        mfrfiles::buildCustomerRows(*f.db, f.progress);
        return multicat::buildItemRows(*f.db, options(variant), f.progress);
    }

    std::vector<SalesRow> salesRows()
    {
        std::vector<SalesRow> rows;
        // Sorting on SKU and then quantity makes the expected lists deterministic when one SKU has
        // several lines; a null Promotion reads as "<null>", which keeps it apart from an empty
        // text.
        for (const Row& r : f.db->query("SELECT SKU_Number, Quantity_Shipped, Price, Cig_Promo_Code, Promotion "
                                        "FROM QVExtractTable ORDER BY SKU_Number, Quantity_Shipped"))
            rows.push_back({r["SKU_Number"].textOr(""), r["Quantity_Shipped"].toDouble(), r["Price"].toDouble(),
                            static_cast<long>(r["Cig_Promo_Code"].toInt64()), r["Promotion"].textOr("<null>")});
        return rows;
    }

    // In the order the writer reads them.
    std::vector<ItemRowSeen> itemRows()
    {
        std::vector<ItemRowSeen> rows;
        // There is no ORDER BY here, so the expected lists follow the order in which buildItemRows
        // inserted the rows.
        for (const Row& r : f.db->query("SELECT SKU_Number, UPC_Number, Item_Desc, Inventory, Promo_Code "
                                        "FROM QVUirTable"))
            rows.push_back({r["SKU_Number"].textOr(""), r["UPC_Number"].textOr(""), r["Item_Desc"].textOr(""),
                            r["Inventory"].toDouble(), r["Promo_Code"].textOr("")});
        return rows;
    }

    // Holds the database, the progress sink and altNumFlag that every helper above reads.
    MulticatFixture f;
};

TEST_F(WeeklyExtractTest, TheWeekIsTheEndingDateAndTheSixDaysBefore)
{
    // The SKU is twelve digits, a six-digit promotion number and then the six-digit item number; a
    // plain item has a zero prefix, so item 101 becomes 000000000101.
    f.item({.number = 101, .description = "Kings"});
    // Sales on 29 March and 6 April fall just outside the week; only the two between them are
    // extracted.
    f.sale(1, 101, 1, day(2013, 3, 29));
    f.sale(1, 101, 2, day(2013, 3, 30));
    // Inserted directly to give the last day a time of 17:00; the sale is still kept, so the last
    // day is compared by its date and not by timestamp.
    f.insert("Item_Tracking", {{"C_Number", 1},
                               {"Item_Number", 101},
                               {"Quantity_Shipped", 3},
                               {"Price", 1.0},
                               {"Invoice_Date", platform::DateTime(kWeekEnd, std::chrono::hours(17))}});
    f.sale(1, 101, 4, day(2013, 4, 6));
    EXPECT_EQ(extract(), 2);
    // 1.5 is the price f.sale writes when none is given.
    const std::vector<SalesRow> expected{{"000000000101", 2, 1.5, 0, ""}, {"000000000101", 3, 1.0, 0, ""}};
    EXPECT_EQ(salesRows(), expected);
}

// A seven-digit number would make a key of 13 digits, read in the file as
// another promotion's: it is refused as the programme-file extract does.
TEST_F(WeeklyExtractTest, AKeyBeyondTwelveDigitsIsRefused)
{
    f.item({.number = 101, .description = "Kings"});
    f.sale(1, 101, 1, day(2013, 4, 1));
    // Promotion 1234567 with item 101 makes 1234567 followed by 000101, that is 1234567000101:
    // thirteen digits.
    f.sale(1, 101, 1, day(2013, 4, 1), 1.5, 1234567);
    try {
        extract();
        // Reached only if extract returns normally instead of throwing.
        ADD_FAILURE() << "the key was taken";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::err::Overflow);
        EXPECT_EQ(e.description(), "The reporting key 1234567000101 of item 101 does not fit its 12 digits.");
    }
}

TEST_F(WeeklyExtractTest, SkuNumbersOfPromotionsComponentsShippersAndOpenPromotions)
{
    f.item({.number = 101, .description = "Plain"});
    f.item({.number = 202, .promoCode = 2, .description = "Promoted"});
    // Supplies the promotion text of a code-2 line; its key prefix is the item's own number,
    // giving 000202000202.
    f.promotion(202, "Two Pack");
    f.item({.number = 500, .promoCode = 3, .description = "Combo", .size = "BOX"});
    f.promotion(500, "Combo Deal");
    f.component(500, 601, 2);
    f.component(500, 602, 3);
    f.item({.number = 601, .description = "Comp A"});
    f.item({.number = 602, .description = "Comp B"});
    // A shipper is reported as itself, and the expected rows show code 4 on its lines where the
    // item itself carries 3.
    f.item({.number = 800, .promoCode = 3, .description = "Floor Display", .size = "Shipper*"});
    f.promotion(800, "Display");
    f.item({.number = 810, .promoCode = 3, .description = "Big Display", .size = "SHIPPER"});
    f.item({.number = 820, .promoCode = 3, .description = "Empty Deal"});
    f.component(820, 601, 0);
    f.item({.number = 900, .promoCode = 1, .description = "Code One"});
    // Open promotion 123 becomes the six-digit prefix 000123 of every line sold under it.
    f.openPromotion(123, "Spring Open");

    f.sale(1, 101, 5, day(2013, 4, 1));
    f.sale(1, 202, 2, day(2013, 4, 1));
    // Four sold at 10.00, split over components 601 x2 and 602 x3, gives 601 4x2=8 units and 602
    // 4x3=12 units, each at 10.00/(2+3)=2.00.
    f.sale(1, 500, 4, day(2013, 4, 1), 10.0);
    f.sale(1, 800, 1, day(2013, 4, 1), 30.0);
    f.sale(1, 810, 1, day(2013, 4, 1), 30.0);  // no components: nothing
    f.sale(1, 820, 2, day(2013, 4, 1), 7.0);   // quantities of 0: the full price, no units
    f.sale(1, 900, 9, day(2013, 4, 1));        // code 1 without an open promotion: not reported
    // Key 000123000900: the open promotion's number and text go on the line, and code 1 is kept.
    f.sale(1, 900, 6, day(2013, 4, 1), 1.5, 123);
    // One combo under promotion 123 gives both the open-promotion row for 500 and the component
    // rows 601 x1x2=2 and 602 x1x3=3 under prefix 500.
    f.sale(1, 500, 1, day(2013, 4, 1), 10.0, 123);
    f.sale(1, 800, 2, day(2013, 4, 1), 30.0, 123);

    extract();
    // A code-3 or shipper line sold under an open promotion is reported under
    // the open promotion and, besides, through its components or as itself.
    // clang-format off
    const std::vector<SalesRow> expected{
        {"000000000101", 5, 1.5, 0, ""},
        {"000123000500", 1, 10.0, 3, "Spring Open"},
        {"000123000800", 2, 30.0, 3, "Spring Open"},
        {"000123000900", 6, 1.5, 1, "Spring Open"},
        {"000202000202", 2, 1.5, 2, "Two Pack"},
        {"000500000601", 2, 2.0, 3, "Combo Deal"},
        {"000500000601", 8, 2.0, 3, "Combo Deal"},
        {"000500000602", 3, 2.0, 3, "Combo Deal"},
        {"000500000602", 12, 2.0, 3, "Combo Deal"},
        {"000800000800", 1, 30.0, 4, "Display"},
        {"000800000800", 2, 30.0, 4, "Display"},
        {"000820000601", 0, 7.0, 3, "<null>"},
    };
    // clang-format on
    EXPECT_EQ(salesRows(), expected);
}

TEST_F(WeeklyExtractTest, TheCombinedAndPepsicoFilesSelectTheirProgrammes)
{
    long number = 100;
    // Items 101 to 105 take these projects in turn, so 103 is OT, 104 is PI and 105 (ZR) belongs
    // to no file.
    for (const char* project : {"QV", "US", "OT", "PI", "ZR"}) {
        ++number;
        f.item({.number = number, .project = project, .description = project, .onHand = 1});
        f.sale(1, number, 1, day(2013, 4, 1));
    }
    struct Case {
        const multicat::FileVariant* variant;
        std::vector<std::string> skus;
    };
    // clang-format off
    const Case cases[] = {
        {&multicat::cigarettesFile(), {"000000000101"}},
        {&multicat::combinedFile(), {"000000000101", "000000000102", "000000000103"}},
        {&multicat::pepsicoFile(), {"000000000104"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variant->name));
        // Empties the work tables so each variant's lists hold only its own SKUs.
        mfrfiles::createWorkTables(*f.db);
        extract(*c.variant);
        items(*c.variant);
        std::vector<std::string> sold, reported;
        for (const SalesRow& r : salesRows())
            sold.push_back(r.sku);
        for (const ItemRowSeen& r : itemRows())
            reported.push_back(r.sku);
        // The sales pass and the item pass must pick the same programmes.
        EXPECT_EQ(sold, c.skus);
        EXPECT_EQ(reported, c.skus);
    }
}

TEST_F(WeeklyExtractTest, ItemRowsOneForEachSkuWithStockAndSales)
{
    // An item of code 0 that still has component rows: one row, its stock once.
    f.item({.number = 101, .upc = 1010, .description = "Kings", .onHand = 7});
    // Its components are ignored because its code is 0: the row keeps 101's own stock of 7.
    f.component(101, 601, 1);
    f.component(101, 602, 1);
    // Two promotions on hand that share a component: a row for each.
    f.item({.number = 500, .promoCode = 3, .description = "Combo A", .onHand = 2});
    // Stock is multiplied through: 2 combos x 3 = 6 units of 601 under prefix 500, and 1 x 4 = 4
    // under prefix 510.
    f.component(500, 601, 3);
    f.item({.number = 510, .promoCode = 3, .description = "Combo B", .onHand = 1});
    f.component(510, 601, 4);
    f.component(510, 699, 1);  // not an item: skipped
    f.item({.number = 601, .upc = 6010, .description = "Comp A", .altDesc = "Comp A Alt"});
    // A shipper on hand is reported as itself.
    f.item({.number = 800, .promoCode = 3, .upc = 8000, .description = "Display", .altDesc = "Display Alt",
            .size = "shipper*", .onHand = 3});
    f.component(800, 601, 5);
    // A code-3 item without components: no row.
    f.item({.number = 820, .promoCode = 3, .description = "Empty", .onHand = 9});
    // Letters in the reference UPC: "0" for a stocked item, the letters
    // themselves for an item first reached by its sales.
    f.item({.number = 830, .upc = 8300, .description = "Lettered", .onHand = 1, .upcRef = "ABC"});
    f.item({.number = 840, .upc = 8400, .description = "Lettered Sold", .upcRef = " XYZ "});
    // A numeric reference replaces the UPC by its number, so "0712345" is written as 712345 and
    // the UPC 8500 is not used.
    f.item({.number = 850, .upc = 8500, .description = "Ref Sold", .upcRef = "0712345"});
    f.customer({.number = 1, .name = "Store"});
    f.sale(1, 101, 2, day(2013, 4, 1));
    f.sale(1, 840, 1, day(2013, 4, 1));
    f.sale(1, 850, 1, day(2013, 4, 1));

    extract();
    // Seven rows: 101; the two 601 rows; the shipper; 830 from stock; 840 and 850 reached by their
    // sales. 101's own sale adds no second row, and rows reached through sales carry inventory 0
    // and a promo code of " ".
    EXPECT_EQ(items(), 7);
    // clang-format off
    const std::vector<ItemRowSeen> expected{
        {"000000000101", "1010", "Kings", 7, ""},
        {"000500000601", "6010", "Comp A Alt", 6, "Y"},
        {"000510000601", "6010", "Comp A Alt", 4, "Y"},
        {"000800000800", "8000", "Display Alt", 3, "Y"},
        {"000000000830", "0", "Lettered", 1, ""},
        {"000000000840", " XYZ ", "Lettered Sold", 0, " "},
        {"000000000850", "712345", "Ref Sold", 0, " "},
    };
    // clang-format on
    EXPECT_EQ(itemRows(), expected);
}

TEST_F(WeeklyExtractTest, AlternateNumbersKeepOnlyTheShipperOnItsPlainDescription)
{
    // With alternate numbers on, the plain and sold items take their alternate descriptions, while
    // the shipper keeps its plain one.
    f.altNumFlag = true;
    f.item({.number = 101, .description = "Kings", .altDesc = "Kings Alt", .onHand = 1});
    f.item({.number = 800, .promoCode = 3, .description = "Display", .altDesc = "Display Alt", .size = "SHIPPER*",
            .onHand = 1});
    f.item({.number = 900, .description = "Sold", .altDesc = "Sold Alt"});
    f.sale(1, 900, 1, day(2013, 4, 1));
    extract();
    items();
    std::vector<std::string> descriptions;
    for (const ItemRowSeen& r : itemRows())
        descriptions.push_back(r.desc);
    EXPECT_EQ(descriptions, (std::vector<std::string>{"Kings Alt", "Display", "Sold Alt"}));

    // The other-tobacco file keeps every row on its plain description.
    mfrfiles::createWorkTables(*f.db);
    // Moves every item to OT so the other-tobacco file selects all three.
    f.db->exec("UPDATE Inventory SET Project_Identifier = 'OT'");
    extract(multicat::otherTobaccoFile());
    items(multicat::otherTobaccoFile());
    descriptions.clear();
    for (const ItemRowSeen& r : itemRows())
        descriptions.push_back(r.desc);
    EXPECT_EQ(descriptions, (std::vector<std::string>{"Kings", "Display", "Sold"}));
}

TEST_F(WeeklyExtractTest, PriceClassDescriptionsTakeSixCharacters)
{
    // Only the first six characters are kept: "Premium Cigarettes" becomes "Premiu".
    f.db->exec("UPDATE Price_Classes SET Class_Desc = 'Premium Cigarettes' WHERE Price_Class = 1");
    f.item({.number = 101, .description = "Kings", .onHand = 1});
    // Price class 77 has no Price_Classes row, so its description column is empty or null.
    f.item({.number = 102, .description = "Other Class", .onHand = 1, .priceClass = 77});
    f.sale(1, 101, 1, day(2013, 4, 1));
    extract();
    items();
    const auto rows = f.db->query("SELECT Price_ClassDesc FROM QVUirTable ORDER BY SKU_Number");
    // One row per SKU: 101 is both stocked and sold, and 102 is only stocked.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["Price_ClassDesc"].textOr("<null>"), "Premiu");
    EXPECT_EQ(rows[1]["Price_ClassDesc"].textOr(""), "");
}

// Lines of code U of items other than 'QV' are counted in packs in the
// other-tobacco file; a line whose item has no pack (0 or empty) stays as
// sold and is named, neither divided by 0 nor dropped.
TEST_F(WeeklyExtractTest, OtherTobaccoLinesSoldByTheUnitAreCountedInPacks)
{
    f.item({.number = 301, .project = "OT", .description = "Cigarillo", .pack = 20});
    f.item({.number = 101, .project = "QV", .description = "Kings", .pack = 20});
    f.item({.number = 302, .project = "US", .description = "Snuff", .pack = 20});
    // Inserted directly so that Pack is null rather than a number.
    f.insert("Inventory", {{"Item_Number", 303}, {"Project_Identifier", "OT"}, {"Description", "No Pack"},
                           {"Pack", Value::null()}});
    // 40 units of a 20-pack give 40/20 = 2 packs at 0.25x20 = 5.00.
    f.sale(1, 301, 40, day(2013, 4, 1), 0.25, 0, "U");
    // A QV item stays as sold even though it is counted in units.
    f.sale(1, 101, 40, day(2013, 4, 1), 0.25, 0, "U");
    // 30/20 = 1.5 packs at 0.33x20 = 6.60; the M line below stays at 30 @ 0.33.
    f.sale(1, 302, 30, day(2013, 4, 1), 0.33, 0, "U");
    f.sale(1, 302, 30, day(2013, 4, 1), 0.33, 0, "M");
    f.sale(1, 303, 5, day(2013, 4, 1), 1.0, 0, "U");
    extract(multicat::otherTobaccoFile());
    // clang-format off
    const std::vector<SalesRow> expected{
        {"000000000101", 40, 0.25, 0, ""},
        {"000000000301", 2, 5.0, 0, ""},
        {"000000000302", 1.5, 6.6, 0, ""},
        {"000000000302", 30, 0.33, 0, ""},
        {"000000000303", 5, 1.0, 0, ""},
    };
    // clang-format on
    EXPECT_EQ(salesRows(), expected);

    // The MULTICAT files leave the line as it was sold.
    mfrfiles::createWorkTables(*f.db);
    extract(multicat::combinedFile());
    // Index 1 is item 301 once the rows are sorted by SKU.
    EXPECT_EQ(salesRows()[1], (SalesRow{"000000000301", 40, 0.25, 0, ""}));

    f.item({.number = 304, .project = "OT", .description = "Zero Pack", .pack = 0});
    f.sale(1, 304, 10, day(2013, 4, 2), 1.0, 0, "U");
    // The work tables are emptied again so the extract also covers the new 304 sale of 2 April.
    mfrfiles::createWorkTables(*f.db);
    std::vector<std::string> unconverted;
    auto o = options(multicat::otherTobaccoFile());
    // Collects one text per line left unconverted, in the form "Item N, customer C: Q units", for
    // both the null pack and the zero pack.
    o.unconvertedUnits = &unconverted;
    multicat::extractSales(*f.db, o, platform::nullProgress());
    EXPECT_EQ(salesRows().back(), (SalesRow{"000000000304", 10, 1.0, 0, ""}));
    EXPECT_EQ(unconverted, (std::vector<std::string>{"Item 303, customer 1: 5 units", "Item 304, customer 1: 10 units"}));
}

}  // namespace
