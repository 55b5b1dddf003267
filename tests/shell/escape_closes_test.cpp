// Esc on a screen that has no cancel button: it closes the screen as the
// window's close box does, through the screen's own closing.

#include "shell/ui/form_parts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class Screen : public shell::ui::ButtonOnlyDialog {
public:
    bool refuse = false;
    int closings = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closings;
        if (refuse)
            event->ignore();
        else
            ButtonOnlyDialog::closeEvent(event);
    }
};

void pressEsc(QWidget* to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, modifiers);
    QApplication::sendEvent(to, &down);
}

TEST(ButtonOnlyDialog, EscClosesTheScreenThroughItsOwnClosing)
{
    Screen screen;
    auto* box = new QLineEdit(&screen);
    screen.show();
    box->setFocus();
    pressEsc(box);
    EXPECT_EQ(screen.closings, 1);
    EXPECT_FALSE(screen.isVisible());
}

TEST(ButtonOnlyDialog, AScreenThatRefusesToCloseStaysAsWithItsCloseBox)
{
    Screen screen;
    screen.refuse = true;
    screen.show();
    pressEsc(&screen);
    EXPECT_EQ(screen.closings, 1);
    EXPECT_TRUE(screen.isVisible());
    pressEsc(&screen, Qt::ShiftModifier);
    EXPECT_EQ(screen.closings, 1) << "Shift+Esc is not Esc";
}

}  // namespace
