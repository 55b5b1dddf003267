#pragma once
// Answering a modal dialog in a screen test: the code under test opens the
// dialog and runs its event loop; the test's answer runs inside that loop.

#include <functional>

class QWidget;

namespace testsupport {

// Calls `act` with the modal widget once one is shown, polled by a zero
// timer so nothing waits on the clock. Call it just before the code that
// opens the dialog; `act` must close the dialog (or make it close).
void whenModalShown(std::function<void(QWidget*)> act);

}  // namespace testsupport
