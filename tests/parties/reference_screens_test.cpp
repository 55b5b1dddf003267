// The invoice terms and tax code screens (opened by the main menu's
// routines) and the vendor cross-reference (opened for the item master's
// item).

#include "parties/ui/inv_terms.h"
#include "parties/ui/range_picker.h"
#include "parties/ui/register_screens.h"
#include "parties/ui/tax_codes.h"
#include "parties/ui/vend_xref.h"

#include "parties/reference_tables.h"
#include "parties_fixture.h"
#include "platform/ui/recordset_model.h"
#include "shell/ui/main_menu.h"
#include "shell/ui/screen_registry.h"

#include <QAbstractItemModel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

using namespace partytests;
using parties::ui::InvTerms;
using parties::ui::RangePicker;
using parties::ui::TaxCodes;
using parties::ui::VendXref;

namespace {

// Types a row's cells as the user does and leaves the row.
void typeRow(QTableView* grid, platform::ui::RecordSetModel& model, int row,
             std::initializer_list<std::pair<const char*, const char*>> cells)
{
    // Each cell is made current before its text is set, as a user moves into a cell before typing.
    // The text is converted by the model according to the column.
    for (const auto& [field, text] : cells) {
        grid->setCurrentIndex(model.index(row, model.columnOf(field)));
        model.setData(model.index(row, model.columnOf(field)), QString(text));
    }
}

// Registering the parties screens lets the menu's show calls and ScreenRegistry::open find them by
// name.
struct RefData : PartiesData {
    RefData() { parties::ui::registerScreens(shell::ui::ScreenRegistry::instance()); }
    shell::ui::MainMenu menu;
};

// Net 30 / 30 days is the only stored row at the start. A new row Net 10 / 10 is typed. "forty"
// raises the one box, and the deleted row raises no more. Row 0 is then renamed. Because "forty"
// was refused, only Net 15 with 30 days is stored.
TEST(InvTerms, TermsAreAddedChangedAndDeletedWithoutAQuestion)
{
    RefData t;
    platform::insertRow(*t.db, "Invoice_Terms", {{"Terms", "Net 30"}, {"DaysUntilDue", 30}});
    bool ran = false;
    whenModal<InvTerms>([&](InvTerms& screen) {
        ran = true;
        EXPECT_EQ(screen.windowTitle(), "Invoice Terms");
        auto& grid = screen.Data1();
        EXPECT_EQ(grid.headerData(1, Qt::Horizontal).toString(), "Days Until Due");
        typeRow(screen.DBGrid1, grid, 1, {{"Terms", "Net 10"}, {"DaysUntilDue", "10"}});
        typeRow(screen.DBGrid1, grid, 0, {{"DaysUntilDue", "forty"}});  // refused by its type
        screen.DBGrid1->setCurrentIndex(grid.index(1, 0));
        EXPECT_EQ(t.boxes.shown().size(), 1u);
        grid.deleteRow(1);
        EXPECT_EQ(t.boxes.shown().size(), 1u) << "no question before a delete";
        typeRow(screen.DBGrid1, grid, 0, {{"Terms", "Net 15"}});
        screen.Command1->click();
    });
    // The menu opens the screen modally. whenModal's zero-delay timer runs the lambda inside that
    // loop, and this call returns once Command1 has closed the screen.
    t.menu.showInvoiceTerms();
    EXPECT_TRUE(ran);
    const auto rows = t.db->query("SELECT Terms, DaysUntilDue FROM Invoice_Terms");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["Terms"].toText(), "Net 15");
    EXPECT_EQ(rows[0]["DaysUntilDue"].toInt64(), 30);
}

// The ten codes already exist, and the model offers no empty row after them. The TaxCode cell
// refuses input. Row 1 is code 2. Code 7 is still stored once after the save.
TEST(TaxCodes, DescriptionsAndRatesChangeButCodesAreNeitherTypedNorAdded)
{
    RefData t;
    bool ran = false;
    whenModal<TaxCodes>([&](TaxCodes& screen) {
        ran = true;
        EXPECT_EQ(screen.windowTitle(), "Sales Tax Codes/Rates");
        auto& grid = screen.Data1();
        EXPECT_EQ(grid.rowCount(), 10) << "no empty row for a new code";
        EXPECT_FALSE(grid.setData(grid.index(0, grid.columnOf("TaxCode")), "7"));
        typeRow(screen.DBGrid1, grid, 1, {{"TaxDescription", "County"}, {"TaxRate", "0.065"}});
        screen.Command1->click();
    });
    t.menu.showTaxCodes();
    EXPECT_TRUE(ran);
    EXPECT_EQ(t.db->scalar("SELECT TaxDescription FROM TaxRates WHERE TaxCode = 2").toText(), "County");
    EXPECT_DOUBLE_EQ(t.db->scalar("SELECT TaxRate FROM TaxRates WHERE TaxCode = 2").toDouble(), 0.065);
    EXPECT_EQ(t.db->scalar("SELECT COUNT(*) FROM TaxRates WHERE TaxCode = 7").toInt64(), 1);
}

// The item number and description come from the request. The title names the description and the
// hidden Item_Number column is filled with 42 on every row. The lookup fills row 1 with vendor 6,
// the vendor that sorts first by name. The row for vendor 77 is stored on OK, but vendorXrefQuery
// lists only the two rows whose vendor is in the master.
TEST(VendXref, RowsBelongToTheShownItemAndTheVendorLookupFillsTheCurrentRow)
{
    RefData t;
    t.vendor(5, "Zephyr Supply");
    t.vendor(6, "Acme Tobacco");
    platform::insertRow(*t.db, "Inventory", {{"Item_Number", 42}, {"Description", "Cola"}});
    bool ran = false;
    whenModal<VendXref>([&](VendXref& screen) {
        ran = true;
        EXPECT_EQ(screen.windowTitle(), "Vendor Cross Reference for: Cola");
        auto& grid = screen.Data1();
        EXPECT_EQ(grid.rowCount(), 1) << "only the empty last row";
        EXPECT_TRUE(screen.DBGrid1->isColumnHidden(grid.columnOf("Item_Number")));
        typeRow(screen.DBGrid1, grid, 0, {{"Vendor", "5"}, {"Vendor_Item", "Z-100"}});
        screen.DBGrid1->setCurrentIndex(grid.index(1, 1));

        // The picker closed at once: the first vendor by name.
        whenModal<RangePicker>([](RangePicker& picker) {
            EXPECT_EQ(picker.windowTitle(), "Vendor Selection");
            EXPECT_EQ(picker.DBList1->currentItem()->text(), "Acme Tobacco");
            picker.close();
        });
        // The nested whenModal is armed before the click, so its timer runs once the picker is
        // modal inside the click.
        screen.cmdVendLook->click();
        EXPECT_EQ(grid.rowCountStored(), 2);
        EXPECT_EQ(grid.value(1, "VendorName").toText(), "Acme Tobacco") << "read again: the name shows";

        typeRow(screen.DBGrid1, grid, 2, {{"Vendor", "77"}});  // a vendor not in the master
        screen.cmdOK->click();
    });
    // txtItem is passed as the text "42", yet the stored rows read back as the integer 42.
    const shell::ui::ScreenRequest request{"VendXref", {{"txtItem", Value("42")}, {"txtDesc", Value("Cola")}}};
    EXPECT_TRUE(shell::ui::ScreenRegistry::instance().open(request, nullptr).opened);
    EXPECT_TRUE(ran);
    const auto rows = t.db->query("SELECT Item_Number, Vendor, Vendor_Item FROM Inventory_Xref ORDER BY rowid");
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows)
        EXPECT_EQ(row["Item_Number"].toInt64(), 42) << "every row entered belongs to the shown item";
    EXPECT_EQ(rows[0]["Vendor_Item"].toText(), "Z-100");
    EXPECT_EQ(rows[1]["Vendor"].toInt64(), 6);
    EXPECT_TRUE(t.db->query(parties::vendorXrefQuery(), {42}).size() == 2u)
        << "the row of a vendor not in the master is stored but not listed";
}

}  // namespace
