#pragma once
// Answering a modal dialog in a screen test: the code under test opens the
// dialog and runs its event loop; the test's answer runs inside that loop.

#include <functional>
#include <string>
#include <vector>

class QTimer;
class QWidget;

namespace testsupport {

// Calls `act` with the modal widget once one is shown, polled by a zero
// timer so nothing waits on the clock. Call it just before the code that
// opens the dialog; `act` must close the dialog (or make it close).
void whenModalShown(std::function<void(QWidget*)> act);

// Answers every box the real Messages service shows while it lives: a
// message box with its escape button (Cancel, No, or its only button), an
// input box with Cancel; each is recorded as "title: text". Any other modal
// widget goes to `otherModal`, polled again on every pass while it stays
// the active modal widget. Polled by a zero timer, so nothing waits on the
// clock.
class BoxAnswerer {
public:
    explicit BoxAnswerer(std::function<void(QWidget*)> otherModal = {});
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    const std::vector<std::string>& answered() const { return answered_; }

private:
    void poll();

    std::function<void(QWidget*)> otherModal_;
    std::vector<std::string> answered_;
    QTimer* timer_;
};

}  // namespace testsupport
