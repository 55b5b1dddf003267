// The import screen's log box while a run asks its question: the box keeps
// room for its lines and scrolls through the rest.

#include "import_fixture.h"

#include "import/engine/ui/import_ust.h"
#include "import/engine/ui/screen_port.h"
#include "shell/globals.h"

#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

using importengine::ui::ImportUST;
using importengine::ui::ScreenPort;

class ImportLogLayout : public importtest::ImportFixture, public ::testing::Test {
protected:
    ImportLogLayout()
    {
        shell::globals().dataPath = folder.path() / "";
        shell::globals().mainDbPath = dbPath;
    }
};

TEST_F(ImportLogLayout, TheLogKeepsItsRoomAndScrollsWhileAQuestionIsOpen)
{
    ImportUST screen;
    screen.show();
    QApplication::processEvents();
    {
        ScreenPort screenPort(screen);
        screenPort.startLog("Processing occurring ...");
        for (int i = 0; i < 40; ++i)
            screenPort.log("ITEM NOT FOUND: " + std::to_string(1000 + i) + "  NAK GOLD KING BOX");
        // What the open question's own event loop does to the screen.
        QApplication::processEvents();
    }
    ASSERT_TRUE(screen.Frame3->isVisible());
    const int lines = screen.Text1->viewport()->height() / screen.Text1->fontMetrics().lineSpacing();
    EXPECT_GE(lines, 8) << "the log shows " << lines << " lines";
    EXPECT_GT(screen.Text1->verticalScrollBar()->maximum(), 0) << "the rest is reached by scrolling";
}

}  // namespace
