// The quick entry grid screen: typed quantities, the one still being typed
// included, become lines; Cancel asks only when quantities were typed.

#include "orders/order_entry.h"
#include "orders/ui/quick_entry_screens.h"

#include "order_fixture.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace ordertests;
using orders::QuickChoice;
using orders::ui::Ord_Input;

namespace {

class QuickScreen : public OrderData {
public:
    QuickScreen() : entry(*db, folder.path(), kToday)
    {
        for (const auto& [number, description, sequence] :
             {std::tuple{1, "ZEBRA KINGS", 1}, std::tuple{2, "ACME LIGHTS", 3}, std::tuple{3, "MIDDLE 100S", 2}})
            platform::insertRow(*db, "Inventory", {{"Item_Number", number}, {"Description", description},
                                                   {"Sequence", sequence}, {"Price1", 2.0}});
        customer(1);
        order = entry.startNew(1, false).orderNumber;
    }
    std::vector<int> lineItems()
    {
        std::vector<int> items;
        for (const auto& r : db->query("SELECT Item_Number FROM Order_Detail WHERE Order_Number = ? ORDER BY Line_Number",
                                       {order}))
            items.push_back(r.at(0).toInt32());
        return items;
    }
    orders::OrderEntry entry;
    std::int32_t order = 0;
};

void typeQty(Ord_Input& s, int row, const char* qty)
{
    auto* model = s.DBGrid1->model();
    s.DBGrid1->setCurrentIndex(model->index(row, 0));
    ASSERT_TRUE(model->setData(model->index(row, 0), qty, Qt::EditRole));
}

TEST(QuickEntryScreen, ProcessAddsTheTypedRowsInDescriptionOrderWhateverTheGridsOrder)
{
    QuickScreen t;
    Ord_Input s(t.entry, QuickChoice::All, "Zeller's Market", true);
    EXPECT_EQ(s.windowTitle(), "Zeller's Market");
    EXPECT_TRUE(s.Option1->isChecked());
    // By sort number: ZEBRA, MIDDLE, ACME. Switching keeps what was typed.
    typeQty(s, 0, "2");
    s.Option2->setChecked(true);
    typeQty(s, 2, "5");  // ZEBRA again, now the last row: its quantity becomes 5
    typeQty(s, 0, "4");  // ACME, still being typed when Process is pressed
    s.cmdUpdate->click();
    EXPECT_EQ(t.lineItems(), (std::vector<int>{2, 1}));
    EXPECT_DOUBLE_EQ(t.db->scalar("SELECT Quantity_Shipped FROM Order_Detail WHERE Item_Number = 1").toDouble(), 5);
}

TEST(QuickEntryScreen, CancelAsksOnlyWhenQuantitiesWereTyped)
{
    QuickScreen t;
    {
        Ord_Input s(t.entry, QuickChoice::All, "", false);
        s.cmdUnload->click();
        EXPECT_TRUE(t.boxes.shown().empty());
        EXPECT_EQ(s.result(), QDialog::Rejected);
    }
    Ord_Input s(t.entry, QuickChoice::All, "", false);
    typeQty(s, 1, "3");
    t.boxes.answer(platform::Answer::No);
    s.cmdUnload->click();
    EXPECT_EQ(t.boxes.last().request.title, "Quantities Entered");
    EXPECT_TRUE(t.lineItems().empty());

    // No item meets the selection: nothing to process.
    Ord_Input none(t.entry, QuickChoice::Promotion, "", false);
    EXPECT_FALSE(none.cmdUpdate->isEnabled());
}

}  // namespace
