#include "platform/ui/screen_run.h"

#include "platform/error.h"
#include "platform/error_message.h"

#include <QLabel>

#include <exception>

namespace platform::ui {

bool runShowingErrors(const std::function<void()>& job)
{
    try {
        job();
        return true;
    } catch (const Error& e) {
        showErrorMessage(e);
    } catch (const std::exception& e) {
        showErrorMessage(Error(err::DatabaseError, e.what()));
    }
    return false;
}

void showNow(QLabel* label, const QString& text)
{
    label->setText(text);
    label->repaint();
}

}  // namespace platform::ui
