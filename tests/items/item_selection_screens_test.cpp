// The item selection screen and the stock menu, offscreen.

#include "item_fixture.h"

#include "items/ui/inv_main.h"
#include "items/ui/inv_select.h"
#include "shell/format_routines.h"
#include "shell/ui/screen_registry.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace itemtests {
namespace {

using shell::ui::ScreenRegistry;
using shell::ui::ScreenRequest;
using shell::ui::ScreenResult;

// Sends only a KeyPress carrying the typed text, which is what a QLineEdit acts on; no release
// follows.
void typeKey(QWidget* to, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
}

class SelectionScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Beeps are counted rather than sounded, so a refused keystroke can be asserted.
        shell::setBeepHandler([this] { ++beeps; });
        // Every screen request is recorded by name and reported as opened, so no real screen is
        // built.
        ScreenRegistry::instance().setInterceptor([this](const ScreenRequest& r) {
            opened.push_back(r.name);
            ScreenResult result;
            result.opened = true;
            return result;
        });
    }
    // Both hooks are process-wide and capture this, so they are cleared before the fixture is
    // destroyed.
    void TearDown() override
    {
        ScreenRegistry::instance().setInterceptor({});
        shell::setBeepHandler({});
    }

    ItemData data;
    int beeps = 0;
    std::vector<std::string> opened;
};

TEST_F(SelectionScreens, RangesOpenDisabledWithTheirDefaultsAndComeBackWithAllItems)
{
    items::ui::InvSelect screen;
    EXPECT_TRUE(screen.OptAllItems->isChecked());
    EXPECT_FALSE(screen.fromBoxes[0]->isEnabled());
    EXPECT_EQ(screen.toBoxes[0]->text(), "9999999");
    EXPECT_EQ(screen.toBoxes[1]->text(), "99999");

    screen.optSelect->click();
    ASSERT_TRUE(screen.fromBoxes[2]->isEnabled());
    screen.fromBoxes[2]->setText("");
    // 'a' is refused with a beep, '4' and '5' are taken, and backspace removes the '5', which
    // leaves "4" and one beep.
    typeKey(screen.fromBoxes[2], Qt::Key_A, "a");
    typeKey(screen.fromBoxes[2], Qt::Key_4, "4");
    typeKey(screen.fromBoxes[2], Qt::Key_5, "5");
    typeKey(screen.fromBoxes[2], Qt::Key_Backspace, "\b");
    EXPECT_EQ(screen.fromBoxes[2]->text(), "4");
    EXPECT_EQ(beeps, 1);

    // Choosing All Items puts every range back to its default and disables the boxes again.
    screen.OptAllItems->click();
    const char* defaults[4][2] = {{"1", "999999"}, {"1", "99999"}, {"1", "12"}, {"1", "99"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(screen.fromBoxes[i]->text(), defaults[i][0]);
        EXPECT_EQ(screen.toBoxes[i]->text(), defaults[i][1]);
        EXPECT_FALSE(screen.toBoxes[i]->isEnabled());
    }
}

TEST_F(SelectionScreens, TheLookupShowsTheFirstItemWithoutWritingTheCriteriaIntoIt)
{
    data.addItem(321, {{"Primary_Vendor", Value(77)}, {"Sales_Category", Value(3)}, {"Price_Class", Value(9)}});
    {
        items::ui::InvSelect screen;
        screen.cmdLookup->click();
        EXPECT_EQ(opened, std::vector<std::string>{"InvLookup"});
        EXPECT_TRUE(screen.optSelect->isChecked());
        EXPECT_EQ(screen.fromBoxes[0]->text(), "321");
        EXPECT_EQ(screen.fromBoxes[1]->text(), "77");
        // Changing the vendor box edits only the selection criteria; the item keeps vendor 77.
        screen.fromBoxes[1]->setText("5");
        screen.Command1->click();
    }
    EXPECT_EQ(data.field(321, "Primary_Vendor").toInt64(), 77);
}

TEST_F(SelectionScreens, TheStockMenuOpensItsTwoScreens)
{
    items::ui::InvMain screen;
    screen.cmdI_QAdjust->click();
    screen.cmdWandInv->click();
    // Both buttons go through the registry, in the order they were clicked.
    EXPECT_EQ(opened, (std::vector<std::string>{"I_QAdjOpt", "WandInv"}));
    screen.show();
    screen.mnuExit->trigger();
    EXPECT_FALSE(screen.isVisible());
}

}  // namespace
}  // namespace itemtests
