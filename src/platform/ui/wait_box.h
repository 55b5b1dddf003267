#pragma once
// What a run waits for (another member's write of a file), said where its
// screen has no place shown that holds the words: a small window with the
// words and no buttons, over the screen, that stays while the wait lasts and
// closes when it ends. It is sized to show its title and its words whole,
// the words wrapped where they are wider than the screen. It does not take
// the focus from the screen, nor hold it up.

#include "platform/progress.h"

#include <QPointer>

#include <string_view>

class QDialog;
class QLabel;
class QWidget;

namespace platform::ui {

class WaitBox {
public:
    // The box's object name, by which it is found among the top-level
    // windows.
    static constexpr const char* kObjectName = "waitBox";

    WaitBox() = default;
    ~WaitBox();  // closes the box
    WaitBox(const WaitBox&) = delete;
    WaitBox& operator=(const WaitBox&) = delete;

    // Shows the box over `screen` (a window in front when null) with
    // `words`, or puts them in the box already shown, sized to them anew.
    void say(std::string_view words, QWidget* screen = nullptr);
    void close();

private:
    QPointer<QDialog> box_;
    QLabel* words_ = nullptr;
};

// The thread's run beneath every screen's run (platform::RunOfThisThread)
// while it lives: a wait that no screen's run takes (a command of a screen
// that writes a file without a run) shows its words in a WaitBox under the
// wait cursor, and the windows keep painting meanwhile; what the user types
// or clicks waits until the wait is over. Status, log lines and steps go
// nowhere. The program holds one on its main thread.
class WaitsOutsideRuns : public platform::Progress {
public:
    WaitsOutsideRuns() = default;
    ~WaitsOutsideRuns() override;

    void status(std::string_view) override {}
    void log(std::string_view) override {}
    void step(std::int64_t, std::int64_t) override {}
    void waiting(std::string_view what) override;
    void waited() override;

private:
    WaitBox box_;
    bool waiting_ = false;
    platform::RunOfThisThread ofThisThread_{*this};
};

}  // namespace platform::ui
