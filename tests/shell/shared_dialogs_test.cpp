// The shared small dialogs hand their answers back through the members
// their callers read, directly and through the screen registry.

#include "common/modal_qt.h"
#include "platform/messages.h"
#include "shell/dialog_rules.h"
#include "shell/ui/frm_field_set.h"
#include "shell/ui/my_input_box.h"
#include "shell/ui/my_msg_box.h"
#include "shell/ui/screen_registry.h"
#include "shell/ui/settings_screens.h"
#include "shell/ui/start_num.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

using platform::ScriptedMessages;
using platform::Value;
using shell::ui::ScreenRegistry;
using shell::ui::ScreenRequest;
using shell::ui::ScreenResult;

namespace {

// sendEvent delivers the key event at once, so the widget's handler has run before the call
// returns.
void sendKey(QWidget* to, QEvent::Type type, int key)
{
    QKeyEvent event(type, key, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &event);
}

// Opens a dialog through the registry and, once it is up, lets `act` work
// on it as the user would.
ScreenResult openAndAct(const ScreenRequest& request, std::function<void(QWidget*)> act)
{
    // act is set up before open, since it runs once the modal dialog shows and must close it for
    // open to return.
    testsupport::whenModalShown(std::move(act));
    // Registration is repeated on every call, so each test finds the screens whatever ran before
    // it.
    shell::ui::registerSettingsScreens(ScreenRegistry::instance());
    return ScreenRegistry::instance().open(request, nullptr);
}

// Dialogs opened through the registry reach the test only as a QWidget, so buttons are found by
// object name.
QPushButton* button(QWidget* dialog, const char* name) { return dialog->findChild<QPushButton*>(name); }

}  // namespace

TEST(MyInputBox, HandsBackTheLineNumberOrMinusOne)
{
    ScriptedMessages messages;
    // Each typed text is paired with the lineRef OK gives; "2.5" becomes 2, with the fraction
    // dropped.
    const std::pair<const char*, std::int32_t> cases[] = {{"3", 3}, {"0", 0}, {"2.5", 2}};
    for (const auto& [typed, lineRef] : cases) {
        shell::ui::MyInputBox box;
        box.Text1->setText(typed);
        box.Command1->click();
        EXPECT_EQ(box.result(), QDialog::Accepted) << typed;
        EXPECT_EQ(box.lineRef, lineRef) << typed;
    }
    shell::ui::MyInputBox box;
    box.lineRef = 7;
    // Cancel sets lineRef to -1 whatever it held, here 7.
    box.Command2->click();
    EXPECT_EQ(box.lineRef, -1);
    EXPECT_TRUE(messages.shown().empty());
}

TEST(MyInputBox, LettersAreRefusedAndTheBoxEmptied)
{
    ScriptedMessages messages;
    shell::ui::MyInputBox box;
    box.lineRef = 5;
    box.show();
    // "99999999999" is all digits but has eleven of them, and is refused just like letters.
    for (const char* typed : {"abc", "99999999999"}) {
        box.Text1->setText(typed);
        box.Command1->click();
        // A refusal keeps the box open, empties Text1 and leaves lineRef at 5.
        EXPECT_TRUE(box.isVisible()) << typed;
        EXPECT_EQ(box.Text1->text(), "") << typed;
        EXPECT_EQ(box.lineRef, 5) << typed;
        EXPECT_EQ(messages.last().request.text, "Please enter a valid line number");
        EXPECT_EQ(messages.last().request.title, "Invalid Entry");
    }
    // Esc is the cancel button.
    sendKey(&box, QEvent::KeyPress, Qt::Key_Escape);
    // Escape closes the box and sets lineRef to -1, as Cancel does.
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.lineRef, -1);
}

TEST(MyInputBox, ThroughTheRegistryWithCaptionAndPrompt)
{
    ScriptedMessages messages;
    // Presets fill named members before showing: caption becomes the title and Label1 becomes the
    // prompt.
    ScreenRequest request{"MyInputBox", {}};
    request.presets["caption"] = Value("Order Entry");
    request.presets["Label1"] = Value(shell::lineNumberToDelete);
    const ScreenResult result = openAndAct(request, [](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Order Entry");
        EXPECT_EQ(dialog->findChild<QLabel*>("Label1")->text(), "Line Number To Delete:");
        dialog->findChild<QLineEdit*>("Text1")->setText("4");
        button(dialog, "Command1")->click();
    });
    EXPECT_TRUE(result.opened);
    // After the dialog closes, the result reads lineRef back by name.
    EXPECT_EQ(result.value("lineRef").toInt32(), 4);
}

TEST(MyMsgBox, KeysAndButtonsSetMyResp)
{
    // Each case pairs an action with the myResp it must leave: 0 for yes, 1 for no.
    struct Case {
        const char* what;
        std::function<void(shell::ui::myMsgBox&)> act;
        std::int32_t myResp;
    };
    // clang-format off
    const Case cases[] = {
        {"N released", [](auto& b) { sendKey(b.Command1, QEvent::KeyRelease, Qt::Key_N); }, 1},
        {"Y released", [](auto& b) { sendKey(b.Command1, QEvent::KeyRelease, Qt::Key_Y); }, 0},
        {"Enter", [](auto& b) { sendKey(&b, QEvent::KeyPress, Qt::Key_Return); }, 0},
        {"Esc", [](auto& b) { sendKey(&b, QEvent::KeyPress, Qt::Key_Escape); }, 1},
        {"Yes", [](auto& b) { b.Command1->click(); }, 0},
        {"No", [](auto& b) { b.Command2->click(); }, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        shell::ui::myMsgBox box;
        // myResp starts at 0, so a case expecting 0 shows its effect only through the box closing.
        box.myResp = 0;
        box.show();
        c.act(box);
        EXPECT_FALSE(box.isVisible()) << c.what;
        EXPECT_EQ(box.myResp, c.myResp) << c.what;
    }
    // Other keys do nothing; the key is taken on its release only.
    shell::ui::myMsgBox box;
    box.show();
    // Releasing X and pressing N without releasing it both leave the box open with myResp 0.
    sendKey(box.Command1, QEvent::KeyRelease, Qt::Key_X);
    sendKey(box.Command1, QEvent::KeyPress, Qt::Key_N);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.myResp, 0);
}

TEST(MyMsgBox, BeepsOnceAsItBecomesActive)
{
    shell::ui::myMsgBox box;
    box.show();
    // The window is activated twice, with events processed each time; a count of one means a
    // second activation while already active adds no beep.
    box.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(box.isActiveWindow());
    box.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(box.beeps(), 1);
}

TEST(MyMsgBox, ThroughTheRegistryAnswers)
{
    ScreenRequest request{"myMsgBox", {}};
    request.presets["caption"] = Value("Credit Item");
    request.presets["Label1"] = Value("Return to stock ?");
    // myResp is preset to 0, so the 1 returned comes from pressing Command2.
    request.presets["myResp"] = Value(0);
    const ScreenResult result = openAndAct(request, [](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Credit Item");
        EXPECT_EQ(dialog->findChild<QLabel*>("Label1")->text(), "Return to stock ?");
        button(dialog, "Command2")->click();
    });
    EXPECT_EQ(result.value("myResp").toInt32(), 1);
}

TEST(StartNum, OkHandsTheNumberToTheCallerTheTagNames)
{
    ScriptedMessages messages;
    shell::ui::startNum box;
    EXPECT_EQ(box.windowTitle(), "Starting Item Number");
    EXPECT_EQ(box.Text1->maxLength(), 6);
    // fromWhere picks the target: "GRID" gives "addItemGrid", while other text, such as "mainmenu"
    // or an empty string, gives "addItem".
    box.fromWhere = "GRID";
    // 250000 fills all six characters Text1 allows.
    box.Text1->setText("250000");
    box.Command1->click();
    EXPECT_EQ(box.itemStart, 250000);
    EXPECT_EQ(box.target(), "addItemGrid");

    box.fromWhere = "mainmenu";
    EXPECT_EQ(box.target(), "addItem");
}

TEST(StartNum, NonNumbersAreRefusedAndCancelHandsBackNothing)
{
    ScriptedMessages messages;
    shell::ui::startNum box;
    box.show();
    // A refused entry keeps its text, leaves itemStart empty and shows "Invalid item number".
    box.Text1->setText("12a");
    box.Command1->click();
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.Text1->text(), "12a");
    EXPECT_FALSE(box.itemStart);
    EXPECT_EQ(messages.last().request.text, "Invalid item number");
    EXPECT_EQ(messages.last().request.title, "Starting Number");
    // No item number: zero, a sign, a separator, an exponent.
    for (const char* typed : {"0", "-5", "1,5", "1e3"}) {
        box.Text1->setText(typed);
        box.Command1->click();
        EXPECT_TRUE(box.isVisible()) << typed;
        EXPECT_FALSE(box.itemStart) << typed;
    }
    EXPECT_EQ(messages.shown().size(), 5u);

    // Cancel closes the box, and itemStart stays empty.
    box.Command2->click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(box.itemStart);
}

TEST(StartNum, ThroughTheRegistry)
{
    ScreenRequest request{"startNum", {}};
    request.presets["fromWhere"] = Value("GRID");
    // The Text1 preset fills the box before the user sees it.
    request.presets["Text1"] = Value("1000");
    ScreenResult result = openAndAct(request, [](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit*>("Text1")->text(), "1000");
        dialog->findChild<QLineEdit*>("Text1")->setText("123456");
        button(dialog, "Command1")->click();
    });
    EXPECT_EQ(result.value("target").toText(), "addItemGrid");
    EXPECT_EQ(result.value("itemStart").toInt32(), 123456);

    request.presets["fromWhere"] = Value("");
    result = openAndAct(request, [](QWidget* dialog) { button(dialog, "Command2")->click(); });
    EXPECT_EQ(result.value("target").toText(), "addItem");
    // Cancel leaves itemStart empty in the result, while target still follows fromWhere.
    EXPECT_TRUE(result.value("itemStart").isEmpty());
}

TEST(FrmFieldSet, OkCorrectsBadValuesAndKeepsTheDialogLoaded)
{
    ScriptedMessages messages;
    shell::ui::frmFieldSet dialog;
    EXPECT_EQ(dialog.windowTitle(), "Field Duplication Criteria");
    // The defaults are "EACH" in Text1[9] and "1" in Text1[11].
    EXPECT_EQ(dialog.Text1[9]->text(), "EACH");
    EXPECT_EQ(dialog.Text1[11]->text(), "1");
    dialog.show();

    // Four rows are checked: row 11 ("150") and row 10 ("x") are refused with one message each,
    // then reset to "1" and unchecked; row 9 ("q") and row 0 ("2.50") pass as typed.
    dialog.Check1[11]->setChecked(true);
    dialog.Text1[11]->setText("150");
    dialog.Check1[10]->setChecked(true);
    dialog.Text1[10]->setText("x");
    dialog.Check1[9]->setChecked(true);
    dialog.Text1[9]->setText("q");
    dialog.Check1[0]->setChecked(true);
    dialog.Text1[0]->setText("2.50");
    dialog.Command1->click();

    // OK hides the dialog without destroying it, so its entries stay.
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].request.text,
              "Invalid Entry For Pack: Selection will be cleared ... please verify settings before proceeding.");
    // "Invalid Entry For " is 18 characters, so the second message opens the same way as the
    // first, this time naming Price Class.
    EXPECT_EQ(messages.shown()[1].request.text.find("Price Class:"), 18u);
    EXPECT_EQ(dialog.Text1[11]->text(), "1");
    EXPECT_FALSE(dialog.Check1[11]->isChecked());
    EXPECT_EQ(dialog.Text1[10]->text(), "1");
    EXPECT_FALSE(dialog.Check1[10]->isChecked());
    EXPECT_EQ(dialog.Text1[9]->text(), "q");
    EXPECT_TRUE(dialog.Check1[9]->isChecked());
    EXPECT_EQ(dialog.Text1[0]->text(), "2.50");
    EXPECT_TRUE(dialog.Check1[0]->isChecked());

    // Command3 unchecks the boxes, resets Text1[0] to "0" and puts Text1[9] back to "EACH".
    dialog.Command3->click();
    EXPECT_FALSE(dialog.Check1[0]->isChecked());
    EXPECT_EQ(dialog.Text1[0]->text(), "0");
    EXPECT_EQ(dialog.Text1[9]->text(), "EACH");
}

TEST(FrmFieldSet, ThroughTheRegistryKeepsItsEntriesBetweenShowings)
{
    ScriptedMessages messages;
    ScreenRequest request{"frmFieldSet", {}};
    ScreenResult result = openAndAct(request, [](QWidget* dialog) {
        // Through the registry, array members are named with their index after an underscore, as
        // in Check1_6 and Text1_6.
        dialog->findChild<QCheckBox*>("Check1_6")->setChecked(true);
        dialog->findChild<QLineEdit*>("Text1_6")->setText("3.99");
        button(dialog, "Command1")->click();
    });
    EXPECT_TRUE(result.value("Check1_6").toBool());
    EXPECT_EQ(result.value("Text1_6").toText(), "3.99");

    // The second showing changes nothing, yet the result still has row 6's entries, so the same
    // dialog is kept between showings.
    result = openAndAct(request, [](QWidget* dialog) { button(dialog, "Command1")->click(); });
    EXPECT_TRUE(result.value("Check1_6").toBool());
    EXPECT_EQ(result.value("Text1_6").toText(), "3.99");
    EXPECT_FALSE(result.value("Check1_0").toBool());
}
