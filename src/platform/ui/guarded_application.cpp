/*
 * Catches any exception thrown out of event delivery, counts it, shows the unexpected-error
 * message and reports the event unhandled.
 */
#include "platform/ui/guarded_application.h"

#include "platform/error_message.h"

namespace platform::ui {

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ++unexpectedErrors_;
        showUnexpectedError();
        return false;
    }
}

}  // namespace platform::ui
