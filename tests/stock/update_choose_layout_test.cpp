// The daily update's status window: shown by the run while the screen does
// not lay itself out again, it stands whole with its two lines readable.

#include "stock/ui/update_choose.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(UpdateChooseLayout, TheStatusWindowShowsWholeWhenTheRunShowsIt)
{
    stock::ui::UpdateChoose screen;
    screen.show();
    QApplication::processEvents();
    ASSERT_FALSE(screen.Frame1->isVisible());

    // As the run does: shown, then no event is processed until it ends.
    screen.Frame1->setVisible(true);
    EXPECT_TRUE(screen.rect().contains(screen.Frame1->geometry()));
    for (const QLineEdit* line : {screen.Text1, screen.Text2}) {
        EXPECT_GE(line->height(), line->minimumSizeHint().height()) << line->objectName().toStdString();
        EXPECT_TRUE(screen.Frame1->rect().contains(line->geometry())) << line->objectName().toStdString();
    }
}
