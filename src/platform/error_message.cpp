#include "platform/error_message.h"

#include <string>

namespace platform {

MessageRequest errorMessage(const Error& error)
{
    MessageRequest request;
    request.text = error.description();
    request.title = "Error: " + std::to_string(error.number());
    return request;
}

void showErrorMessage(const Error& error)
{
    messages().show(errorMessage(error));
}

}  // namespace platform
