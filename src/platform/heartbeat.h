#pragma once
// A long statement (a compaction's copy, a week's extract into its work
// table) gives no progress of its own for minutes on a large database. While
// a Heartbeat lives, every database connection of this thread calls it now
// and then from inside such a statement, so the screen that started the run
// keeps its window painted. The call must not touch the database whose
// statement is running; a screen only paints.

#include <functional>

namespace platform {

class Heartbeat {
public:
    explicit Heartbeat(std::function<void()> beat);
    ~Heartbeat();
    Heartbeat(const Heartbeat&) = delete;
    Heartbeat& operator=(const Heartbeat&) = delete;

    // Calls the newest living heartbeat of this thread, if there is one.
    static void beat();

private:
    std::function<void()> beat_;
    Heartbeat* outer_;
};

}  // namespace platform
