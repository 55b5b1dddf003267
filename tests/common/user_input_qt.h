#pragma once
// A user's click on a widget, in the middle of its button: posted, it waits
// in the queue as a click from the window system does until the event loop
// runs; sent, it is handled at once.

class QWidget;

namespace platform::ui {
class PickList;
}

namespace testsupport {

void postClick(QWidget* target);
void sendClick(QWidget* target);

// A click (or a double click) on a pick list's row, as the list reports
// the user's: the row highlighted, then the signal.
void clickRow(platform::ui::PickList* list, int row);
void doubleClickRow(platform::ui::PickList* list, int row);

}  // namespace testsupport
