#pragma once
// Another member's write of a file in progress, as a member's run that
// writes the same file where it stands meets it: the lock that such a
// writer holds, let go once the screen of the run that waits for it shows
// what it waits for.

#ifndef _WIN32

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QTimer;

namespace testsupport {

class HeldUntilSeen {
public:
    // Holds `file` while the run's screen does not show its wait: `seen`
    // is polled by a zero timer, which a screen's run lets through while it
    // waits, and the first text it gives (what the screen shows, and how)
    // is kept and the file let go. A writer waits up to `wait` for it.
    HeldUntilSeen(const std::filesystem::path& file, std::function<std::optional<std::string>()> seen,
                  std::chrono::milliseconds wait = std::chrono::seconds(5));
    ~HeldUntilSeen();
    HeldUntilSeen(const HeldUntilSeen&) = delete;
    HeldUntilSeen& operator=(const HeldUntilSeen&) = delete;

    // What the screen showed while the run waited; none when it showed
    // nothing (the run waited the whole wait and was refused).
    const std::optional<std::string>& seen() const { return seenText_; }

private:
    void letGo();

    int fd_ = -1;
    std::function<std::optional<std::string>()> seen_;
    std::optional<std::string> seenText_;
    QTimer* timer_;
    std::chrono::milliseconds wait_;
};

}  // namespace testsupport

#endif
