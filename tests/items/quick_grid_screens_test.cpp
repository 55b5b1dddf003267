// The quick grids on screen: per grid a cell the checks refuse and one
// that is stored, the MULTICAT bulk update on a filtered list, and the
// delete of three selected items of which one is refused.

#include "item_fixture.h"

#include "items/ui/q_cust_maint.h"
#include "items/ui/q_inv_maint.h"
#include "items/ui/q_inv_maint_msa.h"
#include "platform/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace itemtests {
namespace {

using platform::Answer;
using platform::ui::RecordSetModel;

// Types `text` into the cell of `field` in `row`, as the grid's editor
// hands it over.
bool typeInto(RecordSetModel& grid, int row, const char* field, const char* text)
{
    // setData returns false when the screen's checks refuse the text. In that case the message is
    // shown and the cell keeps its old value.
    return grid.setData(grid.index(row, grid.columnOf(field)), QString::fromUtf8(text), Qt::EditRole);
}

// Searches the stored rows for the item number and returns -1 when it is absent. This lets the
// tests select items whatever the current sort order.
int rowOfItem(RecordSetModel& grid, int item)
{
    for (int row = 0; row < grid.rowCountStored(); ++row)
        if (grid.value(row, "Item_Number").toInt32() == item)
            return row;
    return -1;
}

TEST(QuickGridScreens, TheItemGridRefusesABadCellAndStoresAGoodOne)
{
    ItemData data;
    // Sequence is the sort number. Item 2 (1) comes before item 1 (2), so row 0 is item 2 and row
    // 1 is item 1.
    data.addItem(1, {{"Description", Value("Gum")}, {"Pack", Value(10)}, {"Sequence", Value(2)}});
    data.addItem(2, {{"Description", Value("Cola")}, {"Sequence", Value(1)}});
    // Records each message the screen shows and gives the answers scripted with answer().
    platform::ScriptedMessages messages;
    items::ui::Q_InvMaint screen;
    auto& grid = screen.data1();
    EXPECT_EQ(grid.value(0, "Item_Number").toInt32(), 2) << "by sort number";
    // Item_Number is shown but cannot be edited.
    EXPECT_FALSE(grid.flags(grid.index(0, grid.columnOf("Item_Number"))) & Qt::ItemIsEditable);

    // A pack of five digits is refused. The rules test accepts 1234 and refuses 12345.
    EXPECT_FALSE(typeInto(grid, 1, "Pack", "12345"));
    EXPECT_EQ(messages.last().request.title, "Invalid Pack");
    EXPECT_EQ(grid.value(1, "Pack").toInt32(), 10) << "the old value back";
    // These edits stay pending in the row until cmdOK stores them on the way out.
    EXPECT_TRUE(typeInto(grid, 1, "Price_Class", "999"));
    EXPECT_TRUE(typeInto(grid, 1, "Pack", "24"));
    screen.cmdOK->click();
    EXPECT_EQ(data.field(1, "Price_Class").toInt32(), 999) << "the pending row stored on the way out";
    EXPECT_EQ(data.field(1, "Pack").toInt32(), 24);

    // The alphabetical sort puts Cola before Gum.
    screen.optAlpha->click();
    EXPECT_EQ(grid.value(0, "Description").toText(), "Cola");
}

// A number the column cannot take is refused naming the column, the value
// typed and what the column takes; nothing of it is stored.
TEST(QuickGridScreens, TheItemGridNamesTheColumnOfANumberItRefuses)
{
    ItemData data;
    data.addItem(1, {{"Upc_Number", Value(123.0)},
                     {"Pack", Value(10)},
                     {"UnitOunces", Value(2.5)},
                     {"Primary_Vendor", Value(7)},
                     {"Sequence", Value(4)}});
    platform::ScriptedMessages messages;
    items::ui::Q_InvMaint screen;
    auto& grid = screen.data1();
    // Each case expects exactly one message, with the title and text given. A Sequence too large
    // for 32 bits gets a different title from text that is not a number at all.
    const struct {
        const char* field;
        const char* typed;
        const char* title;
        const char* text;
    } cases[] = {
        {"Upc_Number", "abc", "Error: 3421", "UPC #: \"abc\" is not a number."},
        {"UnitOunces", "1,5", "Error: 3421", "Ounces: \"1,5\" is not a number."},  // a decimal comma, not 15
        {"Pack", "1.x", "Error: 3421", "Pack: \"1.x\" is not a whole number from -2147483648 to 2147483647."},
        {"Primary_Vendor", "12ab", "Error: 3421",
         "Vendor #: \"12ab\" is not a whole number from -2147483648 to 2147483647."},
        {"Sequence", "9999999999", "Error: 6",
         "Sort #: \"9999999999\" is not a whole number from -2147483648 to 2147483647."},
    };
    for (const auto& c : cases) {
        // Clearing before each case lets the size check count only that case's message.
        messages.clear();
        // Read as a double so that one comparison covers both integer and real columns.
        const double before = grid.value(0, c.field).toDouble();
        EXPECT_FALSE(typeInto(grid, 0, c.field, c.typed)) << c.typed;
        ASSERT_EQ(messages.shown().size(), 1u) << c.typed;
        EXPECT_EQ(messages.last().request.title, c.title);
        EXPECT_EQ(messages.last().request.text, c.text);
        EXPECT_EQ(grid.value(0, c.field).toDouble(), before) << "the old value back: " << c.typed;
    }
    // A comma is taken as a thousands separator here, while "1,5" above is refused. So 1,234.5 is
    // stored as 1234.5.
    EXPECT_TRUE(typeInto(grid, 0, "UnitOunces", "1,234.5"));
    screen.cmdOK->click();
    EXPECT_EQ(data.field(1, "UnitOunces").toDouble(), 1234.5) << "a number with thousands separators is stored";
    // After OK, every column whose typed value was refused still holds its setup value.
    const std::pair<const char*, double> kept[] = {{"Upc_Number", 123},
                                                   {"Pack", 10},
                                                   {"Primary_Vendor", 7},
                                                   {"Sequence", 4}};
    for (const auto& [field, value] : kept)
        EXPECT_EQ(data.field(1, field).toDouble(), value) << field;
}

TEST(QuickGridScreens, ADeleteOfThreeItemsTellsTheOneRefused)
{
    ItemData data;
    for (int n : {1, 2, 3})
        data.addItem(n, {{"Sequence", Value(n)}});
    // Item 3 has a tracking row, which is deleted with it. Item 2 is on a pending order, so its
    // delete is refused.
    data.add("Item_Tracking", {{"Item_Number", Value(3)}, {"C_Number", Value(1)}});
    data.add("Order_Detail", {{"Order_Number", Value(7)}, {"Item_Number", Value(2)}});
    platform::ScriptedMessages messages;
    items::ui::Q_InvMaint screen;
    auto& grid = screen.data1();
    // Delete stays disabled until a row is selected.
    EXPECT_FALSE(screen.cmdDelete->isEnabled());
    // Rows are selected in the order 3, 2, 1. That order carries into the summary text below.
    for (int item : {3, 2, 1})
        grid.selectRow(rowOfItem(grid, item));
    ASSERT_TRUE(screen.cmdDelete->isEnabled());

    // Answering No to the confirmation deletes nothing and leaves all three rows selected.
    messages.answer(Answer::No);
    screen.cmdDelete->click();
    EXPECT_EQ(data.count("Inventory", 1), 1) << "No deletes nothing";
    EXPECT_EQ(grid.selectedBookmarks().size(), 3u) << "and keeps the selection";

    messages.clear();
    messages.answer(Answer::Yes);
    screen.cmdDelete->click();
    // Three messages: the confirmation, the refusal of item 2, and the summary. The summary lists
    // #3 and #1 in selection order, joined by CRLF.
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"Are you sure that you want to delete these selected items?",
                                        "There are orders pending which contain item #2\r\nItem can not be deleted!",
                                        "Items deleted with their related records: #3, #1\r\nItems not deleted: #2"}));
    EXPECT_EQ(data.count("Inventory", 1) + data.count("Inventory", 3), 0);
    EXPECT_EQ(data.count("Item_Tracking", 3), 0);
    EXPECT_EQ(data.count("Inventory", 2), 1);
    // The grid reloads with only item 2 and the selection is cleared, so Delete is disabled again.
    EXPECT_EQ(grid.rowCountStored(), 1);
    EXPECT_FALSE(screen.cmdDelete->isEnabled());
}

TEST(QuickGridScreens, TheMulticatBulkUpdateChangesExactlyTheFilteredRows)
{
    ItemData data;
    const char* names[] = {"Apple", "Apricot", "Banana", "Avocado"};
    // All four items are in the listed price class and category ranges. Apple and Apricot start
    // with "ap", Banana and Avocado do not.
    for (int n = 1; n <= 4; ++n)
        data.addItem(n, {{"Description", Value(names[n - 1])}, {"Price_Class", Value(5)}, {"Sales_Category", Value(3)},
                         {"Project_Identifier", Value("OT")}, {"Cig_Sticks", Value(1)}});
    data.add("Inventory_Promotion", {{"Item_Number", Value(2)}, {"Promotion", Value("Two for one")}});
    platform::ScriptedMessages messages;
    items::ui::Q_InvMaintMSA screen;
    auto& grid = screen.data1();
    EXPECT_EQ(grid.rowCountStored(), 4);
    // The project box starts at "None", which the bulk update refuses as a project.
    EXPECT_EQ(screen.cboProject->currentText(), "None");

    // The description filter ignores case, so "ap" keeps items 1 and 2.
    screen.Text1->setText("ap");
    screen.Command1->click();
    ASSERT_EQ(grid.rowCountStored(), 2);
    EXPECT_EQ(grid.value(rowOfItem(grid, 2), "Promotion").toText(), "Two for one");
    // The Promotion column comes from Inventory_Promotion and is read-only in this grid.
    EXPECT_FALSE(grid.flags(grid.index(0, grid.columnOf("Promotion"))) & Qt::ItemIsEditable);

    // Command4 (update) with no row selected only asks for a selection.
    screen.Command4->click();
    EXPECT_EQ(messages.last().request.text, "Please select item(s) to update");
    screen.Command3->click();  // Select All
    EXPECT_EQ(grid.selectedBookmarks().size(), 2u);
    // Check1 turns on the project field and Check3 the items-per-unit field, which writes
    // Cig_Sticks. The value 3.5 is stored as 4, rounded to the even neighbour.
    screen.Check1->setChecked(true);
    screen.cboProject->setCurrentText("QV");
    screen.Check3->setChecked(true);
    screen.Text3->setText("3.5");
    messages.answer(Answer::Yes);
    screen.Command4->click();
    EXPECT_EQ(messages.last().request.title, "Confirm Item Update");
    // Only the two filtered rows change. Banana and Avocado keep "OT" and 1.
    for (int n = 1; n <= 4; ++n) {
        const bool filtered = n <= 2;
        EXPECT_EQ(data.field(n, "Project_Identifier").toText(), filtered ? "QV" : "OT") << n;
        EXPECT_EQ(data.field(n, "Cig_Sticks").toInt32(), filtered ? 4 : 1) << n;
    }
    // The selection is cleared after the update.
    EXPECT_TRUE(grid.selectedBookmarks().empty());
    EXPECT_EQ(grid.value(0, "Project_Identifier").toText(), "QV") << "the list shows the new values";

    // A description cut after its message and stored at once; a value the
    // table refuses is told and shows what is stored.
    messages.clear();
    // The 33-character description is cut to its first 30 characters, "Apple pie with a long long
    // cru". It is stored without OK, after the message.
    EXPECT_TRUE(typeInto(grid, 0, "Description", "Apple pie with a long long crust!"));
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Description Exceeds 30 Characters."}));
    EXPECT_EQ(data.field(1, "Description").toText(), "Apple pie with a long long cru");
    // The return value is not checked. Only the message and the unchanged value of 4, in the store
    // and in the grid, are.
    typeInto(grid, 0, "Cig_Sticks", "many");
    EXPECT_EQ(messages.last().request.text, "Error updating record - Invalid data was entered");
    EXPECT_EQ(data.field(1, "Cig_Sticks").toInt32(), 4);
    EXPECT_EQ(grid.value(0, "Cig_Sticks").toInt32(), 4);
}

TEST(QuickGridScreens, TheCustomerGridSortsFourWaysAndStoresAsTyped)
{
    ItemData data;
    const struct {
        int number;
        const char *name, *city, *alt;
    } customers[] = {{3, "Carol", "Akron", "B"}, {1, "Bob", "Zanesville", "A"}, {2, "Alice", "Akron", "A"}};
    for (const auto& c : customers)
        data.add("Customer", {{"C_Number", Value(c.number)}, {"C_Name", Value(c.name)}, {"C_City", Value(c.city)},
                              {"C_AltNumber", Value(c.alt)}});
    platform::ScriptedMessages messages;
    items::ui::Q_CustMaint screen;
    auto& grid = screen.data1();
    const auto numbers = [&] {
        std::vector<int> v;
        for (int row = 0; row < grid.rowCountStored(); ++row)
            v.push_back(grid.value(row, "C_Number").toInt32());
        return v;
    };
    // The default order is by name.
    EXPECT_EQ(numbers(), (std::vector<int>{2, 1, 3}));
    screen.optNumber->click();
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3}));
    screen.Option1->click();
    EXPECT_EQ(numbers(), (std::vector<int>{2, 3, 1})) << "same city by name";
    screen.Option2->click();
    EXPECT_EQ(numbers(), (std::vector<int>{2, 1, 3})) << "same ALT number by name";
    EXPECT_FALSE(grid.flags(grid.index(0, grid.columnOf("C_Number"))) & Qt::ItemIsEditable);

    // Row 0 is customer 2 under the ALT-number sort. A four-letter state is refused with a
    // message.
    EXPECT_FALSE(typeInto(grid, 0, "C_State", "OHIO")) << "longer than the field";
    EXPECT_FALSE(messages.shown().empty());
    EXPECT_TRUE(typeInto(grid, 0, "C_State", "OH"));
    // Exiting through the menu stores the pending "OH" of customer 2.
    screen.mnuFileExit->trigger();
    EXPECT_EQ(data.db->scalar("SELECT C_State FROM Customer WHERE C_Number = 2").toText(), "OH");
}

}  // namespace
}  // namespace itemtests
