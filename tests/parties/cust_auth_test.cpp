// The authorized-items screen, opened from the customer master.

#include "parties/ui/cust_main.h"
#include "parties/ui/frm_cust_auth.h"

#include "parties/authorized_items.h"
#include "parties_fixture.h"
#include "platform/ui/recordset_model.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace partytests;
using parties::ui::CustMain;
using parties::ui::frmCustAuth;
using platform::Answer;

namespace {

// Fixture with customer 1 named, items 10, 20 and 30 at sort numbers 3, 1 and 2, and item 20
// authorized for both customers so deleting for one can be shown not to touch the other.
struct AuthData : PartiesData {
    AuthData()
    {
        customer(1, {{"C_Name", "Corner Store"}});
        customer(2);
        item(10, "Mints", 3);
        item(20, "Cola", 1);
        item(30, "Bubble Gum", 2);
        platform::insertRow(*db, "Cust_Authorized", {{"C_Number", 1}, {"Item_Number", 20}});
        platform::insertRow(*db, "Cust_Authorized", {{"C_Number", 2}, {"Item_Number", 20}});
    }
    void item(int number, const char* description, int sequence)
    {
        platform::insertRow(*db, "Inventory",
                            {{"Item_Number", number}, {"Description", description}, {"Sequence", sequence}});
    }
};

// Reads Item_Number from each stored row, in the model's current order.
std::vector<std::int64_t> listed(platform::ui::RecordSetModel& grid)
{
    std::vector<std::int64_t> items;
    for (int row = 0; row < grid.rowCountStored(); ++row)
        items.push_back(grid.value(row, "Item_Number").toInt64());
    return items;
}

// Opens the screen through the master's routine and lets `act` work on it.
void onAuthorizedItems(CustMain& master, std::function<void(frmCustAuth&)> act)
{
    // Records that the modal screen really opened; without it a screen never shown would pass
    // silently.
    bool ran = false;
    whenModal<frmCustAuth>([&](frmCustAuth& screen) {
        ran = true;
        act(screen);
        // Closes the screen through its menu if `act` left it open, so showAuthorizedItems
        // returns.
        if (screen.isVisible())
            screen.mnuAuthExit->trigger();
    });
    master.showAuthorizedItems();
    EXPECT_TRUE(ran);
}

TEST(FrmCustAuth, AddsPickedItemsSkippingListedOnesAndDeletesOnlyThisCustomersRows)
{
    AuthData t;
    CustMain master;
    master.show();
    onAuthorizedItems(master, [&](frmCustAuth& screen) {
        EXPECT_EQ(screen.windowTitle(), "Authorized Items:  Corner Store");
        EXPECT_EQ(listed(screen.Data1()), (std::vector<std::int64_t>{20}));
        // Add and delete stay disabled until rows are selected.
        EXPECT_FALSE(screen.Command2->isEnabled());
        EXPECT_FALSE(screen.Command5->isEnabled());

        screen.mnuSelection->trigger();
        EXPECT_TRUE(screen.fraSelection->isVisible());
        EXPECT_FALSE(screen.fraAuthorized->isVisible());
        auto& items = screen.Data2();
        // By sort number: 20 (1), 30 (2), 10 (3).
        EXPECT_EQ(listed(items), (std::vector<std::int64_t>{20, 30, 10})) << "by sort number";
        // Rows 0 and 2 are items 20 and 10; 20 is already authorized, so only 10 is added.
        items.selectRow(0);
        items.selectRow(2);
        EXPECT_TRUE(screen.Command2->isEnabled());
        screen.Command2->click();
        // Adding clears the selection, which disables the add button again.
        EXPECT_TRUE(items.selectedBookmarks().empty());
        EXPECT_FALSE(screen.Command2->isEnabled());
        EXPECT_TRUE(t.boxes.shown().empty()) << "an item already listed is skipped without a message";

        screen.Option1_1->click();
        // Bubble Gum, Cola, Mints: 30, 20, 10.
        EXPECT_EQ(listed(items), (std::vector<std::int64_t>{30, 20, 10})) << "by description";
        screen.mnuAuthorized->trigger();
        // Cola (20) before Mints (10) follows the description order chosen on the selection side.
        EXPECT_EQ(listed(screen.Data1()), (std::vector<std::int64_t>{20, 10})) << "re-read in the chosen order";

        // No: nothing changes; Yes: this customer's row goes.
        auto& authorized = screen.Data1();
        authorized.selectRow(0);
        // Answers are used in turn, No for the first delete and Yes for the second.
        t.boxes.answer({Answer::No, Answer::Yes});
        screen.Command5->click();
        EXPECT_EQ(listed(authorized), (std::vector<std::int64_t>{20, 10}));
        EXPECT_EQ(t.boxes.last().request.text, "Are you sure that you want to delete the selected records ?");
        EXPECT_EQ(t.boxes.last().request.title, "Confirm Delete");
        screen.Command5->click();
        EXPECT_EQ(listed(authorized), (std::vector<std::int64_t>{10}));
        EXPECT_FALSE(screen.Command5->isEnabled());
    });
    // Only customer 1's row for item 20 went; customer 2 still has it.
    EXPECT_EQ(parties::authorizedItems(*t.db, 1), (std::vector<std::int32_t>{10}));
    EXPECT_EQ(parties::authorizedItems(*t.db, 2), (std::vector<std::int32_t>{20}));
}

// The screen of customer 1 opened from the master, the first authorized
// item's price the grid's current cell.
void onFirstPrice(std::function<void(frmCustAuth&, platform::ui::RecordSetModel&, const QModelIndex&)> act)
{
    CustMain master;
    master.show();
    onAuthorizedItems(master, [&](frmCustAuth& screen) {
        auto& authorized = screen.Data1();
        // The price cell is found by field name, so the test holds whatever the column order.
        const QModelIndex price = authorized.index(0, authorized.columnOf("Item_Price"));
        screen.DBGrid1->setCurrentIndex(price);
        act(screen, authorized, price);
    });
}

TEST(FrmCustAuth, APriceIsStoredInPlaceAndAddingForACustomerGoneIsRefused)
{
    AuthData t;
    onFirstPrice([&](frmCustAuth& screen, platform::ui::RecordSetModel& authorized, const QModelIndex& price) {
        // Description comes from Inventory and cannot be edited here.
        EXPECT_FALSE(authorized.flags(authorized.index(0, authorized.columnOf("Description"))) & Qt::ItemIsEditable);
        // A leading dollar sign is accepted.
        ASSERT_TRUE(authorized.setData(price, "$1.25"));
        screen.mnuSelection->trigger();  // stores the row being edited
        EXPECT_EQ(t.db->scalar("SELECT Item_Price FROM Cust_Authorized WHERE C_Number = 1").toCurrency(),
                  *platform::Currency::parse("1.25"));

        // Another workstation deleted the customer meanwhile.
        parties::deleteCustomer(*t.db, 1);
        screen.Data2().selectRow(0);
        // The add is refused with one message naming the customer number.
        screen.Command2->click();
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_EQ(t.boxes.last().request.text, "Customer 1 does not exist.");
        // No Cust_Authorized row remains for customer 1, so the refused add wrote nothing.
        EXPECT_EQ(t.db->scalar("SELECT COUNT(*) FROM Cust_Authorized WHERE C_Number = 1").toInt64(), 0);
    });
}

// A price typed with a decimal comma is no amount: the cell refuses it,
// naming its column, and nothing is stored; a price with thousands
// separators still reads as before.
TEST(FrmCustAuth, APriceWithADecimalCommaIsRefused_ThousandsSeparatorsRead)
{
    AuthData t;
    onFirstPrice([&](frmCustAuth& screen, platform::ui::RecordSetModel& authorized, const QModelIndex& price) {
        // Letters after digits, and a comma before two digits, are both refused; each gives one
        // message, hence the count of two below.
        for (const char* typed : {"12ab", "$67,75"}) {
            EXPECT_FALSE(authorized.setData(price, typed)) << typed;
            EXPECT_EQ(t.boxes.last().request.text, "Price: \"" + std::string(typed) + "\" is not an amount.");
        }
        ASSERT_EQ(t.boxes.shown().size(), 2u);
        screen.mnuSelection->trigger();
        // The refused entries left the stored price empty.
        EXPECT_TRUE(t.db->scalar("SELECT Item_Price FROM Cust_Authorized WHERE C_Number = 1").isNull());

        // Reread so the valid entry goes into a fresh row.
        screen.mnuAuthorized->trigger();  // read again
        const QModelIndex again = authorized.index(price.row(), price.column());
        screen.DBGrid1->setCurrentIndex(again);
        // A thousands comma followed by a decimal point reads as 1234.5.
        ASSERT_TRUE(authorized.setData(again, "$1,234.50"));
        screen.mnuSelection->trigger();
        EXPECT_EQ(t.db->scalar("SELECT Item_Price FROM Cust_Authorized WHERE C_Number = 1").toCurrency(),
                  *platform::Currency::parse("1234.5"));
        // The valid price raised no further message.
        EXPECT_EQ(t.boxes.shown().size(), 2u);
    });
}

}  // namespace
