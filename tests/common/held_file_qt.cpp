/*
 * Holds a file under a write lock on its whole length until a polled callback reports text, then
 * lets the file go. While it is held, the in-place writer's wait is set to `wait`. `wait_` keeps
 * what `setInPlaceWait` returned, and that value is given back on failure and in the destructor.
 */
#ifndef _WIN32

#include "common/held_file_qt.h"

#include "platform/file_io.h"

#include <QCoreApplication>
#include <QTimer>

#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {

namespace {

// The lock on the whole file that a writer where it stands takes.
bool lock(int fd, short type)
{
    // The value-initialization leaves `l_start` and `l_len` at zero, so the lock covers the whole
    // file however far it grows. `F_OFD_SETLK` fails at once, without waiting, when another holder
    // conflicts.
    struct flock whole {};
    whole.l_type = type;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
}

}  // namespace

HeldUntilSeen::HeldUntilSeen(const std::filesystem::path& file, std::function<std::optional<std::string>()> seen,
                             std::chrono::milliseconds wait)
    : fd_(::open(file.c_str(), O_RDWR | O_CLOEXEC)), seen_(std::move(seen)), timer_(new QTimer(qApp)),
      wait_(platform::fileio::setInPlaceWait(wait))
{
    // A throwing constructor runs no destructor, so this branch undoes by hand what the
    // initializers did: the descriptor, the timer and the wait.
    if (fd_ < 0 || !lock(fd_, F_WRLCK)) {
        letGo();
        delete timer_;
        platform::fileio::setInPlaceWait(wait_);
        throw std::runtime_error("the file cannot be held: " + file.string());
    }
    timer_->setInterval(0);
    // The first text the callback gives is kept and the file is let go. `letGo` stops the timer,
    // so `seen_` is not called again.
    QObject::connect(timer_, &QTimer::timeout, [this] {
        if (std::optional<std::string> text = seen_()) {
            seenText_ = std::move(text);
            letGo();
        }
    });
    timer_->start();
}

HeldUntilSeen::~HeldUntilSeen()
{
    letGo();
    delete timer_;
    platform::fileio::setInPlaceWait(wait_);
}

void HeldUntilSeen::letGo()
{
    timer_->stop();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

}  // namespace testsupport

#endif
