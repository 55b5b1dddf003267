#pragma once
// The number of the platform::Error a call throws, 0 when it throws none:
// EXPECT_EQ(errorNumber([&] { rs.moveNext(); }), platform::err::NoCurrentRecord);
// Or the error itself, to read its description; or what a call did as
// text, for a call made by another process.

#include "platform/error.h"

#include <functional>
#include <string>

namespace testsupport {

template <class F>
int errorNumber(F&& call)
{
    try {
        call();
    } catch (const platform::Error& e) {
        return e.number();
    }
    return 0;
}

// The platform::Error a call throws, number 0 and no text when it throws none.
template <class F>
platform::Error errorOf(F&& call)
{
    try {
        call();
    } catch (const platform::Error& e) {
        return e;
    }
    return platform::Error(0, "");
}

// What a call did: "done", or the number and text of its error.
inline std::string outcome(const std::function<void()>& call)
{
    try {
        call();
        return "done";
    } catch (const platform::Error& e) {
        return std::to_string(e.number()) + ": " + e.description();
    }
}

}  // namespace testsupport
