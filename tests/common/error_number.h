#pragma once
// The number of the platform::Error a call throws, 0 when it throws none:
// EXPECT_EQ(errorNumber([&] { rs.moveNext(); }), platform::err::NoCurrentRecord);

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

}  // namespace testsupport
