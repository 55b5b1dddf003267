// The ZR and U.S. Tobacco files from hand-filled work tables, record by
// record, for both variants; the week's run through the extract into the
// summary; and a row the file cannot hold.

#include "programme_fixture.h"

#include "mfrfiles/weekly_run.h"
#include "mfrfiles/zr_file.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/progress.h"

#include <gtest/gtest.h>

namespace {

using namespace mfrtest;
using mfrfiles::ProgrammeRun;
using mfrfiles::ZrVariant;

class ZrFileTest : public ::testing::Test {
protected:
    // Three units (one with a promotion and ounces, one with ounces that
    // round to nothing, one whose joined description is too long), three
    // customers (without a chain account, with one, with one that names no
    // customer) and the week's lines, a return netting against a sale.
    void workTables()
    {
        f.distributor("ZR7777");
        unit({{"UPC_Number", 712345678905.0}, {"SKU_Number", "000000000101"}, {"Item_Desc", "CIGARS 5PK"},
              {"Pack", "0010"}, {"Promo_Code", "Y"}, {"Promo_Description", "SAVE 1.00"}, {"UnitOunces", 1.5},
              {"Price_ClassDesc", "CIG"}, {"Inventory", 12.5}});
        unit({{"UPC_Number", Value::null()}, {"SKU_Number", "000000000102"}, {"Item_Desc", "SNUFF"},
              {"Pack", "0012"}, {"Promo_Code", " "}, {"Promo_Description", Value::null()}, {"UnitOunces", 0.004},
              {"Price_ClassDesc", Value::null()}, {"Inventory", 0.0}});
        unit({{"UPC_Number", 5555.0}, {"SKU_Number", "000000000103"}, {"Item_Desc", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"},
              {"Pack", "0001"}, {"Promo_Code", ""}, {"Promo_Description", "WITH A PROMOTION TEXT"},
              {"UnitOunces", Value::null()}, {"Price_ClassDesc", "SNUF"}, {"Inventory", 3.0}});

        f.insert("QVRoiTable", {{"C_Number", 1001}, {"C_ClassOfTrade", "1"}, {"C_Name", "Corner Store"},
                                {"C_Address1", "5 Elm"}, {"C_Address2", "Suite 2"}, {"C_City", "Dayton"},
                                {"C_State", "OH"}, {"C_Zip", "45402-1234"}, {"C_StatementAccount", 0}});
        f.insert("QVRoiTable", {{"C_Number", 1002}, {"C_ClassOfTrade", "FS"}, {"C_Name", "Gas Stop"},
                                {"C_Address1", "9 Oak"}, {"C_Address2", ""}, {"C_City", "Dayton"}, {"C_State", "OH"},
                                {"C_Zip", "45403"}, {"C_StatementAccount", 2000}, {"Ch_Name", "Chain HQ"},
                                {"Ch_Address1", "Floor 3"}, {"Ch_Address2", "PO Box 7"}, {"Ch_City", "Columbus"},
                                {"Ch_State", "OH"}, {"Ch_Zip", "43215-0001"}});
        f.insert("QVRoiTable", {{"C_Number", 1003}, {"C_Name", "No Sales"}, {"C_StatementAccount", 9999}});

        sold(1001, "000000000101", 10, 4.10);
        sold(1001, "000000000101", -13, 4.10);  // returned 3 more than it bought
        sold(1001, "000000000102", 2, 6.17);
        sold(1002, "000000000103", 1, 2.50);
        sold(1002, "000000000103", 1, Value::null());  // no price: no amount
        sold(1002, "000000000999", 5, 1.00);           // a key without a unit
        sold(5555, "000000000101", 5, 1.00);           // a customer without a row
        run.ttlUIR = 3;
    }

    void unit(const Fields& fields) { f.insert("QVUirTable", fields); }
    void sold(long customer, const std::string& sku, double quantity, const Value& price)
    {
        f.insert("QVExtractTable",
                 {{"C_Number", customer}, {"SKU_Number", sku}, {"Quantity_Shipped", quantity}, {"Price", price}});
    }

    // Writes the file and puts it in place, as the weekly run does.
    void write(const ZrVariant& variant)
    {
        run.endDate = day(2013, 1, 5);
        mfrfiles::WeeklyWriterContext ctx{*f.db, run, f.output, progress, {}};
        mfrfiles::writeZrFile(ctx, variant);
        for (auto& file : ctx.files)
            file->commit();
    }

    MfrFixture f;
    platform::RecordingProgress progress;
    ProgrammeRun run;
};

// The file a variant gives for workTables(), written out record by record.
std::vector<std::string> expectedFile(const ZrVariant& v)
{
    const bool us = v.code == "US";
    auto pid = [&](const std::string& upc, const std::string& sku, const std::string& zrDesc,
                   const std::string& usDesc, const std::string& pack, const std::string& flag,
                   const std::string& ounces, bool ounceUnit, const std::string& cls, const std::string& stock) {
        return "PID" + upc + "00" + sku + pad(us ? usDesc : zrDesc, 40) + pack + flag + ounces +
               (ounceUnit && !us ? "OUNCE     " : blanks(10)) + pad(cls, 6) + blanks(24) + stock;
    };
    auto customer = [](const std::string& number, const std::string& name, const std::string& a1,
                       const std::string& a2, const std::string& city, const std::string& state,
                       const std::string& zip) {
        return number + pad(name, 32) + pad(a1, 32) + pad(a2, 32) + pad(city, 24) + pad(state, 2) + pad(zip, 9);
    };
    auto rop = [](const std::string& number, const std::string& amount, const std::string& sku,
                  const std::string& quantity) { return "ROP" + number + number + amount + "  00" + sku + quantity; };

    const std::string corner = customer("00001001", "Corner Store", "5 Elm", "Suite 2", "Dayton", "OH", "454021234");
    const std::string gasStop = customer("00001002", "Gas Stop", "9 Oak", "", "Dayton", "OH", "45403");
    return {
        "MID" "ZR7777  " + std::string(v.code) + " W" "20130105" + pad("Acme Wholesale", 32) + pad("1 Main St", 32) +
            blanks(32) + pad("Springfield", 24) + "IL" "62701-123" + pad("Smith", 20) + pad("Jo", 20) +
            "2175550100" "2175550101",
        pid("00712345678905", "000000000101", "CIGARS 5PK", "CIGARS 5PK SAVE 1.00", "0010", "Y", "000150", true, "CIG",
            "0000001250"),
        // Ounces that round to nothing leave blanks, but they are there.
        pid("00000000000000", "000000000102", "SNUFF", "SNUFF", "0012", "N", blanks(6), true, "", "0000000000"),
        pid("00000000005555", "000000000103", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234",
            "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234 WITH A PR", "0001", "N", blanks(6), false, "SNUF", "0000000300"),
        // Without a chain account the customer's columns repeat.
        "RID" "00001001" + corner + (us ? "    1" : blanks(5)) + corner,
        rop("00001001", "-000001230", "000000000101", "-00000300"),
        rop("00001001", "0000001234", "000000000102", "000000200"),
        "RID" "00001002" + gasStop + (us ? "   FS" : blanks(5)) +
            customer("00002000", "Chain HQ", "Floor 3", "PO Box 7", "Columbus", "OH", "432150001"),
        rop("00001002", "0000000250", "000000000103", "000000200"),
        // A chain account that names no customer: its number, then blanks.
        "RID" "00001003" + customer("00001003", "No Sales", "", "", "", "", "") + blanks(5) + "00009999" +
            blanks(131),
        "DCR" "ZR7777  " "20130105" "00000003" "00000003" "000000003" "000000000254" "000000000100" + blanks(28),
    };
}

class ZrVariantTest : public ZrFileTest, public ::testing::WithParamInterface<ZrVariant> {};

TEST_P(ZrVariantTest, WritesTheWorkTablesRecordByRecord)
{
    const ZrVariant v = GetParam();
    workTables();
    write(v);

    const std::string name = "20130105." + std::string(v.code);
    EXPECT_EQ(linesOf(f.output / name), expectedFile(v));
    EXPECT_EQ(run.strShortFileName, name);
    EXPECT_EQ(run.strFileName, f.output / name);
    EXPECT_EQ(run.ttlROI, 3);
    EXPECT_EQ(run.ttlPCH, 3);
    EXPECT_NEAR(run.ttlQuantity, 1, 1e-9);
    EXPECT_NEAR(run.ttlDollars, 2.54, 1e-9);
    EXPECT_EQ(progress.statuses, (std::vector<std::string>{"Writing MID Record ....", "Writing PID Records ....",
                                                             "Writing RID/ROP Records ....",
                                                             "Writing DCR Record ...."}));
}

INSTANTIATE_TEST_SUITE_P(Variants, ZrVariantTest, ::testing::Values(mfrfiles::kZrFile, mfrfiles::kUsTobaccoFile),
                         [](const auto& test) { return std::string(test.param.code); });

// A number too wide for its column stops the writer with the customer
// named, and the file never reaches its folder.
TEST_F(ZrFileTest, ARowTheFileCannotHoldIsNamedAndNoFileIsLeft)
{
    workTables();
    f.db->exec("UPDATE QVRoiTable SET C_StatementAccount = 123456789 WHERE C_Number = 1002");
    expectStoppedBy({"ChainTooWide", "", platform::err::Overflow, {"Customer 1002", "Ch_Number", "123456789"}},
                    [&] { write(mfrfiles::kZrFile); });
    EXPECT_TRUE(platform::listFiles(f.output).empty());
}

// The week's run of each programme through the extract: its file in the
// MSA output folder and its summary lines, a net return keeping its sign.
TEST(ZrWeeklyRun, TheExtractWritesTheProgrammesFileAndSummary)
{
    struct Case {
        const char* code;
        const char* program;
    };
    for (const Case c : {Case{"ZR", "Brellin"}, Case{"US", "U.S. Tobacco"}}) {
        SCOPED_TRACE(c.code);
        MfrFixture f;
        f.distributor();
        f.item({.number = 101, .project = c.code, .upc = 101, .description = "Plain", .onHand = 4});
        f.item({.number = 102, .project = "QV", .upc = 102, .description = "Other programme"});
        f.customer(1001, "Corner Store", "5 Elm", "", "Dayton", "45402");
        f.sale(1001, 101, 2, day(2013, 4, 1), 0, 4.10);
        f.sale(1001, 101, -5, day(2013, 4, 2), 0, 4.10);
        f.sale(1001, 102, 9, day(2013, 4, 2));

        platform::ScriptedMessages messages;
        platform::RecordingProgress progress;
        std::optional<mfrfiles::RunSummary> summary;
        ProgrammeRun run;
        run.endDate = day(2013, 4, 5);
        run.strProgram = c.program;
        const mfrfiles::WeeklyRunContext ctx{f.dbPath, f.output, progress,
                                             [&](const mfrfiles::RunSummary& s) { summary = s; }};
        ASSERT_EQ(mfrfiles::processQV(run, c.code, ctx), mfrfiles::RunOutcome::Written);

        const std::string name = "20130405." + std::string(c.code);
        const auto lines = linesOf(f.output / name);
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[3], "ROP" "00001001" "00001001" "-000001230" "  00" "000000000101" "-00000300");
        ASSERT_TRUE(summary);
        EXPECT_EQ(summary->lines[0], "Total PID Records: 1");
        EXPECT_EQ(summary->lines[1], "Total RID Records: 1");
        EXPECT_EQ(summary->lines[2], "Total ROP Records: 1");
        EXPECT_EQ(summary->lines[3], "Total Units: -3.00");
        EXPECT_EQ(summary->lines[4], "Total Dollars: -$12.30");
        EXPECT_FALSE(summary->lines[5]);
        EXPECT_FALSE(summary->hidden[4]);
    }
}

}  // namespace
