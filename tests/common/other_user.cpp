/*
 * Runs work as another uid in a forked child (`OtherUser`), or switches this process's effective
 * ids for a scope (`AsMember`). `OtherUser`'s child sets its groups, gid and uid for good. It
 * talks to the parent over two pipes in length-prefixed messages and sends a thrown exception's
 * text back as a message. The destructor closes the pipes and reaps the child. `AsMember` changes
 * only the effective ids, so root can be taken back, and it restores root and the saved groups
 * when destroyed.
 */
#ifndef _WIN32

#include "common/other_user.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <grp.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Repeats `transfer` (::read or ::write) until every byte went through;
// false when the pipe ended first.
template <class Transfer, class Byte>
bool whole(Transfer transfer, int fd, Byte* data, std::size_t size)
{
    while (size > 0) {
        // An `n` of 0 means the pipe ended and -1 means an error; both stop the loop with false.
        const ssize_t n = transfer(fd, data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

OtherUser::OtherUser(const std::function<void(OtherUser&)>& work, unsigned id, const std::vector<unsigned>& groups)
{
    int toChild[2];
    int fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
        throw std::runtime_error("no pipe for the other user");
    pid_ = ::fork();
    if (pid_ < 0)
        throw std::runtime_error("no process for the other user");
    if (pid_ == 0) {
        ::close(toChild[1]);
        ::close(fromChild[0]);
        in_ = toChild[0];
        out_ = fromChild[1];
        const std::vector<gid_t> memberOf(groups.begin(), groups.end());
        // The same uid with no extra groups needs no switch, so the child runs as the caller.
        const bool sameUser = id == ::geteuid() && groups.empty();
        // The groups and gid come before the uid: once the uid is no longer root, the groups and
        // gid can no longer be changed.
        if (!sameUser &&
            (::setgroups(memberOf.size(), memberOf.data()) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0)) {
            send("exception: the other user cannot be taken (the tests must run as root)");
            ::_exit(1);
        }
        try {
            work(*this);
        } catch (const std::exception& e) {
            send(std::string("exception: ") + e.what());
        }
        ::_exit(0);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    // The parent keeps only the read end from the child and the write end to it. When the child
    // exits, its side closes and `receive` returns "(ended)".
    in_ = fromChild[0];
    out_ = toChild[1];
}

OtherUser::~OtherUser()
{
    ::close(out_);  // a child waiting for a message ends
    ::close(in_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

void OtherUser::send(const std::string& message)
{
    // The message is sent as a 4-byte length in host order, then its bytes: "ok" goes as 2
    // followed by 'o' and 'k'. Both ends run on the same host, so the byte order matches.
    const auto size = static_cast<std::uint32_t>(message.size());
    whole(::write, out_, reinterpret_cast<const char*>(&size), sizeof size);
    whole(::write, out_, message.data(), message.size());
}

std::string OtherUser::receive()
{
    std::uint32_t size = 0;
    if (!whole(::read, in_, reinterpret_cast<char*>(&size), sizeof size))
        return "(ended)";
    // A zero length gives an empty message: `whole` with size 0 returns true at once.
    std::string message(size, '\0');
    if (!whole(::read, in_, message.data(), size))
        return "(ended)";
    return message;
}

AsMember::AsMember(unsigned id, const std::vector<unsigned>& groups)
    : groups_(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0))), group_(::getegid())
{
    // `getgroups(0, nullptr)` gives the count, and the second call fills the vector and may return
    // fewer. The vector is cut to what came back, or to empty on -1.
    groups_.resize(
        static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(groups_.size()), groups_.data()), 0)));
    const std::vector<gid_t> memberOf(groups.begin(), groups.end());
    // The user last: once it is not root, the groups cannot be changed.
    if (::setgroups(memberOf.size(), memberOf.data()) != 0 || ::setegid(id) != 0 || ::seteuid(id) != 0) {
        backToRoot();
        throw std::runtime_error("the member cannot be taken (the tests must run as root)");
    }
}

AsMember::~AsMember()
{
    // The tests after this one would run as the member.
    if (!backToRoot())
        std::abort();
}

// The && chain stops at the first step that fails and returns false without trying the rest.
bool AsMember::backToRoot() noexcept
{
    // Root first, which may then give the groups back.
    return ::seteuid(0) == 0 && ::setegid(group_) == 0 && ::setgroups(groups_.size(), groups_.data()) == 0;
}

}  // namespace testsupport

#endif
