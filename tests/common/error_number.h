#pragma once
// The number of the platform::Error a call throws, 0 when it throws none:
// EXPECT_EQ(errorNumber([&] { rs.moveNext(); }), platform::err::NoCurrentRecord);
// Or the error itself, to read its description.

#include "platform/error.h"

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

}  // namespace testsupport
