/*
 * Builds the box for an error nobody handled, titled with its number, and writes to the standard
 * error stream when no box can be shown.
 */
#include "platform/error_message.h"

#include <cstdio>
#include <exception>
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

void showUnexpectedError() noexcept
{
    MessageRequest request;
    try {
        // Rethrowing the exception being handled sorts it by type; outside a catch block there is
        // none, and std::terminate follows.
        throw;
    } catch (const Error& e) {
        request = errorMessage(e);
    } catch (const std::exception& e) {
        request.text = std::string("An unexpected error occurred:\r\n\r\n") + e.what();
        request.title = "Error";
    } catch (...) {
        request.text = "An unexpected error occurred.";
        request.title = "Error";
    }
    // Showing may throw as well; catching that here keeps the function noexcept.
    try {
        messages().show(request);
    } catch (...) {
        std::fprintf(stderr, "%s: %s\n", request.title.c_str(), request.text.c_str());
    }
}

}  // namespace platform
