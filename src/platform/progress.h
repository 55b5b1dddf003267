#pragma once
// How a long run (an extract, an import, a posting) tells its screen where it
// is: a status text, lines for the log box, and steps done out of a total.
// The screen shows them where it shows them and keeps its window alive
// between calls; logic code never knows which.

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
};

}  // namespace platform
