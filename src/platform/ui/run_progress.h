#pragma once
// One long run of a screen (a weekly file, an update, a compaction, a purge,
// a conversion, an import) from its start to its end. The run works on the
// screen's own thread; while a RunProgress lives:
//  - the window keeps painting, moving and redrawing: the run's reports and
//    the database's heartbeat let the waiting window events through, at
//    most every 50 ms, so a long file is not slowed by drawing;
//  - the pointer is the wait cursor (the ordinary one over a message or a
//    dialog that the run opens);
//  - the screen takes no input: clicks, keys, the wheel and closing the
//    window are dropped, so no other command starts before this one ends.
//    A message or dialog that the run opens takes its input as usual.
// The reports go to the screen's labels and lines given below; each shows
// the newest text it was given whenever the window paints. The run is its
// thread's (platform::RunOfThisThread): a wait far below it (a file that
// another member is writing) shows its words where the status goes when
// that place is shown and holds them whole at its present size (a label
// wraps them where they need it, a line cannot). The place is held at that
// size while the wait lasts, so that no control of the screen moves and
// the window keeps its size, and is as it was after. Where the words do not
// fit there, the place is hidden (a status frame that opens with the run's
// first status), the run has none, or its window is not shown, a WaitBox
// says them.

#include "platform/heartbeat.h"
#include "platform/progress.h"
#include "platform/ui/wait_box.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

class RunProgress : public platform::Progress {
public:
    // Starts the run of `screen` (its window is the one held).
    explicit RunProgress(QWidget& screen);
    ~RunProgress() override;
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;

    // Where the reports go: a label or a line (a widget with a text). A
    // report with no place is dropped.
    RunProgress& statusIn(QWidget* place);
    RunProgress& logIn(QWidget* place);
    // A step shows as `text(done, total)`.
    RunProgress& stepsIn(QWidget* place, std::function<std::string(std::int64_t, std::int64_t)> text);

    void status(std::string_view text) override;
    void log(std::string_view line) override;
    void step(std::int64_t done, std::int64_t total) override;
    void waiting(std::string_view what) override;
    void waited() override;

    // Lets the window paint when it last did 50 ms ago or more: for a
    // screen that shows some reports its own way (a log box).
    void keepAlive();
    // Puts the newest texts up and paints now: before a message or a
    // dialog of the run, and when it ends.
    void showNow();

    // How long the window may go without painting while reports come.
    static constexpr int kPaintEveryMs = 50;

private:
    // A report is kept as it came and turned into the widget's text only
    // when the window is about to paint: most reports of a long file are
    // never shown. Two kinds of report may share a widget; the newer wins.
    struct Place {
        QPointer<QWidget> widget;
        std::string text;
        std::uint64_t changed = 0;  // when it last changed; 0: shown
    };
    class InputHold;
    // A wait's words: in the status place, held at its size, or in the box.
    struct Wait {
        std::string words;        // the words said now
        QPointer<QWidget> place;  // the status place that says them; none: the box does
        // The place held at its size, and as it was: its status, its own
        // least and greatest sizes, a label's wrapping.
        bool held = false;
        std::string status;
        QSize minimum;
        QSize maximum;
        bool wordWrap = false;
    };

    void report(Place& place, std::string_view text);
    void putUp();
    void sayInPlace(std::string_view what);
    void givePlaceBack();

    Place status_;
    Place log_;
    Place step_;
    std::function<std::string(std::int64_t, std::int64_t)> stepText_;
    std::uint64_t reports_ = 0;
    std::optional<Wait> wait_;
    WaitBox box_;
    std::unique_ptr<InputHold> hold_;
    platform::Heartbeat heartbeat_;
    platform::RunOfThisThread ofThisThread_;
    QElapsedTimer sincePainted_;
    bool painted_ = false;
};

}  // namespace platform::ui
