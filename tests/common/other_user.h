#pragma once
// A second workstation run by another OS user on the same data folder: the
// tests run as root, so a forked child takes the user and group kOtherId
// (nobody/nogroup) and does what the test gives it, talking with the test
// in messages both ways. What the child finds goes back as text for the test
// to judge; the child never asserts.

#ifndef _WIN32

#include <functional>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

// The first statement of a test that acts as another OS user or gives files
// to one: only root may, so elsewhere (a contributor's own account) the test
// is skipped with the reason. CI runs the suite as root.
#define SKIP_UNLESS_ROOT()                                                                                             \
    if (::geteuid() != 0)                                                                                              \
    GTEST_SKIP() << "acts as another OS user, which only root may; run the suite as root (as CI does) to run it"

namespace testsupport {

inline constexpr unsigned kOtherId = 65534;

// Two workstations' users of a group folder, each in a group of their own
// and both in a group they share: the owner of a file (daemon) and another
// member (bin).
inline constexpr unsigned kDataOwner = 1;
inline constexpr unsigned kOtherMember = 2;
inline constexpr unsigned kSharedGroup = 4242;

class OtherUser {
public:
    // Starts `work` in the child at once, as the user and group `id`
    // (nobody/nogroup unless told), a member of `groups` besides; the test's
    // own user (geteuid) with no groups given stays as it is, so that a test
    // that only needs a process of its own runs under any user. Its
    // exceptions go back as the message "exception: " and their text; the
    // child then ends.
    explicit OtherUser(const std::function<void(OtherUser&)>& work, unsigned id = kOtherId,
                       const std::vector<unsigned>& groups = {});
    // Waits for the child to end.
    ~OtherUser();
    OtherUser(const OtherUser&) = delete;
    OtherUser& operator=(const OtherUser&) = delete;

    // From either side to the other.
    void send(const std::string& message);
    // The other side's next message; "(ended)" once it has ended.
    std::string receive();

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
};

// The test's own process as another member while this lives: its effective
// user and group `id` and the groups `groups`, root's again after. For a
// screen that cannot be driven from a child: the files the member's run
// opens and writes are the member's, as in a child, and the test's own
// event loop goes on. Throws std::runtime_error when the ids cannot be
// taken (the tests must run as root).
class AsMember {
public:
    AsMember(unsigned id, const std::vector<unsigned>& groups);
    ~AsMember();
    AsMember(const AsMember&) = delete;
    AsMember& operator=(const AsMember&) = delete;

private:
    bool backToRoot() noexcept;

    std::vector<gid_t> groups_;  // the test's own, given back
    gid_t group_;
};

}  // namespace testsupport

#endif
