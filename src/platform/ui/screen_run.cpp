/*
 * Runs a screen's job and shows any Error, or other std::exception relayed as an Error, as an
 * error message.
 */
#include "platform/ui/screen_run.h"

#include "platform/error.h"
#include "platform/error_message.h"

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
        showErrorMessage(relayedError(e));
    }
    return false;
}

}  // namespace platform::ui
