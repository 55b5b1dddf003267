/*
 * Checks the screen-free dispatch layer of the import screen. remapImportType turns the stored
 * Data Import Type number into the type record the other calls take. dispatchImport picks the
 * routine from that record, the chosen list index and the entry's text. screenSetup gives the
 * entries, captions and shown controls for a type. tessupSheets turns the import.inf text into the
 * quoted sheet names. Every check passes the raw number through remapImportType first.
 */
#include "import/engine/dispatch.h"

#include <gtest/gtest.h>

namespace {

using namespace importengine;
using A = ImportAction;

TEST(ImportDispatch, TypeEntryAndStateChooseTheRoutine)
{
    // The stored type number, the list index (-1 when nothing is chosen), the entry's text and the
    // routine expected.
    struct Case {
        int wandport;
        int entry;
        const char* text;
        ImportAction expected;
    } cases[] = {
        {2, 0, "Weekly Movement (qvxfer.xls)", A::VerifyVantry},
        {2, -1, "", A::VerifyVantry},
        {8, 0, "Weekly Movement", A::VerifyHalvern},
        {8, -1, "", A::VerifyHalvern},
        {10, 0, "Sales: (ORDERS)", A::VerifyOstrand},
        {10, 1, "Inventory: (INVENTOR)", A::VerifyOstrandInventory},
        {3, 1, "Inventory Qty", A::InventoryCorlin},
        {3, 0, "Weekly Movement", A::SalesRun},
        {4, 1, "Inventory Qty", A::InventoryPeach},
        {5, 1, "Inventory Qty", A::InventoryPeach},
        {7, 1, "Inventory Qty", A::InventoryPeachWendle},
        {4, 0, "Weekly Sales Movement", A::SalesRun},
        {6, 1, "Inventory Qty (qvinv.xls)", A::InventoryTessup},
        {6, 0, "Weekly Movement (qvsales.xls)", A::Tessup},
        {1, 1, "Inventory Qty", A::Inventory},
        {1, 0, "Weekly Movement", A::SalesRun},
        {0, -1, "", A::SalesRun},
        {0, 2, "usxfer.txt", A::SalesRun},
        {9, 0, "brellin.txt", A::SalesRun},
    };
    // Types 2 and 8 verify whatever the entry, type 10 splits sales from inventory by entry, and
    // types 0 and 9 take the sales run whatever file is named.
    for (const auto& c : cases)
        EXPECT_EQ(dispatchImport({remapImportType(c.wandport), c.entry, c.text}), c.expected)
            << c.wandport << " " << c.text;
}

TEST(ImportDispatch, TheScreenIsPreparedPerDataImportType)
{
    // Types 5 and 7 both remap to import type 4 and share the Peachtree entries; only 7 sets
    // peachtreeSimple, which gives the caption naming its two files and hides the date.
    const auto simple = screenSetup(remapImportType(7));
    EXPECT_EQ(simple.entries, (std::vector<std::string>{"Weekly Sales Movement", "Inventory Qty"}));
    EXPECT_EQ(simple.label6Caption, "Peachtree Simple Import (sales.csv  /  item.csv)");
    EXPECT_FALSE(simple.showDate);
    EXPECT_EQ(screenSetup(remapImportType(5)).label6Caption, "Peachtree Import");
    EXPECT_EQ(remapImportType(5).importType, 4);
    EXPECT_TRUE(remapImportType(7).peachtreeSimple);

    // For type 0 the list holds file names and nothing is preselected, unlike type 3, where the
    // first entry is chosen and the date is shown.
    const auto other = screenSetup(remapImportType(0));
    EXPECT_EQ(other.entries, (std::vector<std::string>{"brellin.txt", "qvxfer.txt", "usxfer.txt"}));
    EXPECT_EQ(other.selected, -1);

    const auto corlin = screenSetup(remapImportType(3));
    EXPECT_TRUE(corlin.showDate);
    EXPECT_EQ(corlin.selected, 0);

    const auto tessup = screenSetup(remapImportType(6));
    EXPECT_EQ(tessup.caption, "Import Data From Excel 5.0 Files");
    EXPECT_EQ(tessup.workbook, "qvsales.xls");
    EXPECT_TRUE(tessup.focusDate);

    // Type 2 relabels the process button and shows the second frame for its workbook.
    const auto vantry = screenSetup(remapImportType(2));
    EXPECT_EQ(vantry.processCaption, "Verify Data");
    EXPECT_TRUE(vantry.showFrame2);
    EXPECT_EQ(screenSetup(remapImportType(10)).entries,
              (std::vector<std::string>{"Sales: (ORDERS)", "Inventory: (INVENTOR)"}));
}

TEST(ImportDispatch, TessupSheetNamesComeFromImportInf)
{
    // The text is split at the tilde, and each part is quoted and followed by $ as a sheet name.
    EXPECT_EQ(tessupSheets(std::string("wk sales~wk inv")).sales, "'wk sales'$");
    EXPECT_EQ(tessupSheets(std::string("wk sales~wk inv")).inventory, "'wk inv'$");
    // With no tilde, an empty text or no text at all, the msa sales and msa inv sheets are used.
    EXPECT_EQ(tessupSheets(std::string("no tilde")).sales, "'msa sales'$");
    EXPECT_EQ(tessupSheets(std::nullopt).inventory, "'msa inv'$");
    EXPECT_EQ(tessupSheets(std::string("")).sales, "'msa sales'$");
}

}  // namespace
