#pragma once
// The system's message for an error it does not handle by number: the
// error's description, titled "Error: " followed by the error number.

#include "platform/error.h"
#include "platform/messages.h"

namespace platform {

MessageRequest errorMessage(const Error& error);
// Shows errorMessage(error) through the Messages service.
void showErrorMessage(const Error& error);

// Inside a catch block: shows the exception being handled, one the code
// did not expect to leave it. The system's errors as showErrorMessage;
// anything else as "An unexpected error occurred" with what it says,
// titled "Error". Never throws: when no box can be shown, the text goes to
// the standard error stream.
void showUnexpectedError() noexcept;

}  // namespace platform
