#pragma once
// The system's message for an error it does not handle by number: the
// error's description, titled "Error: " followed by the error number.

#include "platform/error.h"
#include "platform/messages.h"

namespace platform {

MessageRequest errorMessage(const Error& error);
// Shows errorMessage(error) through the Messages service.
void showErrorMessage(const Error& error);

}  // namespace platform
