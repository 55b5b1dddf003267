// The single add from the SKU catalogue: the ten-digit search form, the UPC
// entry, the item data a scan proposes, the checks of "&Add Item", and the
// add itself, which stores the catalogue's UPC (or the scanned one) so that
// the next scan, or the grid add, finds it, and records the code scanned
// when it stored the catalogue's.

#include "sku_fixture.h"

#include "items/grid_item_add.h"
#include "shell/demo_data.h"

#include <gtest/gtest.h>

namespace itemtests {
namespace {

using items::UpcEntry;

TEST(SkuCatalogue, TheCatalogueIsSearchedByTheTenDigitForm)
{
    // clang-format off
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {12345, 12345},
        {1234567890, 1234567890},           // ten digits: unchanged
        {12345678901, 1234567890},          // eleven (a 12-digit UPC with its leading 0): check digit dropped
        {712345678905, 1234567890},         // twelve: first and check digit dropped
        {9712345678905, 1234567890},        // thirteen
    };
    // clang-format on
    for (const auto& [upc, form] : cases)
        EXPECT_EQ(items::tenDigitForm(upc), form) << upc;
}

TEST(SkuCatalogue, AUpcEntryIsPlainDigits)
{
    using Kind = UpcEntry::Kind;
    const struct {
        const char* text;
        Kind kind;
        std::int64_t upc;
    } cases[] = {
        {"", Kind::Blank, 0},        {"   ", Kind::Blank, 0},    {"0", Kind::NoUpc, 0},
        {"000", Kind::NoUpc, 0},     {" 0712345678905 ", Kind::Upc, 712345678905},
        {"0012345678901", Kind::Upc, 12345678901},
        {"123456789012345", Kind::Upc, 123456789012345},
        {"1234567890123456", Kind::Refused, 0},  // more digits than Upc_Number holds exactly
        {"12a", Kind::Refused, 0},   {"1.5", Kind::Refused, 0},  {"-5", Kind::Refused, 0},
    };
    for (const auto& c : cases) {
        const UpcEntry e = items::readUpcEntry(c.text);
        EXPECT_EQ(e.kind, c.kind) << '"' << c.text << '"';
        EXPECT_EQ(e.upc, c.upc) << c.text;
    }
}

TEST(SkuCatalogue, AddItemChecksTheDataInOrder)
{
    using Box = items::SingleAddBox;
    const struct {
        const char *description, *units, *price;
        Box focus;
    } cases[] = {
        {"  ", "abc", "x", Box::Description},
        {"Gum", "abc", "x", Box::ItemsPerUnit},
        {"Gum", "-1", "1", Box::ItemsPerUnit},
        {"Gum", "99999999999", "1", Box::ItemsPerUnit},
        {"Gum", "2.5", "x", Box::Price},
        {"Gum", "2.5", "1.25", Box::None},
    };
    for (const auto& c : cases) {
        items::SingleAddInput in;
        in.description = c.description;
        in.itemsPerUnit = c.units;
        in.price = c.price;
        const auto refusal = items::validateSingleAdd(in);
        EXPECT_EQ(refusal ? refusal->focus : Box::None, c.focus) << c.description << '/' << c.units << '/' << c.price;
    }
}

// Scans as the screen does: the entry, the proposal, the add with the
// proposed data.
struct Scanner {
    SkuData& data;
    items::SkuCatalogue catalogue{data.skusPath};

    items::ScanResult scan(const std::string& text)
    {
        return items::scanUpc(*data.db, catalogue, items::readUpcEntry(text));
    }
    items::SingleAddResult add(const std::string& text, std::int64_t start = 100)
    {
        const UpcEntry e = items::readUpcEntry(text);
        const items::ScanResult found = items::scanUpc(*data.db, catalogue, e);
        items::SingleAddInput in;
        if (e.kind == UpcEntry::Kind::Upc)
            in.upc = e.upc;
        in.sku = found.sku;
        in.description = found.description.empty() ? "Typed" : found.description;
        in.itemsPerUnit = found.itemsPerUnit;
        in.price = found.price.empty() ? "1.5" : found.price;
        in.project = " USA";
        in.msaCode = " 123 ";
        return items::addSingleItem(*data.db, start, in);
    }
};

TEST(SkuCatalogue, AScannedUpcIsAddedOnceAndFoundTheNextTime)
{
    SkuData data({{{"UPC_Number", Value(1234567890.0)}, {"description", Value("Cola 12oz")}, {"pack", Value(12)},
                   {"size", Value("12OZ")}, {"casecount", Value(24)}}});
    data.addItem(101, {{"Description", Value("Taken")}});
    Scanner scanner{data};

    // In the catalogue under its ten-digit form.
    const items::ScanResult hit = scanner.scan("712345678905");
    ASSERT_TRUE(hit.sku);
    EXPECT_EQ(hit.description, "Cola 12oz");
    EXPECT_EQ(hit.itemsPerUnit, "12");
    EXPECT_EQ(hit.price, "0");
    const auto first = scanner.add("712345678905");
    EXPECT_EQ(first.number, 102) << "the next free number above the start";
    EXPECT_EQ(data.field(102, "Upc_Number").toDouble(), 1234567890.0) << "the catalogue's UPC, as the grid stores it";
    EXPECT_EQ(data.field(102, "Size").toText(), "12OZ");
    EXPECT_EQ(data.field(102, "Pack").toInt32(), 12);
    EXPECT_EQ(data.field(102, "Cig_Sticks").toInt32(), 12);
    EXPECT_EQ(data.field(102, "Sales_Category").toInt32(), 10);
    EXPECT_EQ(data.field(102, "Price_Class").toInt32(), 100);
    EXPECT_EQ(data.field(102, "Project_Identifier").toText(), "US");
    EXPECT_EQ(data.field(102, "MSA_Category_Code").toText(), "123");
    EXPECT_EQ(data.count("Inventory_History", 102), 1);
    const items::ScanResult again = scanner.scan("0712345678905");
    ASSERT_TRUE(again.itemFound);
    EXPECT_EQ(again.itemFound->text, "Item found: Cola 12oz");

    // Not in the catalogue: added with the entered number, found next time.
    const items::ScanResult miss = scanner.scan("4400000001");
    EXPECT_FALSE(miss.sku);
    EXPECT_EQ(miss.itemsPerUnit, "1");
    EXPECT_EQ(scanner.add("4400000001").number, 103);
    EXPECT_EQ(data.field(103, "Upc_Number").toDouble(), 4400000001.0);
    EXPECT_EQ(data.field(103, "Price1").toDouble(), 1.5);
    EXPECT_TRUE(scanner.scan("4400000001").itemFound);

    // The same UPC taken between the scan and the add: refused, nothing added.
    const auto late = scanner.add("4400000001");
    EXPECT_TRUE(late.upcTaken);
    EXPECT_FALSE(late.number);

    // UPC 0: no UPC stored, and any number of them.
    EXPECT_EQ(scanner.add("0").number, 104);
    EXPECT_EQ(scanner.add("0").number, 105);
    EXPECT_EQ(data.field(104, "Upc_Number").toDouble(), 0.0);
}

TEST(SkuCatalogue, AProductIsAddedOnceWhicheverAddScreenAddedItFirst)
{
    // The item there first holds the product's UPC in the catalogue's form
    // (a grid add) or as scanned (an earlier single add); the second add
    // comes through either screen.
    const struct {
        const char* name;
        double stored;
        bool secondThroughGrid;
    } cases[] = {
        {"grid, then scan", 1234567890.0, false},
        {"scan stored whole, then scan", 712345678905.0, false},
        {"grid, then grid", 1234567890.0, true},
        {"scan stored whole, then grid", 712345678905.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkuData data({{{"UPC_Number", Value(1234567890.0)}, {"description", Value("Cola 12oz")}, {"pack", Value(12)}}});
        data.addItem(101, {{"Description", Value("Cola first")}, {"Upc_Number", Value(c.stored)}});
        Scanner scanner{data};
        if (c.secondThroughGrid) {
            items::SkuCatalogue catalogue(data.skusPath);
            const auto row = catalogue.findByUpc(1234567890);
            ASSERT_TRUE(row);
            const auto r = items::addGridItem(*data.db, items::Numbering::Auto, *row, {}, 200);
            EXPECT_FALSE(r.number);
            ASSERT_TRUE(r.refusal);
            EXPECT_EQ(r.refusal->text,
                      "UPC 1234567890 is held by item #101 (Cola first); \"Cola 12oz\" was not added.");
        } else {
            const auto found = scanner.scan("712345678905");
            ASSERT_TRUE(found.itemFound);
            EXPECT_EQ(found.itemFound->text, "Item found: Cola first");
            EXPECT_TRUE(scanner.add("712345678905").upcTaken) << "checked again as the item is written";
        }
        EXPECT_EQ(data.db->scalar("SELECT COUNT(*) FROM Inventory").toInt32(), 1);
    }

    // Another product whose code only looks alike is not held: a code is
    // another's only when they are the same number or one is the other's
    // ten-digit form, never because two long codes share their ten-digit form.
    // A scan to find an item (order entry, stock, lookups) is narrower: past
    // the code held as scanned (and the code an add recorded it made the item
    // from, none here), only a UPC-A of number system 0 with a right check
    // digit finds the item holding its ten-digit form.
    const struct {
        double stored;
        const char* scanned;
        bool held;   // by the catalogue adds (itemHoldingUpc)
        bool found;  // by a scan to find an item (scannedItemRowid)
    } alike[] = {
        // clang-format off
        {1234567890.0, "1234567891", false, false},
        {1234567890.0, "123456789", false, false},
        {12800010101.0, "12800010106", false, false},      // the same but the last digit
        {12800010101.0, "012800010106", false, false},
        {4006381333931.0, "5006381333938", false, false},  // EAN-13 codes apart in their first digit
        {712345678905.0, "812345678906", false, false},
        {12800010101.0, "012800010101", true, true},       // the same number
        {12800010101.0, "1280001010", true, false},        // the stored code's ten-digit form
        {1280001010.0, "12800010101", true, false},        // the scanned code's ten-digit form, check digit wrong
        {1280001010.0, "12800010103", true, true},         // ... and right
        {1280001010.0, "012800010103", true, true},
        {1280001010.0, "712800010102", true, false},       // ... of number system 7
        {4006381333931.0, "0006381333931", false, false},  // leading zeros make another number
        // clang-format on
    };
    for (const auto& c : alike) {
        SkuData data;
        data.addItem(101, {{"Upc_Number", Value(c.stored)}, {"Description", Value("Stored")}});
        Scanner scanner{data};
        EXPECT_EQ(scanner.scan(c.scanned).itemFound.has_value(), c.held) << c.stored << " / " << c.scanned;
        EXPECT_EQ(items::scannedItemRowid(*data.db, *platform::numbers::parse(c.scanned)).has_value(), c.found)
            << c.stored << " / " << c.scanned;
    }
}

// The item a scan finds (its number): nothing when none.
std::optional<std::int32_t> scannedItem(platform::Database& db, const char* scanned)
{
    const auto rowid = items::scannedItemRowid(db, *platform::numbers::parse(scanned));
    if (!rowid)
        return std::nullopt;
    return db.scalar("SELECT Item_Number FROM Inventory WHERE rowid = ?", {Value(*rowid)}).toInt32();
}

// The catalogue's ten-digit form has lost the number system of the code
// scanned: the single add records that code among the item's further UPCs,
// and a scan of it then finds the item whatever its number system. A UPC
// stored as scanned needs no record.
TEST(SkuCatalogue, ACatalogueAddRecordsTheCodeItWasMadeFromAndAScanOfItFindsTheItem)
{
    SkuData data({{{"UPC_Number", Value(2345678901.0)}, {"description", Value("Lemon soda")}, {"pack", Value(8)}},
                  {{"UPC_Number", Value(1126900001.0)}, {"description", Value("Spring water")}, {"pack", Value(12)}},
                  {{"UPC_Number", Value(1280010106.0)}, {"description", Value("Vornak blue")}, {"pack", Value(10)}},
                  {{"UPC_Number", Value(7330030303.0)}, {"description", Value("Grizmore mint")}, {"pack", Value(5)}}});
    Scanner scanner{data};
    const struct {
        const char* scanned;
        double stored;
        std::optional<double> recorded;
    } cases[] = {
        // clang-format off
        {"723456789014", 2345678901.0, 723456789014.0},  // number system 7
        {"611269000016", 1126900001.0, 611269000016.0},  // number system 6
        {"012800101061", 1280010106.0, 12800101061.0},   // number system 0: its leading zero is no digit of the number
        {"7330030303", 7330030303.0, std::nullopt},      // typed as the catalogue holds it
        {"4400000001", 4400000001.0, std::nullopt},      // not in the catalogue: stored as scanned
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scanned);
        const auto added = scanner.add(c.scanned);
        ASSERT_TRUE(added.number);
        EXPECT_EQ(data.field(*added.number, "Upc_Number").toDouble(), c.stored);
        const auto recorded = data.db->query("SELECT UPC_Number FROM Inventory_UPC WHERE Item_Number = ?",
                                             {Value(*added.number)});
        ASSERT_EQ(recorded.size(), c.recorded ? 1u : 0u);
        if (c.recorded) {
            EXPECT_EQ(recorded[0].at(0).toDouble(), *c.recorded);
        }
        EXPECT_EQ(scannedItem(*data.db, c.scanned), *added.number);
    }
    EXPECT_EQ(data.db->scalar("SELECT COUNT(*) FROM Inventory_UPC").toInt64(), 3);
    // Codes around the same ten digits are other products.
    for (const char* alike : {"823456789011", "10723456789011", "723456789015", "711269000013"})
        EXPECT_FALSE(scannedItem(*data.db, alike)) << alike;
}

// The record of the code scanned is written with the item: when it cannot
// be, neither the item nor its history row is added.
TEST(SkuCatalogue, ACatalogueAddIsTheItemAndTheRecordOfItsCodeOrNothing)
{
    SkuData data({{{"UPC_Number", Value(2345678901.0)}, {"description", Value("Lemon soda")}, {"pack", Value(8)}}});
    Scanner scanner{data};
    data.db->execScript("CREATE TRIGGER RefuseUpc BEFORE INSERT ON Inventory_UPC BEGIN "
                        "SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_THROW(scanner.add("723456789014"), platform::Error);
    EXPECT_EQ(data.db->scalar("SELECT COUNT(*) FROM Inventory").toInt64(), 0);
    EXPECT_EQ(data.db->scalar("SELECT COUNT(*) FROM Inventory_History").toInt64(), 0);
    EXPECT_FALSE(scanner.scan("723456789014").itemFound) << "the UPC is still free";

    data.db->execScript("DROP TRIGGER RefuseUpc;");
    EXPECT_EQ(scanner.add("723456789014").number, 101);
    EXPECT_EQ(scannedItem(*data.db, "723456789014"), 101);
}

TEST(SkuCatalogue, AnAddIsTheItemAndItsHistoryRowOrNothing)
{
    SkuData data;
    Scanner scanner{data};
    data.db->execScript("CREATE TRIGGER RefuseHistory BEFORE INSERT ON Inventory_History BEGIN "
                        "SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_THROW(scanner.add("555"), platform::Error);
    EXPECT_EQ(data.count("Inventory", 101), 0);
    EXPECT_FALSE(scanner.scan("555").itemFound) << "the UPC is still free";

    data.db->execScript("DROP TRIGGER RefuseHistory;");
    const auto none = scanner.add("555", 999999);
    EXPECT_FALSE(none.number);
    EXPECT_EQ(none.refusal->text, "No item number is free above 999999.");
}

TEST(SkuCatalogue, TheDemoCatalogueAddsItsProductsAndItsItemsAreFoundByTheirCodes)
{
    testsupport::TempFolder folder;
    shell::buildDemoDataFolder(folder / "demo", platform::dates::make(2026, 12, 1));
    platform::Database db(folder / "demo" / "wsdist.db");
    items::SkuCatalogue catalogue(folder / "demo" / "skus.db");
    const auto scan = [&](const char* text) { return items::scanUpc(db, catalogue, items::readUpcEntry(text)); };

    // Every product of the catalogue is new.
    for (const platform::Row& sku : catalogue.db().query("SELECT UPC_Number FROM Inventory"))
        EXPECT_FALSE(items::itemHoldingUpc(db, static_cast<std::int64_t>(sku.at(0).toDouble()))) << sku.at(0).toDouble();

    // The UPC of one, as scanned: offered, added, and found the next time.
    const items::ScanResult blue = scan("012800101061");
    EXPECT_FALSE(blue.itemFound);
    ASSERT_TRUE(blue.sku);
    EXPECT_EQ(blue.description, "VORNAK BLUE KING BOX");
    items::SingleAddInput in;
    in.upc = items::readUpcEntry("012800101061").upc;
    in.sku = blue.sku;
    in.description = blue.description;
    in.itemsPerUnit = blue.itemsPerUnit;
    in.price = blue.price;
    ASSERT_TRUE(items::addSingleItem(db, 0, in).number);
    EXPECT_TRUE(scan("012800101061").itemFound);

    // Every item is found by its own code: no two share a product.
    for (const platform::Row& item : db.query("SELECT Upc_Number, Item_Number FROM Inventory")) {
        const auto holder = items::itemHoldingUpc(db, static_cast<std::int64_t>(item.at(0).toDouble()));
        ASSERT_TRUE(holder);
        EXPECT_EQ(holder->item, item.at(1).toInt32()) << "no two demo items share a product code";
    }
}

TEST(SkuCatalogue, AMissingCatalogueIsNamed)
{
    SkuData data;
    try {
        items::SkuCatalogue missing(data.folder.path() / "none.db");
        ADD_FAILURE() << "opened";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 3024);
    }
}

}  // namespace
}  // namespace itemtests
