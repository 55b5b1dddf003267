// The walk of a name to the file it leads to, a step at a time by
// descriptors, and who a link's maker is: their name, their groups, and
// whether they could reach what the link leads to.

#ifndef _WIN32

#include "platform/name_walk.h"

#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <endian.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/openat2.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform::fileio {

namespace fs = std::filesystem;

namespace {

// The refusal (75) of the file at a name, naming it and saying why.
Error refusedBecause(const fs::path& file, const std::string& why)
{
    return Error(err::PathFileAccess,
                 errorDescription(err::PathFileAccess) + " (" + pathToUtf8(file) + ": " + why + ")");
}

// As many links as the system itself follows in one name.
constexpr std::size_t kMostLinks = 40;

// The steps of a name ("a/b/../c"), put before the steps still to walk:
// empty ones and "." are passed over, but a name that ends so ("a/",
// "a/.") ends in the step ".", so that what comes before it must be a
// folder, as open(2) has it.
void putSteps(std::deque<std::string>& rest, std::string_view name)
{
    std::vector<std::string> steps;
    bool folderAtEnd = false;
    for (std::size_t at = 0; at <= name.size();) {
        const std::size_t end = std::min(name.find('/', at), name.size());
        const std::string_view step = name.substr(at, end - at);
        folderAtEnd = step.empty() || step == ".";
        if (!folderAtEnd)
            steps.emplace_back(step);
        at = end + 1;
    }
    if (folderAtEnd)
        steps.emplace_back(".");
    rest.insert(rest.begin(), steps.begin(), steps.end());
}

// The path walked so far, `folder`, with one step more: "." stays where it
// is and ".." goes to the folder that holds it, as the walk does (the path
// holds no link: each link on it was replaced by its target).
std::string joined(const std::string& folder, const std::string& step)
{
    if (step == "." || (step == ".." && folder == "/"))
        return folder;
    const std::size_t slash = folder.rfind('/');
    const std::string_view last = std::string_view(folder).substr(slash == std::string::npos ? 0 : slash + 1);
    if (step == ".." && !last.empty() && last != "..")
        return slash == std::string::npos ? "" : folder.substr(0, std::max<std::size_t>(slash, 1));
    if (folder.empty())
        return step;
    return folder.back() == '/' ? folder + step : folder + "/" + step;
}

// A system call of the walk of the name of `file` that failed (errno), as
// what it is: naming the file and the system's reason.
Error walkFailed(const fs::path& file)
{
    return fileSystemError(std::error_code(errno, std::generic_category()), file);
}

// The target of the link a descriptor (O_PATH | O_NOFOLLOW) holds, met on
// the way to `file`.
std::string linkTarget(int link, const fs::path& file)
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t n = ::readlinkat(link, "", target.data(), target.size());
        if (n < 0)
            throw walkFailed(file);
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// One entry of a POSIX access list: whom it names (ACL_USER_OBJ, ACL_USER,
// ACL_GROUP_OBJ, ACL_GROUP, ACL_MASK, ACL_OTHER, with the user's or group's
// number for ACL_USER and ACL_GROUP) and what it grants (ACL_READ,
// ACL_WRITE, ACL_EXECUTE).
struct AclEntry {
    unsigned tag = 0;
    unsigned perm = 0;
    std::uint32_t id = 0;
};

// The access list of a file or folder beyond its permissions: no entries
// where it has none (its permissions alone govern it).
struct AccessList {
    bool unreadable = false;  // it could not be read: what it grants cannot be told
    std::vector<AclEntry> entries;
};

// The access list in the system's own form (the attribute
// system.posix_acl_access: a version, then entries of a tag, a permission
// and an id, little-endian); unreadable where the form is not that.
AccessList parsedList(const std::string& bytes)
{
    const auto le16 = [&](std::size_t at) {
        std::uint16_t v;
        std::memcpy(&v, bytes.data() + at, sizeof v);
        return le16toh(v);
    };
    const auto le32 = [&](std::size_t at) {
        std::uint32_t v;
        std::memcpy(&v, bytes.data() + at, sizeof v);
        return le32toh(v);
    };
    constexpr std::size_t header = sizeof(posix_acl_xattr_header);
    constexpr std::size_t entry = sizeof(posix_acl_xattr_entry);
    AccessList list;
    if (bytes.size() < header || (bytes.size() - header) % entry != 0 || le32(0) != POSIX_ACL_XATTR_VERSION) {
        list.unreadable = true;
        return list;
    }
    for (std::size_t at = header; at < bytes.size(); at += entry)
        list.entries.push_back({le16(at), le16(at + 2), le32(at + 4)});
    return list;
}

// The access list of what a descriptor holds, read through /proc (a
// descriptor opened O_PATH takes no attribute calls of its own).
AccessList accessListOf(int fd)
{
    const std::string held = "/proc/self/fd/" + std::to_string(fd);
    std::string bytes(sizeof(posix_acl_xattr_header) + 16 * sizeof(posix_acl_xattr_entry), '\0');
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t n = ::getxattr(held.c_str(), "system.posix_acl_access", bytes.data(), bytes.size());
        if (n >= 0) {
            bytes.resize(static_cast<std::size_t>(n));
            return parsedList(bytes);
        }
        if (errno == ENODATA || errno == ENOTSUP)
            return {};
        if (errno != ERANGE)
            break;
        const ssize_t needed = ::getxattr(held.c_str(), "system.posix_acl_access", nullptr, 0);
        if (needed < 0)
            break;
        bytes.resize(static_cast<std::size_t>(needed));
    }
    return {true, {}};
}

// A user's entry in the password file: their name and their own group.
struct UserEntry {
    std::string name;
    gid_t group = 0;
};

std::optional<UserEntry> userEntry(uid_t user)
{
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return std::nullopt;
    return UserEntry{found->pw_name, found->pw_gid};
}

// The groups a user is in: their own and those the group file names them in.
std::vector<gid_t> groupsOf(const UserEntry& user)
{
    int count = 32;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int had = count;
        if (::getgrouplist(user.name.c_str(), user.group, groups.data(), &count) >= 0) {
            groups.resize(static_cast<std::size_t>(count));
            return groups;
        }
        count = std::max(count, had * 2);
        groups.resize(static_cast<std::size_t>(count));
    }
    return {user.group};
}

// Who the makers of the links met in one walk are: each looked up once,
// and only for what is asked of them (a link whose maker's groups do not
// matter, and which is followed, takes no look-up at all).
class Makers {
public:
    // The maker's name, or their number where the password file has no
    // entry for them.
    const std::string& name(uid_t maker) { return known(maker).name; }
    // Can the groups the maker is in be told? Not for a maker the password
    // file has no entry for: the group of a link they made says nothing of
    // them (a folder that gives its own group gives it to every link made
    // there), and they may have run in any group.
    bool groupsTold(uid_t maker) { return known(maker).entry.has_value(); }
    // The groups a maker whose groups can be told is in: their own and
    // those the group file names them in.
    const std::vector<gid_t>& groups(uid_t maker)
    {
        Known& k = known(maker);
        if (!k.groups)
            k.groups = k.entry ? groupsOf(*k.entry) : std::vector<gid_t>();
        return *k.groups;
    }

private:
    struct Known {
        std::optional<UserEntry> entry;
        std::string name;
        std::optional<std::vector<gid_t>> groups;
    };
    Known& known(uid_t maker)
    {
        auto [k, added] = known_.try_emplace(maker);
        if (added) {
            k->second.entry = userEntry(maker);
            k->second.name = k->second.entry ? k->second.entry->name : std::to_string(maker);
        }
        return k->second;
    }
    std::map<uid_t, Known> known_;
};

// What is known of a file or folder met while a name is walked.
struct Met {
    struct stat st {};
    std::string path;  // as walked
    AccessList list;   // read only where a link is judged
};

// Could a link's maker read (or, for a folder, pass through) something?
enum class Reach { Could, CouldNot, CannotTell };

// Could `user` have the access `wanted` (ACL_READ, or ACL_EXECUTE to pass
// through a folder) to what `met` is? Root could. Anyone else is judged as
// the system judges them: its owner by the owner's permissions (the list's
// owner entry); anyone else by a named entry of theirs in its access list (under
// the mask); else as a member of its group or of a group the list names,
// where any of those entries grants it (under the mask); else by what
// others may. Without an access list its permissions are that list: its
// group's, else others' (the user's groups looked up only where the two
// differ). A user whose groups cannot be told is judged as they could be
// in any group, or in none: only what others may and every group's entry
// grants (under the mask) counts for them. Where its access list could not
// be read, it cannot be told.
Reach couldReach(uid_t user, Makers& makers, const Met& met, unsigned wanted)
{
    const auto reach = [wanted](unsigned granted) {
        return (granted & wanted) == wanted ? Reach::Could : Reach::CouldNot;
    };
    if (user == 0)
        return Reach::Could;
    if (user == met.st.st_uid)
        return reach((met.st.st_mode >> 6) & 7U);
    if (met.list.unreadable)
        return Reach::CannotTell;
    const auto member = [&](gid_t group) {
        const std::vector<gid_t>& groups = makers.groups(user);
        return std::find(groups.begin(), groups.end(), group) != groups.end();
    };
    const unsigned groupBits = (met.st.st_mode >> 3) & 7U;
    const unsigned otherBits = met.st.st_mode & 7U;
    if (met.list.entries.empty()) {
        if (reach(groupBits) == reach(otherBits))
            return reach(otherBits);
        if (!makers.groupsTold(user))
            return Reach::CouldNot;  // the group's permissions or the others' may count, and one refuses
        return reach(member(met.st.st_gid) ? groupBits : otherBits);
    }
    unsigned mask = 7U;
    for (const AclEntry& e : met.list.entries)
        if (e.tag == ACL_MASK)
            mask = e.perm;
    for (const AclEntry& e : met.list.entries)
        if (e.tag == ACL_USER && e.id == user)
            return reach(e.perm & mask);
    if (!makers.groupsTold(user)) {
        std::optional<unsigned> others;
        unsigned everyGroup = 7U;
        for (const AclEntry& e : met.list.entries) {
            if (e.tag == ACL_GROUP_OBJ || e.tag == ACL_GROUP)
                everyGroup &= e.perm & mask;
            else if (e.tag == ACL_OTHER)
                others = e.perm;
        }
        return others ? reach(*others & everyGroup) : Reach::CouldNot;
    }
    bool inGroup = false;
    for (const AclEntry& e : met.list.entries) {
        if ((e.tag == ACL_GROUP_OBJ && member(met.st.st_gid)) || (e.tag == ACL_GROUP && member(e.id))) {
            inGroup = true;
            if (reach(e.perm & mask) == Reach::Could)
                return Reach::Could;
        }
    }
    if (inGroup)
        return Reach::CouldNot;
    for (const AclEntry& e : met.list.entries)
        if (e.tag == ACL_OTHER)
            return reach(e.perm);
    return Reach::CouldNot;
}

// A symbolic link met while a name is walked: who made it, where it
// stands, and from which of the folders looked up in its maker is judged.
struct LinkMet {
    std::string path;
    uid_t maker = 0;
    struct stat folder {};
    std::size_t from = 0;
};

// Throws where a link on the way leads where its maker could not go: a
// link is followed only where its maker could pass through every folder
// looked up in from it on and read the file it finally leads to, so that
// following it shows the reader nothing its maker could not read. The
// reader's own links and root's are followed (the system checks the reader
// at the open), but, as the system does, no other user's link that stands
// in a folder everyone may write and only a file's owner may clean (a
// sticky /tmp) unless it is the folder owner's, even where the system's
// own rule (fs.protected_symlinks) is switched off.
void judgeLinks(const fs::path& file, const std::vector<LinkMet>& links, const std::vector<Met>& folders,
                const Met& reached)
{
    const uid_t reader = ::geteuid();
    Makers makers;
    for (const LinkMet& link : links) {
        if (link.maker == reader)
            continue;
        const bool atName = link.path == file.native();
        const auto refused = [&](const std::string& why) {
            const std::string& maker = makers.name(link.maker);
            const std::string theLink = atName ? "a symbolic link of the user " + maker + " stands at its name"
                                               : "it leads through the symbolic link " + link.path + " of the user " +
                                                     maker;
            return refusedBecause(file, theLink + why);
        };
        if ((link.folder.st_mode & S_ISVTX) != 0 && (link.folder.st_mode & S_IWOTH) != 0 &&
            link.folder.st_uid != link.maker)
            throw refused(", in a folder that everyone may write and only a file's owner may clean; such a link of "
                          "another user is not followed");
        if (link.maker == 0)
            continue;
        // What the maker could not reach, and why, where there is such.
        const Met* stop = nullptr;
        Reach why = couldReach(link.maker, makers, reached, ACL_READ);
        if (why != Reach::Could)
            stop = &reached;
        for (std::size_t i = link.from; !stop && i < folders.size(); ++i)
            if ((why = couldReach(link.maker, makers, folders[i], ACL_EXECUTE)) != Reach::Could)
                stop = &folders[i];
        const std::string leading = atName ? ", leading" : ",";
        if (why == Reach::CannotTell)
            throw refused(leading + (stop == &reached ? " to " : " through ") + stop->path +
                          ", whose access list could not be read");
        if (stop)
            throw refused(leading + " to a file that " + makers.name(link.maker) + " may not read");
    }
}

// The regular file at a name that holds no symbolic link at all, opened to
// read at once, as open(2) opens it but refusing any link on the way
// (openat2's RESOLVE_NO_SYMLINKS): such a name has nothing to judge, and
// needs no walk of its own. Nothing where the name holds a link, or
// anything else fails (no openat2 here, no regular file, a swap between
// the look and the open): the walk then follows it or tells why.
std::optional<UniqueFd> openedWithoutLinks(const std::string& name)
{
    open_how how{};
    how.resolve = RESOLVE_NO_SYMLINKS;
    const auto open = [&](std::uint64_t flags) {
        how.flags = flags;
        return UniqueFd(static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, name.c_str(), &how, sizeof how)));
    };
    struct stat seen {};
    const UniqueFd look = open(O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (!look || ::fstat(look.get(), &seen) != 0 || !S_ISREG(seen.st_mode))
        return std::nullopt;
    UniqueFd opened = open(O_RDONLY | O_NOFOLLOW | kAtOnce);
    struct stat st {};
    if (!opened || ::fstat(opened.get(), &st) != 0 || st.st_dev != seen.st_dev || st.st_ino != seen.st_ino)
        return std::nullopt;
    return opened;
}

}  // namespace

// The regular file a name leads to, opened to read at once, its links
// judged (judgeLinks). A name with no link on it is opened at once
// (openedWithoutLinks); any other is walked a step at a time by descriptors:
// each step opened from its folder's descriptor without following a link
// (O_PATH | O_NOFOLLOW), a link's maker and target read from the
// descriptor that holds it, so that what is judged is what is followed
// whatever is put at the names meanwhile. The file is opened as soon as
// its step is seen to be one, before the links are judged, so that the
// time judging takes (its makers looked up) is no time for the name to be
// swapped in. Nothing when the last step's name was swapped between its
// look and its open: the name is walked again.
std::optional<UniqueFd> followName(const fs::path& file)
{
    const std::string& name = file.native();
    if (name.empty())
        throw missing(file);
    if (std::optional<UniqueFd> opened = openedWithoutLinks(name))
        return opened;
    const bool fromRoot = name.front() == '/';
    UniqueFd folder;
    Met in;  // what `folder` holds
    const auto startAt = [&](const char* top) {
        folder = UniqueFd(::open(top, O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!folder || ::fstat(folder.get(), &in.st) != 0)
            throw walkFailed(file);
    };
    startAt(fromRoot ? "/" : ".");
    std::string walked = fromRoot ? "/" : "";
    std::deque<std::string> rest;
    putSteps(rest, name);
    std::vector<Met> folders;  // looked up in, in order
    std::vector<LinkMet> links;
    bool judged = false;  // another user's link was met: the access lists of what follows count
    std::string step;
    UniqueFd at;
    Met met;
    while (!rest.empty()) {
        step = std::move(rest.front());
        rest.pop_front();
        if (judged) {
            in.path = walked.empty() ? "." : walked;
            in.list = accessListOf(folder.get());
        }
        folders.push_back(in);
        // A step with more after it must be a folder: it is opened as one,
        // so that the system mounts what it mounts on use (an automount
        // point), and looked at again as it stands where it is no folder (a
        // link, or what is refused).
        const bool toFolder = !rest.empty();
        at = UniqueFd(
            ::openat(folder.get(), step.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC | (toFolder ? O_DIRECTORY : 0)));
        if (!at && toFolder && (errno == ENOTDIR || errno == ELOOP))
            at = UniqueFd(::openat(folder.get(), step.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!at) {
            if (errno == ENOENT || errno == ENOTDIR)
                throw missing(file);
            if (errno == EACCES)
                throw refusedBecause(file, "it leads through the folder " + (walked.empty() ? "." : walked) +
                                               ", which is " + userName(in.st.st_uid) +
                                               "'s, and this user may not pass through it");
            throw walkFailed(file);
        }
        if (::fstat(at.get(), &met.st) != 0)
            throw walkFailed(file);
        if (S_ISLNK(met.st.st_mode)) {
            if (links.size() == kMostLinks)
                throw fileSystemError(std::error_code(ELOOP, std::generic_category()), file);
            const std::string target = linkTarget(at.get(), file);
            if (target.empty())
                throw missing(file);
            links.push_back({joined(walked, step), met.st.st_uid, in.st, folders.size()});
            judged = judged || (met.st.st_uid != ::geteuid() && met.st.st_uid != 0);
            putSteps(rest, target);
            if (target.front() == '/') {
                startAt("/");
                walked = "/";
            }
            continue;
        }
        if (toFolder) {
            if (!S_ISDIR(met.st.st_mode))
                throw missing(file);  // as open(2)'s ENOTDIR
            folder = std::move(at);
            in.st = met.st;
            walked = joined(walked, step);
        }
    }
    // A folder ("/", "a/.", a link to "."), a FIFO or a device is refused,
    // and not even opened.
    if (!S_ISREG(met.st.st_mode))
        throw refusal(file, faultOf(met.st.st_mode));
    UniqueFd opened(::openat(folder.get(), step.c_str(), O_RDONLY | O_NOFOLLOW | kAtOnce));
    struct stat st {};
    if (!opened) {
        if (errno == ENOENT || errno == ELOOP || errno == ENXIO || errno == EISDIR)
            return std::nullopt;  // something else put at the name meanwhile
        if (errno == EACCES)
            throw refusedBecause(file, "it is " + userName(met.st.st_uid) + "'s, and this user may not read it");
        throw walkFailed(file);
    }
    if (::fstat(opened.get(), &st) != 0)
        throw walkFailed(file);
    if (st.st_dev != met.st.st_dev || st.st_ino != met.st.st_ino)
        return std::nullopt;
    if (judged) {
        met.path = joined(walked, step);
        met.list = accessListOf(opened.get());
    }
    judgeLinks(file, links, folders, met);
    return opened;
}

std::string userName(uid_t id)
{
    const std::optional<UserEntry> found = userEntry(id);
    return found ? found->name : std::to_string(id);
}

}  // namespace platform::fileio

#endif
