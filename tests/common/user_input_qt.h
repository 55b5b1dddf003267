#pragma once
// A user's click on a widget, in the middle of its button: posted, it waits
// in the queue as a click from the window system does until the event loop
// runs; sent, it is handled at once.

class QWidget;

namespace testsupport {

void postClick(QWidget* target);
void sendClick(QWidget* target);

}  // namespace testsupport
