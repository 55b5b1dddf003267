// A long run of a screen, offscreen: the window keeps painting while the run
// reports and while a long statement works, the pointer is the wait cursor,
// and no other command of the screen starts before the run ends; a dialog
// that the run opens takes its input as usual.

#include "platform/ui/run_progress.h"

#include "common/modal_qt.h"
#include "common/temp_folder.h"
#include "common/user_input_qt.h"
#include "common/wait_box_qt.h"
#include "common/window_geometry_qt.h"
#include "platform/database.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using platform::ui::RunProgress;

class PaintCount : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// A screen with a status label, a count line, a part that counts its
// paints, and another command.
struct Screen : QDialog {
    Screen()
    {
        status = new QLabel("Status", this);
        count = new QLineEdit(this);
        canvas = new PaintCount(this);
        canvas->setMinimumSize(40, 40);
        other = new QPushButton("Other", this);
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{status, count, canvas, other})
            layout->addWidget(w);
        connect(other, &QPushButton::clicked, this, [this] { ++otherCommands; });
        show();
        QApplication::processEvents();
    }

    QLabel* status;
    QLineEdit* count;
    PaintCount* canvas;
    QPushButton* other;
    int otherCommands = 0;
};

void press(QWidget* target, int key)
{
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(target, new QKeyEvent(type, key, Qt::NoModifier));
}

std::string rows(int n)
{
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(n) +
           ") SELECT COUNT(*) FROM n";
}

TEST(RunProgressTest, TheWindowPaintsWhileTheRunReports)
{
    Screen screen;
    RunProgress run(screen);
    run.statusIn(screen.status);
    const int before = screen.canvas->paints;
    screen.canvas->update();
    run.status("Processing Occurring");
    EXPECT_GT(screen.canvas->paints, before);
    EXPECT_EQ(screen.status->text(), "Processing Occurring");
}

// A compaction or an extract's statement gives no reports for minutes on a
// large database: the database's heartbeat keeps the window painting.
TEST(RunProgressTest, TheWindowPaintsWhileALongStatementWorks)
{
    testsupport::TempFolder folder;
    platform::Database db = testsupport::newDatabase(folder / "run.db");
    Screen screen;
    RunProgress run(screen);
    const int before = screen.canvas->paints;
    screen.canvas->update();
    EXPECT_EQ(db.scalar(rows(200000)).toInt64(), 200000);
    EXPECT_GT(screen.canvas->paints, before);
}

// The desktop's moves and resizes wait in the window system's queue until
// events are processed: during a run they take effect as they come.
TEST(RunProgressTest, TheDesktopMovesAndResizesTheWindowDuringTheRun)
{
    Screen screen;
    const QPoint placed = screen.pos();
    RunProgress run(screen);
    screen.windowHandle()->setPosition(placed + QPoint(40, 40));
    screen.windowHandle()->resize(screen.width() + 50, screen.height() + 50);
    const QSize asked = screen.windowHandle()->size();
    run.status("Processing Occurring");
    EXPECT_NE(screen.pos(), placed);
    EXPECT_EQ(screen.size(), asked);
}

TEST(RunProgressTest, NoOtherCommandOfTheScreenStartsDuringTheRun)
{
    Screen screen;
    {
        RunProgress run(screen);
        testsupport::postClick(screen.other);
        press(&screen, Qt::Key_Escape);
        run.showNow();
        testsupport::sendClick(screen.other);
        press(screen.other, Qt::Key_Space);
        run.showNow();
        EXPECT_EQ(screen.otherCommands, 0);
        EXPECT_TRUE(screen.isVisible());
    }
    // What came during the run waited in no queue.
    QApplication::processEvents();
    EXPECT_EQ(screen.otherCommands, 0);
    EXPECT_TRUE(screen.isVisible());

    testsupport::sendClick(screen.other);
    EXPECT_EQ(screen.otherCommands, 1);
}

TEST(RunProgressTest, TheWaitCursorShowsForTheRunsLengthButNotOverItsDialogs)
{
    Screen screen;
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        RunProgress run(screen);
        run.statusIn(screen.status);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

        run.status("Writing TTL Record ....");
        QDialog summary(&screen);
        auto* ok = new QPushButton("OK", &summary);
        QObject::connect(ok, &QPushButton::clicked, &summary, &QDialog::accept);
        const QCursor* overDialog = nullptr;
        QString statusBehind;
        testsupport::whenModalShown([&](QWidget*) {
            overDialog = QApplication::overrideCursor();
            statusBehind = screen.status->text();
            testsupport::sendClick(ok);
        });
        // Accepted only by the click: the dialog in front takes its input.
        EXPECT_EQ(summary.exec(), QDialog::Accepted);
        EXPECT_EQ(overDialog, nullptr);
        EXPECT_EQ(statusBehind, "Writing TTL Record ....");
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Reports come faster than the window paints: each place shows the newest
// text it was given once the run ends, the newer of two that share a line.
TEST(RunProgressTest, EachPlaceEndsOnItsNewestReport)
{
    Screen screen;
    {
        RunProgress run(screen);
        run.statusIn(screen.status).logIn(screen.count).stepsIn(screen.count, [](std::int64_t done, std::int64_t) {
            return "Records processed: " + std::to_string(done);
        });
        for (int i = 1; i <= 5000; ++i) {
            run.status("Processing Item: " + std::to_string(i));
            run.step(i, 5000);
        }
        run.log("Phase 1 complete");
        run.status("Updating Records ... please wait");
    }
    EXPECT_EQ(screen.status->text(), "Updating Records ... please wait");
    EXPECT_EQ(screen.count->text(), "Phase 1 complete");
}

// The run is its thread's while it lives: a wait far below it (a file that
// another member is writing) shows its words where the status goes, again
// and again while the window keeps painting under the wait cursor, and the
// run's status comes back once the wait is over.
TEST(RunProgressTest, AWaitBelowTheRunShowsItsWordsThenTheStatusAgain)
{
    Screen screen;
    // Wide enough for the words.
    screen.resize(2 * screen.status->fontMetrics().horizontalAdvance(
                          "Waiting for another member to finish writing week.A ...."),
                  screen.height());
    {
        RunProgress run(screen);
        run.statusIn(screen.status);
        run.status("Writing TTL Record ....");
        platform::Progress& ofThisThread = platform::RunOfThisThread::progress();
        ASSERT_EQ(&ofThisThread, static_cast<platform::Progress*>(&run));

        const int before = screen.canvas->paints;
        for (int poll = 0; poll < 5; ++poll) {
            screen.canvas->update();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ofThisThread.waiting("Waiting for another member to finish writing week.A ....");
        }
        EXPECT_GT(screen.canvas->paints, before);
        EXPECT_EQ(screen.status->text(), "Waiting for another member to finish writing week.A ....");
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

        ofThisThread.waited();
        run.showNow();
        EXPECT_EQ(screen.status->text(), "Writing TTL Record ....");
    }
    EXPECT_EQ(&platform::RunOfThisThread::progress(), &platform::nullProgress());
}

// A screen whose status (a label or a line) sits in a frame of its own,
// a button beside the frame and another below it.
struct FramedScreen : QDialog {
    explicit FramedScreen(QWidget* place)
    {
        frame = new QGroupBox(this);
        status = place ? place : new QLabel("Status");
        (new QVBoxLayout(frame))->addWidget(status);
        beside = new QPushButton("Beside", this);
        beside->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        below = new QPushButton("Below", this);
        auto* row = new QHBoxLayout;
        row->addWidget(frame);
        row->addWidget(beside);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(row);
        layout->addWidget(below);
    }

    std::string text() const { return status->property("text").toString().toStdString(); }

    QGroupBox* frame;
    QWidget* status;
    QPushButton* beside;
    QPushButton* below;
};

// The window's size and where its buttons are.
std::string geometry(const FramedScreen& screen)
{
    return testsupport::windowGeometry(screen, {{"beside", screen.beside}, {"below", screen.below}});
}

// Whether the screen's status shows `words` whole: a label on one line
// within its width, or wrapped within its height; a line from its start
// (a line that has no room scrolls its text, its start cut).
bool wholeInPlace(const QWidget* place, const QString& words)
{
    if (place->property("text").toString() != words)
        return false;
    const int advance = place->fontMetrics().horizontalAdvance(words);
    if (const auto* label = qobject_cast<const QLabel*>(place))
        return label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                 : advance <= label->contentsRect().width();
    return place->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() >= advance;
}

// The wait's words show whole without the screen resized nor its controls
// moved: in the status place where it is shown and holds them at its
// present size (a label wraps them where they need it, a line cannot), held
// there for the wait and as it was after; else in a small box, which shows
// its title and its words whole and closes when the wait is over. A status
// frame that opens with the run's first status stays closed.
TEST(RunProgressTest, AWaitIsSaidWholeInTheStatusPlaceThatHoldsIt_ElseInABox_NothingMoving)
{
    const std::string words = "Waiting for another member to finish writing week.A (up to 30 seconds) ....";
    enum class Status { Label, Line, None };
    enum class Said { OnOneLine, Wrapped, InBox };
    struct Case {
        const char* what;
        Status status;
        double width;  // of the status place, in the words' width on one line
        int lines;     // a label's least height, in lines; 0: its own
        bool frameHidden;
        bool windowShown;
        Said said;
    };
    // clang-format off
    const Case cases[] = {
        {"a status label that holds the words",             Status::Label, 1.2, 0, false, true,  Said::OnOneLine},
        {"a label too narrow, tall enough for them wrapped", Status::Label, 0.7, 4, false, true,  Said::Wrapped},
        {"a label too small for them even wrapped",          Status::Label, 0.7, 0, false, true,  Said::InBox},
        {"a status line that holds the words",              Status::Line,  1.2, 0, false, true,  Said::OnOneLine},
        {"a status line too narrow for them",               Status::Line,  0.9, 0, false, true,  Said::InBox},
        {"a status in a hidden frame",                      Status::Label, 1.2, 0, true,  true,  Said::InBox},
        {"no status place",                                 Status::None,  1.2, 0, false, true,  Said::InBox},
        {"a status in a window not shown",                  Status::Label, 1.2, 0, false, false, Said::InBox},
    };
    // clang-format on
    const QString said = QString::fromStdString(words);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* place = nullptr;
        if (c.status == Status::Label)
            place = new QLabel("Status");
        else if (c.status == Status::Line)
            place = new QLineEdit("Status");
        FramedScreen screen(place);
        QWidget* status = screen.status;
        if (c.lines > 0)
            status->setMinimumHeight(c.lines * status->fontMetrics().lineSpacing());
        const QSize minimum = status->minimumSize();
        const QSize maximum = status->maximumSize();
        screen.frame->setVisible(!c.frameHidden);
        if (c.windowShown)
            screen.show();
        {
            RunProgress run(screen);
            if (place)
                run.statusIn(place);
            run.status("Writing TTL Record ....");
            run.showNow();
            // The window's width set, as the user would, for the status
            // place's width.
            const int width = static_cast<int>(c.width * status->fontMetrics().horizontalAdvance(said));
            screen.resize(screen.width() + width - status->width(), screen.height());
            run.showNow();
            QApplication::processEvents();
            const std::string before = geometry(screen);
            const std::string statusBefore = screen.text();

            platform::Progress& ofThisThread = platform::RunOfThisThread::progress();
            ofThisThread.waiting(words);
            ofThisThread.waiting(words);
            run.showNow();
            QApplication::processEvents();
            EXPECT_EQ(geometry(screen), before);
            EXPECT_EQ(screen.frame->isHidden(), c.frameHidden);
            if (c.said == Said::InBox) {
                EXPECT_EQ(testsupport::waitBoxWords(), words);
                EXPECT_EQ(testsupport::waitBoxCuts(), "");
                EXPECT_EQ(screen.text(), statusBefore);
            } else {
                EXPECT_EQ(testsupport::waitBoxWords(), std::nullopt);
                EXPECT_TRUE(wholeInPlace(status, said)) << screen.text();
                if (auto* label = qobject_cast<QLabel*>(status)) {
                    EXPECT_EQ(label->wordWrap(), c.said == Said::Wrapped);
                }
            }

            ofThisThread.waited();
            run.showNow();
            QApplication::processEvents();
            EXPECT_EQ(testsupport::waitBoxWords(), std::nullopt);
            EXPECT_EQ(geometry(screen), before);
            EXPECT_EQ(screen.frame->isHidden(), c.frameHidden);
            EXPECT_EQ(screen.text(), statusBefore);
            EXPECT_EQ(statusBefore, place ? "Writing TTL Record ...." : "Status");
            EXPECT_EQ(status->minimumSize(), minimum);
            EXPECT_EQ(status->maximumSize(), maximum);
            if (auto* label = qobject_cast<QLabel*>(status)) {
                EXPECT_FALSE(label->wordWrap());
            }
        }
    }
}

}  // namespace
