// The input screens on order entry: Shift+F11 shows screen 10 and its typed
// quantities become lines; the editor's change reaches the screen shown next.

#include "orders/ui/input_screen_dialogs.h"
#include "order_screen.h"

#include <QAbstractItemModel>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace ordertests;
using namespace ordertests::screen;
using orders::ui::InputScreen;
using orders::ui::InputScreenEdit;

namespace {

struct InputScreenData : Screen {
    InputScreenData()
    {
        for (const auto& [number, description] : {std::pair{11, "ZEBRA KINGS"}, std::pair{12, "ACME LIGHTS"}})
            platform::insertRow(*db, "Inventory",
                                {{"Item_Number", number}, {"Description", description}, {"Price1", 2.0}});
        for (const auto& [line, item] : {std::pair{0, 12}, std::pair{1, 99}, std::pair{17, 11}})
            db->exec("UPDATE InputScreens SET Item_Number = ? WHERE Screen_Number = 10 AND Line_Number = ?",
                     {item, line});
        db->exec("UPDATE InputScreenDesc SET Description = 'Weekly' WHERE Screen_Number = 2");
    }
};

TEST(InputScreenUi, ShiftF11ShowsScreenTenAndItsQuantitiesBecomeLines)
{
    InputScreenData t;
    auto s = t.open();
    // The handler is set before the key press that opens the modal lookup, so it runs once the
    // dialog shows; clicking Command1 there lets F2 start a new order.
    whenModal<OrderLookup>([](OrderLookup& d) { d.Command1->click(); });
    press(s->Command4, Qt::Key_F2);
    const auto order = s->order->currentOrder;
    ASSERT_NE(order, 0);

    // Shift+F10 opens no input screen, so no modal widget is left active.
    press(s->Command4, Qt::Key_F10, Qt::ShiftModifier);  // no input screen
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    whenModal<InputScreen>([](InputScreen& d) {
        EXPECT_EQ(d.windowTitle(), "Input Screen");
        EXPECT_EQ(d.Itm[0]->text(), "ACME LIGHTS");
        EXPECT_EQ(d.Itm[17]->text(), "ZEBRA KINGS");
        EXPECT_FALSE(d.Qty[1]->isVisible());  // item 99 is not in the catalogue
        EXPECT_EQ(d.Qty[0]->text(), "0");
        d.Qty[17]->setText("1.256");
        d.Qty[0]->setText("2");
        d.Command1->click();
    });
    press(s->Command4, Qt::Key_F11, Qt::ShiftModifier);
    const auto lines = t.db->query(
        "SELECT Item_Number, Quantity_Shipped FROM Order_Detail WHERE Order_Number = ? ORDER BY Line_Number", {order});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["Item_Number"].toInt32(), 12);
    EXPECT_EQ(lines[1]["Item_Number"].toInt32(), 11);
    // The typed 1.256 is stored rounded to two places, as 1.26.
    EXPECT_DOUBLE_EQ(lines[1]["Quantity_Shipped"].toDouble(), 1.26);
    // The order grid shows both new lines without being reopened.
    EXPECT_EQ(s->DBGrid1->model()->rowCount(), 2);

    whenModal<InputScreen>([](InputScreen& d) { d.Command2->click(); });  // Cancel adds nothing
    press(s->Command4, Qt::Key_F11, Qt::ShiftModifier);
    EXPECT_EQ(t.count("Order_Detail"), 2);
}

TEST(InputScreenUi, TheEditorsChangeReachesTheScreenShownNext)
{
    InputScreenData t;
    auto s = t.open();
    // The editor opens on the first screen, whose label is empty; choosing Option1[1] switches to
    // screen 2 and shows its description, "Weekly".
    whenModal<InputScreenEdit>([](InputScreenEdit& d) {
        EXPECT_EQ(d.windowTitle(), "Order Input Screen Editing");
        EXPECT_TRUE(d.Option1[0]->isChecked());
        EXPECT_EQ(d.Label1->text(), "");
        d.Option1[1]->setChecked(true);
        EXPECT_EQ(d.Label1->text(), "Weekly");
        auto* model = d.DBGrid1->model();
        ASSERT_EQ(model->rowCount(), 40);
        d.DBGrid1->setCurrentIndex(model->index(3, 1));
        EXPECT_TRUE(model->setData(model->index(3, 1), "11", Qt::EditRole));
        d.Command1->click();
    });
    s->action("mnuToolInput")->trigger();
    EXPECT_EQ(t.db->scalar("SELECT Item_Number FROM InputScreens WHERE Screen_Number = 2 AND Line_Number = 3")
                  .toInt32(),
              11);

    whenModal<OrderLookup>([](OrderLookup& d) { d.Command1->click(); });
    press(s->Command4, Qt::Key_F2);
    whenModal<InputScreen>([](InputScreen& d) {
        EXPECT_EQ(d.Itm[3]->text(), "ZEBRA KINGS");
        d.Command2->click();
    });
    // Shift+F2 opens screen 2 on the new order.
    press(s->Command4, Qt::Key_F2, Qt::ShiftModifier);
}

}  // namespace
