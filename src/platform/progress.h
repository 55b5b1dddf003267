#pragma once
// How a long run (an extract, an import, a posting) tells its screen where it
// is: a status text, lines for the log box, steps done out of a total, and
// what it waits for. The screen shows them where it shows them and keeps
// its window alive between calls; logic code never knows which.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Progress {
public:
    virtual ~Progress() = default;
    virtual void status(std::string_view text) = 0;
    virtual void log(std::string_view line) = 0;
    // total 0: the total is not known.
    virtual void step(std::int64_t done, std::int64_t total) = 0;
    // A wait of the run on another's work (another member's write of a file
    // that the run writes where it stands): told what it waits for, now and
    // then while it lasts, then that it is over. The screen shows the words
    // whole where it shows the status, when that place is shown and holds
    // them (else in a small box), and keeps its window alive, then its
    // status as it was. Nothing by default.
    virtual void waiting(std::string_view /*what*/) {}
    virtual void waited() {}
};

// Reports go nowhere: for runs without a screen.
class NullProgress : public Progress {
public:
    void status(std::string_view) override {}
    void log(std::string_view) override {}
    void step(std::int64_t, std::int64_t) override {}
};

inline Progress& nullProgress()
{
    static NullProgress sink;
    return sink;
}

// The run this thread works on, for work far below it that is handed no
// progress (a file written where it stands that waits for another member's
// write): progress() is that of the newest living RunOfThisThread of the
// thread, else nullProgress(). A screen's run (ui::RunProgress) is its
// thread's run while it lives; beneath them all, the program's main thread
// has one that shows a wait in a box (ui::WaitsOutsideRuns).
class RunOfThisThread {
public:
    explicit RunOfThisThread(Progress& progress) : progress_(progress), outer_(newest()) { newest() = this; }
    ~RunOfThisThread() { newest() = outer_; }
    RunOfThisThread(const RunOfThisThread&) = delete;
    RunOfThisThread& operator=(const RunOfThisThread&) = delete;

    static Progress& progress() { return newest() ? newest()->progress_ : nullProgress(); }

private:
    static RunOfThisThread*& newest()
    {
        thread_local RunOfThisThread* run = nullptr;
        return run;
    }

    Progress& progress_;
    RunOfThisThread* outer_;
};

// Keeps every report, for tests.
class RecordingProgress : public Progress {
public:
    struct Step {
        std::int64_t done;
        std::int64_t total;
        bool operator==(const Step&) const = default;
    };

    void status(std::string_view text) override { statuses.emplace_back(text); }
    void log(std::string_view line) override { lines.emplace_back(line); }
    void step(std::int64_t done, std::int64_t total) override { steps.push_back({done, total}); }
    void waiting(std::string_view what) override { waits.emplace_back(what); }
    void waited() override { ++waitsOver; }

    // The log as the log box holds it: each line followed by CR LF.
    std::string logText() const
    {
        std::string text;
        for (const auto& l : lines)
            text.append(l).append("\r\n");
        return text;
    }
    const std::string& lastStatus() const
    {
        static const std::string none;
        return statuses.empty() ? none : statuses.back();
    }

    std::vector<std::string> statuses;
    std::vector<std::string> lines;
    std::vector<Step> steps;
    std::vector<std::string> waits;  // each time a wait was told of
    int waitsOver = 0;
};

}  // namespace platform
