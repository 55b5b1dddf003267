#pragma once
// A descriptor of an open file (POSIX), closed when its owner goes.

#ifndef _WIN32

#include <unistd.h>
#include <utility>

namespace platform {

class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        reset(std::exchange(other.fd_, -1));
        return *this;
    }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Gives the descriptor up without closing it.
    int release() { return std::exchange(fd_, -1); }
    // Closes the descriptor held, and holds `fd` instead.
    void reset(int fd = -1)
    {
        if (const int held = std::exchange(fd_, fd); held >= 0)
            ::close(held);
    }

private:
    int fd_;
};

}  // namespace platform

#endif
