#pragma once
// A test step that must not wait for ever (an open of a FIFO, say): past the
// time given, SIGALRM ends the test program, so that a step that hangs
// fails the suite instead of holding it up.

#ifndef _WIN32

#include <unistd.h>

namespace testsupport {

class NoHang {
public:
    explicit NoHang(unsigned seconds = 60) { ::alarm(seconds); }
    ~NoHang() { ::alarm(0); }
    NoHang(const NoHang&) = delete;
    NoHang& operator=(const NoHang&) = delete;
};

}  // namespace testsupport

#endif
