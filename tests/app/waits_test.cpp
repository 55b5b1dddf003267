// A wait for another member's write of a file that comes with no screen's
// run about it (a screen's command that writes without one): the program
// says it in a small box under the wait cursor, closed when the wait ends;
// a screen's run takes the waits below it itself.

#include "app/program.h"
#include "common/wait_box_qt.h"
#include "platform/progress.h"
#include "platform/ui/run_progress.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

TEST(ProgramWaitsTest, AWaitOutsideAnyRunIsSaidInABoxThatClosesWhenItEnds)
{
    const std::string words = "Waiting for another member to finish writing 20130405.QV (up to 30 seconds) ....";
    QDialog screen;
    screen.show();
    QApplication::processEvents();

    platform::Progress& ofThisThread = platform::RunOfThisThread::progress();
    ASSERT_NE(&ofThisThread, &platform::nullProgress());
    ofThisThread.waiting(words);
    ofThisThread.waiting(words);
    EXPECT_EQ(testsupport::waitBoxWords(), words);
    EXPECT_EQ(testsupport::waitBoxCuts(), "");
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ofThisThread.waited();
    EXPECT_EQ(testsupport::waitBoxWords(), std::nullopt);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A screen's run shows the words in its status instead, where it holds
    // them.
    auto* status = new QLabel("Status", &screen);
    status->setMinimumWidth(status->fontMetrics().horizontalAdvance(QString::fromStdString(words)));
    status->show();
    platform::ui::RunProgress run(screen);
    run.statusIn(status);
    platform::RunOfThisThread::progress().waiting(words);
    run.showNow();
    EXPECT_EQ(status->text().toStdString(), words);
    EXPECT_EQ(testsupport::waitBoxWords(), std::nullopt);
    platform::RunOfThisThread::progress().waited();
}

}  // namespace
