// What stands at the name of a file the program reads: in a data folder
// shared by a group, a member may put a FIFO, a socket, a folder or a
// symbolic link at any input file's name. Every reader (text, lines, bytes,
// a copy, a dBASE table, a workbook) takes only a regular file, refuses
// anything else at once naming the file and what stands there, and follows
// a link only where it can leak nothing.

#include "common/file_access.h"
#include "common/no_hang.h"
#include "common/other_user.h"
#include "common/temp_folder.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/workbook.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;

struct Reader {
    const char* name;
    std::function<void(const fs::path&)> read;
};

const Reader readers[] = {
    {"text", [](const fs::path& f) { platform::readTextFile(f); }},
    {"lines",
     [](const fs::path& f) {
         platform::LineReader reader(f);
         std::string line;
         while (reader.next(line)) {}
     }},
    {"bytes", [](const fs::path& f) { platform::readFileBytes(f); }},
    {"copy", [](const fs::path& f) { platform::copyFile(f, f.parent_path() / "copied"); }},
    {"dBASE table", [](const fs::path& f) { platform::readDbf(f); }},
    {"workbook", [](const fs::path& f) { platform::readSheet(f, "Sheet1"); }},
};

// "read" when the file's bytes reached the reader, else the error's number
// and description. The files hold no table and no workbook: for those
// readers, being told so is being read.
std::string outcome(const Reader& reader, const fs::path& file)
{
    try {
        reader.read(file);
        return "read";
    } catch (const platform::Error& e) {
        if (e.number() == platform::err::WrongSpreadsheetVersion)
            return "read";
        return std::to_string(e.number()) + ": " + e.description();
    }
}

std::string refused(const fs::path& file, const std::string& what)
{
    return "75: Path/File access error (" + platform::pathToUtf8(file) + ": " + what + ")";
}

void makeSocket(const fs::path& name)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(name.native().size(), sizeof address.sun_path);
    name.native().copy(address.sun_path, name.native().size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

TEST(InputFiles, OnlyARegularFileIsRead_AnythingElseIsRefusedAtOnceNamingIt)
{
    struct Case {
        const char* stands;
        std::function<void(const fs::path& name, const fs::path& elsewhere)> put;
        std::function<std::string(const fs::path& name)> said;
    };
    const auto notRegular = [](const std::string& what) {
        return [what](const fs::path& name) { return refused(name, what + " stands at its name, not a regular file"); };
    };
    const auto read = [](const fs::path&) { return std::string("read"); };
    // clang-format off
    const Case cases[] = {
        {"a regular file", [](const fs::path& n, const fs::path&) { testsupport::writeBytes(n, "x"); }, read},
        {"a FIFO", [](const fs::path& n, const fs::path&) { ASSERT_EQ(::mkfifo(n.c_str(), 0666), 0); },
         notRegular("a FIFO")},
        {"a folder", [](const fs::path& n, const fs::path&) { fs::create_directory(n); }, notRegular("a folder")},
        {"a socket", [](const fs::path& n, const fs::path&) { makeSocket(n); }, notRegular("a socket")},
        {"the user's link to a regular file",
         [](const fs::path& n, const fs::path& e) { testsupport::writeBytes(e / "file", "x"); fs::create_symlink(e / "file", n); },
         read},
        {"the user's link to a FIFO",
         [](const fs::path& n, const fs::path& e) { ASSERT_EQ(::mkfifo((e / "fifo").c_str(), 0666), 0); fs::create_symlink(e / "fifo", n); },
         notRegular("a FIFO")},
        {"the user's link to a device",
         [](const fs::path& n, const fs::path&) { fs::create_symlink("/dev/null", n); }, notRegular("a device")},
        {"the user's link to nothing",
         [](const fs::path& n, const fs::path& e) { fs::create_symlink(e / "missing", n); },
         [](const fs::path&) { return std::string("53: File not found"); }},
        {"nothing", [](const fs::path&, const fs::path&) {}, [](const fs::path&) { return std::string("53: File not found"); }},
    };
    // clang-format on
    const testsupport::NoHang noHang;
    for (const Case& c : cases) {
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(c.stands) + ", read as " + reader.name);
            TempFolder folder;
            TempFolder elsewhere;
            const fs::path name = folder / "sales.xls";
            c.put(name, elsewhere.path());
            EXPECT_EQ(outcome(reader, name), c.said(name));
        }
    }
    for (const Reader& reader : readers) {
        TempFolder folder;
        EXPECT_EQ(outcome(reader, folder / "none" / "sales.xls"), "76: Path not found") << reader.name;
    }
}

// The users of a shared folder in the tests of links below: the clerk who
// reads (nobody, here in the group of the member's files too), a member of
// the folder's group (daemon, whose own group is 1) and the folder's owner
// (bin). The clerk is another user than root, so that root's links are not
// the reader's own. A user the password file has no entry for is known by
// their number alone.
constexpr uid_t kClerk = testsupport::kOtherId;
constexpr uid_t kMember = 1;
constexpr gid_t kMembersGroup = 1;
constexpr uid_t kFolderOwner = 2;
constexpr uid_t kNoEntry = 4343;
const std::vector<unsigned> kClerksGroups = {testsupport::kOtherId, testsupport::kSharedGroup, kMembersGroup};

const char* userName(uid_t id)
{
    switch (id) {
    case kMember: return "daemon";
    case kFolderOwner: return "bin";
    case kNoEntry: return "4343";
    default: return "root";
    }
}

void give(const fs::path& file, uid_t owner, gid_t group, mode_t mode)
{
    if (::lchown(file.c_str(), owner, group) != 0 || ::chmod(file.c_str(), mode) != 0)
        throw std::runtime_error(file.string() + ": owner or permissions not set");
}

// A symbolic link at `at` to `to`, made by `maker`.
void link(const fs::path& at, const fs::path& to, uid_t maker)
{
    fs::create_symlink(to, at);
    ::lchown(at.c_str(), maker, maker);  // passed over on a share that shows one owner
}

// setfacl with `arguments` ("-m u:1:---") on a file or folder; false where
// it fails.
bool setAccessList(const fs::path& file, const std::string& arguments)
{
    return testsupport::runCommand("setfacl " + arguments + " '" + file.string() + "'") == 0;
}

// The files links lead to, each holding its own name as its text, with the
// rights that make each maker able to read it or not.
struct Files {
    TempFolder top;
    fs::path clerks = top / "clerk";                // 0711, the clerk's
    fs::path privateFile = clerks / "private";      // 0600, the clerk's
    fs::path shutFile = clerks / "shut" / "shown";  // 0644, in a folder only the clerk may pass
    fs::path publicFolder = top / "public";         // 0755, the folder owner's
    fs::path publicFile = publicFolder / "public";  // 0644
    fs::path groupFile = publicFolder / "group";    // 0640, the member's group may read it
    fs::path listedFile = publicFolder / "listed";  // 0644, but an access list keeps it from the member
    fs::path numberedFile = publicFolder /
                            "numbered";             // 0640, its access list lets kNoEntry and the member's group read
    fs::path membersFile = top / "member" / "own";  // 0640, the member's own
    fs::path ownersFile = top / "owner" / "own";    // 0644, the folder owner's own
    std::string accessLists;                        // why no access list can be set here; empty when it can

    Files()
    {
        const auto folder = [](const fs::path& f, uid_t owner, mode_t mode) {
            fs::create_directories(f);
            give(f, owner, owner, mode);
        };
        const auto file = [](const fs::path& f, uid_t owner, gid_t group, mode_t mode) {
            testsupport::writeBytes(f, f.filename().string());
            give(f, owner, group, mode);
        };
        give(top.path(), 0, 0, 0755);
        folder(clerks, kClerk, 0711);
        file(privateFile, kClerk, kClerk, 0600);
        folder(shutFile.parent_path(), kClerk, 0700);
        file(shutFile, kClerk, kClerk, 0644);
        folder(publicFolder, kFolderOwner, 0755);
        file(publicFile, kFolderOwner, kFolderOwner, 0644);
        file(groupFile, kFolderOwner, kMembersGroup, 0640);
        file(listedFile, kFolderOwner, kFolderOwner, 0644);
        file(numberedFile, kFolderOwner, kFolderOwner, 0640);
        folder(membersFile.parent_path(), kMember, 0755);
        file(membersFile, kMember, kMembersGroup, 0640);
        folder(ownersFile.parent_path(), kFolderOwner, 0755);
        file(ownersFile, kFolderOwner, kFolderOwner, 0644);
        if (!setAccessList(listedFile, "-m u:" + std::to_string(kMember) + ":---") ||
            !setAccessList(numberedFile,
                           "-m u:" + std::to_string(kNoEntry) + ":r,g:" + std::to_string(kMembersGroup) + ":r"))
            accessLists = "setfacl cannot set an access list here (scripts/install-deps installs the package acl)";
    }
};

// What reading `name` gives: the text read, or the error's number and
// description.
std::string readOnce(const fs::path& name)
{
    try {
        return platform::readTextFile(name);
    } catch (const platform::Error& e) {
        return std::to_string(e.number()) + ": " + e.description();
    }
}

// What the clerk gets reading `name` (readOnce).
std::string clerkReads(const fs::path& name)
{
    testsupport::OtherUser clerk([&](testsupport::OtherUser& self) { self.send(readOnce(name)); }, kClerk,
                                 kClerksGroups);
    return clerk.receive();
}

// The refusal of a link of `maker` that leads where `maker` may not read:
// at the name read, or at `link` on the way to it.
std::string refusedLink(const fs::path& name, const fs::path& link, uid_t maker)
{
    const std::string who = userName(maker);
    if (link == name)
        return refused(name, "a symbolic link of the user " + who + " stands at its name, leading to a file that " +
                                 who + " may not read");
    return refused(name, "it leads through the symbolic link " + link.string() + " of the user " + who +
                             ", to a file that " + who + " may not read");
}

// A link case: what it puts in the shared folder `shop`, and what the
// clerk reads at the name it gives.
struct LinkCase {
    const char* what;
    std::function<fs::path(const Files& f, const fs::path& shop)> put;  // the name the clerk reads
    std::function<std::string(const Files& f, const fs::path& shop)> said;
    bool needsAccessLists = false;
};

std::function<std::string(const Files&, const fs::path&)> reads(const char* text)
{
    return [text](const Files&, const fs::path&) { return std::string(text); };
}

// A link to `to` at the name read, made by `maker`.
std::function<fs::path(const Files&, const fs::path&)> linkTo(fs::path Files::*to, uid_t maker)
{
    return [to, maker](const Files& f, const fs::path& shop) {
        link(shop / "sales.xls", f.*to, maker);
        return shop / "sales.xls";
    };
}

std::function<std::string(const Files&, const fs::path&)> refusedAtName(uid_t maker)
{
    return [maker](const Files&, const fs::path& shop) {
        return refusedLink(shop / "sales.xls", shop / "sales.xls", maker);
    };
}

void runLinkCases(const std::vector<LinkCase>& cases, const Files& files, const fs::path& shop)
{
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsAccessLists && !files.accessLists.empty()) {
            ADD_FAILURE() << files.accessLists;
            continue;
        }
        for (const fs::directory_entry& e : fs::directory_iterator(shop))
            fs::remove_all(e.path());
        const fs::path name = c.put(files, shop);
        EXPECT_EQ(clerkReads(name), c.said(files, shop));
    }
}

// A link at the name of a file the clerk reads, or at a folder on the way
// to it, is followed only where its maker could read the file it finally
// leads to: the clerk's own links, root's, and another user's where that
// user could pass through the folders and read the file. A member of the
// shared folder's group cannot have the clerk read what the member may not.
TEST(InputFiles, ALinkIsFollowedOnlyWhereItsMakerCouldReadWhatItLeadsTo)
{
    SKIP_UNLESS_ROOT();
    // clang-format off
    const std::vector<LinkCase> cases = {
        {"the clerk's own link to the clerk's private file", linkTo(&Files::privateFile, kClerk), reads("private")},
        {"root's link to the clerk's private file", linkTo(&Files::privateFile, 0), reads("private")},
        {"the folder owner's link to its own file", linkTo(&Files::ownersFile, kFolderOwner), reads("own")},
        {"the folder owner's link to the clerk's private file", linkTo(&Files::privateFile, kFolderOwner),
         refusedAtName(kFolderOwner)},
        {"a member's link to a file everyone may read", linkTo(&Files::publicFile, kMember), reads("public")},
        {"a member's link to a file its group may read", linkTo(&Files::groupFile, kMember), reads("group")},
        {"a member's link to its own file", linkTo(&Files::membersFile, kMember), reads("own")},
        {"a link of a user with no password entry to a file everyone may read", linkTo(&Files::publicFile, kNoEntry),
         reads("public")},
        {"a link of a user with no password entry, with the member's group, to a file only that group may read",
         [](const Files& f, const fs::path& shop) {
             link(shop / "sales.xls", f.groupFile, kNoEntry);
             ::lchown((shop / "sales.xls").c_str(), kNoEntry, kMembersGroup);
             return shop / "sales.xls";
         },
         refusedAtName(kNoEntry)},
        {"the clerk's own link to a folder, then .. to a file beside that folder",
         [](const Files& f, const fs::path& shop) {
             link(shop / "in", f.membersFile.parent_path(), kClerk);
             return shop / "in" / ".." / "public" / "public";
         },
         reads("public")},
        {"a member's link to a folder, then .. to a file everyone may read beside that folder",
         [](const Files& f, const fs::path& shop) {
             link(shop / "in", f.membersFile.parent_path(), kMember);
             return shop / "in" / ".." / "public" / "public";
         },
         reads("public")},
        {"a member's link to the clerk's private file", linkTo(&Files::privateFile, kMember), refusedAtName(kMember)},
        {"a member's link to its own file that its owner's permissions keep from it, though everyone else may read it",
         [](const Files& f, const fs::path& shop) {
             const fs::path hidden = f.membersFile.parent_path() / "hidden";
             testsupport::writeBytes(hidden, "hidden");
             give(hidden, kMember, kMembersGroup, 0044);
             link(shop / "sales.xls", hidden, kMember);
             return shop / "sales.xls";
         },
         refusedAtName(kMember)},
        {"a member's link to the clerk's file in a folder only the clerk may pass", linkTo(&Files::shutFile, kMember),
         refusedAtName(kMember)},
        {"a member's link to a file an access list keeps from the member", linkTo(&Files::listedFile, kMember),
         refusedAtName(kMember), true},
        {"a link of a user with no password entry to the member's own file", linkTo(&Files::membersFile, kNoEntry),
         refusedAtName(kNoEntry)},
        {"a member's link to a folder, then .. to the clerk's private file",
         [](const Files& f, const fs::path& shop) {
             link(shop / "in", f.publicFolder, kMember);
             return shop / "in" / ".." / "clerk" / "private";
         },
         [](const Files&, const fs::path& shop) {
             return refusedLink(shop / "in" / ".." / "clerk" / "private", shop / "in", kMember);
         }},
        {"the clerk's own link to a folder, then .. to a member's link beside that folder to the clerk's private file",
         [](const Files& f, const fs::path& shop) {
             link(shop / "in", f.membersFile.parent_path(), kClerk);
             link(f.top / "hop", f.privateFile, kMember);
             return shop / "in" / ".." / "hop";
         },
         [](const Files& f, const fs::path& shop) {
             return refusedLink(shop / "in" / ".." / "hop", f.top / "hop", kMember);
         }},
        {"a colleague's file at the name that the clerk may not read",
         [](const Files&, const fs::path& shop) {
             testsupport::writeBytes(shop / "sales.xls", "x");
             give(shop / "sales.xls", kFolderOwner, kFolderOwner, 0600);
             return shop / "sales.xls";
         },
         [](const Files&, const fs::path& shop) {
             return refused(shop / "sales.xls", "it is bin's, and this user may not read it");
         }},
        {"the clerk's own link to a colleague's file that the clerk may not read",
         [](const Files&, const fs::path& shop) {
             testsupport::writeBytes(shop / "theirs", "x");
             give(shop / "theirs", kFolderOwner, kFolderOwner, 0600);
             link(shop / "sales.xls", shop / "theirs", kClerk);
             return shop / "sales.xls";
         },
         [](const Files&, const fs::path& shop) {
             return refused(shop / "sales.xls", "it is bin's, and this user may not read it");
         }},
        {"a file in a colleague's folder that the clerk may not pass",
         [](const Files&, const fs::path& shop) {
             fs::create_directory(shop / "closed");
             testsupport::writeBytes(shop / "closed" / "sales.xls", "x");
             give(shop / "closed", kFolderOwner, kFolderOwner, 0700);
             return shop / "closed" / "sales.xls";
         },
         [](const Files&, const fs::path& shop) {
             return refused(shop / "closed" / "sales.xls", "it leads through the folder " + (shop / "closed").string() +
                                                               ", which is bin's, and this user may not pass through it");
         }},
        {"a regular file named with a trailing slash",
         [](const Files&, const fs::path& shop) {
             testsupport::writeBytes(shop / "sales.xls", "x");
             return shop / "sales.xls" / "";
         },
         reads("76: Path not found")},
        {"a regular file named with /. after it",
         [](const Files&, const fs::path& shop) {
             testsupport::writeBytes(shop / "sales.xls", "x");
             return shop / "sales.xls" / ".";
         },
         reads("76: Path not found")},
        {"the clerk's own link to a file, named with a trailing slash",
         [](const Files& f, const fs::path& shop) {
             link(shop / "sales.xls", f.privateFile, kClerk);
             return shop / "sales.xls" / "";
         },
         reads("76: Path not found")},
        {"a member's relative link to the clerk's private file",
         [](const Files&, const fs::path& shop) {
             link(shop / "sales.xls", "../clerk/private", kMember);
             return shop / "sales.xls";
         },
         refusedAtName(kMember)},
        {"root's link to a member's link to the clerk's private file",
         [](const Files& f, const fs::path& shop) {
             link(shop / "hop", f.privateFile, kMember);
             link(shop / "sales.xls", shop / "hop", 0);
             return shop / "sales.xls";
         },
         [](const Files&, const fs::path& shop) { return refusedLink(shop / "sales.xls", shop / "hop", kMember); }},
        {"root's link to a member's link to the member's own file",
         [](const Files& f, const fs::path& shop) {
             link(shop / "hop", f.membersFile, kMember);
             link(shop / "sales.xls", shop / "hop", 0);
             return shop / "sales.xls";
         },
         reads("own")},
        {"a member's link to the clerk's folder, on the way to the name",
         [](const Files& f, const fs::path& shop) {
             link(shop / "in", f.clerks, kMember);
             return shop / "in" / "private";
         },
         [](const Files&, const fs::path& shop) { return refusedLink(shop / "in" / "private", shop / "in", kMember); }},
        {"a member's link to a folder everyone may pass, on the way to the name",
         [](const Files& f, const fs::path& shop) {
             link(shop / "in", f.publicFolder, kMember);
             return shop / "in" / "public";
         },
         reads("public")},
        {"the shared folder reached through the clerk's own link, a member's link in it to a file everyone may read",
         [](const Files& f, const fs::path& shop) {
             link(f.clerks / "data", shop, kClerk);
             link(shop / "sales.xls", f.publicFile, kMember);
             return f.clerks / "data" / "sales.xls";
         },
         reads("public")},
        {"the shared folder reached through the clerk's own link, a member's link in it to the clerk's private file",
         [](const Files& f, const fs::path& shop) {
             fs::remove(f.clerks / "data");
             link(f.clerks / "data", shop, kClerk);
             link(shop / "sales.xls", f.privateFile, kMember);
             return f.clerks / "data" / "sales.xls";
         },
         [](const Files& f, const fs::path& shop) {
             return refusedLink(f.clerks / "data" / "sales.xls", shop / "sales.xls", kMember);
         }},
    };
    // clang-format on
    struct Kind {
        const char* what;
        mode_t mode;
    };
    const Kind kinds[] = {
        {"a group folder", 0770},
        {"a setgid group folder", 02770},
        {"a sticky group folder", 01770},
        {"a sticky, setgid group folder", 03770},
    };
    const testsupport::NoHang noHang;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        Files files;
        const fs::path shop = files.top / "shop";
        fs::create_directory(shop);
        give(shop, kFolderOwner, testsupport::kSharedGroup, kind.mode);
        runLinkCases(cases, files, shop);
    }
}

// A file made in `shop` under its name, holding that name as its text, the
// user `owner`'s (and their own group's), and setfacl with `list` on it
// where one is given.
fs::path madeIn(const fs::path& shop, const std::string& name, uid_t owner, const std::string& list = {})
{
    const fs::path file = shop / name;
    testsupport::writeBytes(file, name);
    if (::lchown(file.c_str(), owner, owner) != 0 || (!list.empty() && !setAccessList(file, list)))
        throw std::runtime_error(file.string() + ": owner or access list not set");
    return file;
}

// A data folder shared through an access list as the README says (a folder
// 770 of the folder owner's, testsupport::shareThroughAccessList): a link there is judged by the access lists on its way as
// the system judges them, in their order: the owner, a named user's entry,
// the owning group and named groups (any of the maker's that grants, under
// the mask), else others. A member may link to what the group may read; a
// list that keeps the link's maker out (a named entry, the mask) refuses.
TEST(InputFiles, InAFolderSharedThroughAnAccessListALinkIsJudgedByTheListsAsTheSystemJudgesThem)
{
    SKIP_UNLESS_ROOT();
    Files files;
    ASSERT_EQ(files.accessLists, "");
    const fs::path shared = files.top / "shop";
    fs::create_directory(shared);
    give(shared, kFolderOwner, kFolderOwner, 0770);
    ASSERT_TRUE(testsupport::shareThroughAccessList(shared, kMembersGroup));
    // clang-format off
    const std::vector<LinkCase> cases = {
        {"a member's relative link to its own file",
         [](const Files&, const fs::path& shop) {
             madeIn(shop, "own.csv", kMember);
             link(shop / "own-link.csv", "own.csv", kMember);
             return shop / "own-link.csv";
         },
         reads("own.csv")},
        {"a member's link to another member's file that the group may read",
         [](const Files&, const fs::path& shop) {
             link(shop / "sales.xls", madeIn(shop, "theirs.csv", kFolderOwner), kMember);
             return shop / "sales.xls";
         },
         reads("theirs.csv")},
        {"a link of a user with no password entry to a file whose list names that user's number",
         linkTo(&Files::numberedFile, kNoEntry), reads("numbered")},
        {"a member's link to a file whose list keeps the member out by name",
         [](const Files&, const fs::path& shop) {
             link(shop / "sales.xls", madeIn(shop, "kept.csv", kFolderOwner, "-m u:" + std::to_string(kMember) + ":---"),
                  kMember);
             return shop / "sales.xls";
         },
         refusedAtName(kMember)},
        {"a member's link to a file whose mask keeps the member's entry out",
         [](const Files&, const fs::path& shop) {
             link(shop / "sales.xls",
                  madeIn(shop, "masked.csv", kFolderOwner,
                         "--set u::rw,u:" + std::to_string(kMember) + ":r,g::-,m::-,o::r"),
                  kMember);
             return shop / "sales.xls";
         },
         refusedAtName(kMember)},
    };
    // clang-format on
    const testsupport::NoHang noHang;
    runLinkCases(cases, files, shared);
}

// A symbolic link at `at` to `to`, made by the process of `maker` (in the
// groups `groups` besides their own): "made", or what stopped it.
std::string linkMadeBy(const fs::path& at, const fs::path& to, uid_t maker, const std::vector<unsigned>& groups = {})
{
    testsupport::OtherUser made(
        [&](testsupport::OtherUser& me) {
            fs::create_symlink(to, at);
            me.send("made");
        },
        maker, groups);
    return made.receive();
}

// A link made by its maker's own process in a folder that gives new files
// its group (setgid): the link takes the folder's group, whoever made it,
// so that group says nothing of its maker. A member of the group is judged
// as before by the groups the group file gives them; a maker the password
// file has no entry for is judged by their number alone (the owner's bits,
// a named entry, else what everyone may), so their link to a file only the
// group may read is refused, as the system refuses them the file.
TEST(InputFiles, InASetgidFolderALinkIsJudgedByItsMakerNotByTheGroupTheFolderGaveIt)
{
    SKIP_UNLESS_ROOT();
    Files files;
    ASSERT_EQ(files.accessLists, "");
    struct Folder {
        const char* what;
        mode_t mode;
        std::string list;  // setfacl's arguments, where it has one
    };
    const Folder folders[] = {
        {"a setgid folder everyone may write", 02777, {}},
        {"a setgid group folder whose access list names the maker",
         02770, "-m u:" + std::to_string(kNoEntry) + ":rwx"},
    };
    struct Maker {
        uid_t id;
        std::string said;  // what the clerk reads through the maker's link to the group's file
    };
    const testsupport::NoHang noHang;
    for (const Folder& folder : folders) {
        SCOPED_TRACE(folder.what);
        const fs::path shop = files.top / "shop";
        fs::remove_all(shop);
        fs::create_directory(shop);
        give(shop, 0, kMembersGroup, folder.mode);
        ASSERT_TRUE(folder.list.empty() || setAccessList(shop, folder.list));
        const fs::path name = shop / "sales.xls";
        const Maker makers[] = {{kMember, "group"}, {kNoEntry, refusedLink(name, name, kNoEntry)}};
        for (const Maker& maker : makers) {
            SCOPED_TRACE(userName(maker.id));
            fs::remove(name);
            ASSERT_EQ(linkMadeBy(name, files.groupFile, maker.id), "made");
            struct stat link {};
            ASSERT_EQ(::lstat(name.c_str(), &link), 0);
            ASSERT_EQ(link.st_gid, kMembersGroup) << "the folder's group";
            EXPECT_EQ(clerkReads(name), maker.said);
        }
    }
}

// A maker the password file has no entry for may have run in any group, as
// their link says nothing of it: a file that shuts a group out, by its
// group's permissions (0604) or by a group entry of its access list over
// what everyone may read, is refused them by the system in that group.
// Their link is followed only where everyone may read the file and every
// group's permissions grant it too; a member's link is judged by the groups
// the group file gives them, as before. The makers make their links in a
// setgid folder that everyone may write, running in the group that the
// files shut out (the member in their own), which the clerk who reads is
// not in.
TEST(InputFiles, ALinkOfAMakerWithNoPasswordEntryIsJudgedAsTheyCouldBeInAnyGroup)
{
    SKIP_UNLESS_ROOT();
    Files files;
    ASSERT_EQ(files.accessLists, "");
    constexpr gid_t kShutOut = 2;
    const auto madeInPublic = [&](const char* name, gid_t group, mode_t mode, const std::string& list = {}) {
        const fs::path file = files.publicFolder / name;
        testsupport::writeBytes(file, name);
        give(file, 0, group, mode);
        if (!list.empty() && !setAccessList(file, list))
            throw std::runtime_error(file.string() + ": access list not set");
        return file;
    };
    const fs::path groupShut = madeInPublic("group shut", kShutOut, 0604);
    const fs::path listShut = madeInPublic("list shut", 0, 0644, "-m g:" + std::to_string(kShutOut) + ":---");
    const fs::path listOpen = madeInPublic("list open", 0, 0644, "-m g:" + std::to_string(kShutOut) + ":r");
    const fs::path shop = files.top / "shop";
    fs::create_directory(shop);
    give(shop, 0, kShutOut, 02777);
    const fs::path name = shop / "sales.xls";
    const std::string refused = refusedLink(name, name, kNoEntry);
    struct Case {
        const char* what;
        uid_t maker;
        fs::path to;
        std::string said;
    };
    // clang-format off
    const Case cases[] = {
        {"no entry, a file everyone may read",                       kNoEntry, files.publicFile, "public"},
        {"no entry, a file whose list grants every group and all",  kNoEntry, listOpen,          "list open"},
        {"a member, a file only the member's group may read",       kMember,  files.groupFile,  "group"},
        {"a member outside the group a file shuts out",             kMember,  groupShut,        "group shut"},
        {"no entry, a file whose group's permissions shut it out",  kNoEntry, groupShut,        refused},
        {"no entry, a file whose list shuts a group out",           kNoEntry, listShut,         refused},
    };
    // clang-format on
    const testsupport::NoHang noHang;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(name);
        const std::vector<unsigned> ranIn = c.maker == kNoEntry ? std::vector<unsigned>{kShutOut}
                                                                : std::vector<unsigned>{};
        ASSERT_EQ(linkMadeBy(name, c.to, c.maker, ranIn), "made");
        EXPECT_EQ(clerkReads(name), c.said);
    }
}

// On a share that shows every file with one owner (the folder's), every
// link there shows that owner as its maker: one that leads out of the share
// to a file that owner may not read is refused, whoever made it.
TEST(InputFiles, ALinkOnAShareOfOneOwnerIsJudgedAsThatOwners)
{
    SKIP_UNLESS_FIXED_OWNER_MOUNT();
    Files files;
    testsupport::FixedOwnerMount share(kFolderOwner, testsupport::kSharedGroup);
    // clang-format off
    const std::vector<LinkCase> cases = {
        {"a member's link to the clerk's private file", linkTo(&Files::privateFile, kMember),
         refusedAtName(kFolderOwner)},
        {"a member's link to a file everyone may read", linkTo(&Files::publicFile, kMember), reads("public")},
        {"a member's link to the owner's file", linkTo(&Files::ownersFile, kMember), reads("own")},
        {"a member's link to a file in the share",
         [](const Files&, const fs::path& shop) {
             testsupport::writeBytes(shop / "in share", "in share");
             link(shop / "sales.xls", shop / "in share", kMember);
             return shop / "sales.xls";
         },
         reads("in share")},
    };
    // clang-format on
    runLinkCases(cases, files, share.path());
}

// The shared folder beside the files, setgid for its group.
fs::path setgidShop(const Files& files)
{
    const fs::path shop = files.top / "shop";
    fs::create_directory(shop);
    give(shop, kFolderOwner, testsupport::kSharedGroup, 02770);
    return shop;
}

// `name` read `times` times: each outcome once, with how often
// ("public x3998\n...").
std::string readsTallied(const fs::path& name, int times)
{
    std::map<std::string, int> seen;
    for (int i = 0; i < times; ++i)
        ++seen[readOnce(name)];
    std::string said;
    for (const auto& [what, count] : seen)
        said += what + " x" + std::to_string(count) + "\n";
    return said;
}

// The user `user` (the clerk unless told) doing `work` in a mount
// namespace of its own, which root's process makes first and `mount` fills
// (what it mounts goes with it): what the user sends comes to the test,
// "skipped: " and the reason where the namespace or its mounts cannot be
// made here.
testsupport::OtherUser inMountsOfItsOwn(const std::function<std::string()>& mount,
                                        const std::function<void(testsupport::OtherUser&)>& work, uid_t user = kClerk)
{
    return testsupport::OtherUser(
        [=](testsupport::OtherUser& root) {
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
                root.send("skipped: no mount namespace of the test's own can be made here");
                return;
            }
            if (const std::string why = mount(); !why.empty()) {
                root.send("skipped: " + why);
                return;
            }
            testsupport::OtherUser reader(work, user, user == kClerk ? kClerksGroups : std::vector<unsigned>());
            for (std::string said; (said = reader.receive()) != "(ended)";)
                root.send(said);
        },
        ::geteuid());
}

// While the folder owner's link to a file everyone may read and a member's
// link to the clerk's private file take turns at a name, the clerk reads
// the one or is refused the other, never reads the private file.
TEST(InputFiles, ALinkSwappedAtTheNameWhileItIsReadNeverShowsWhatItsMakerMayNotRead)
{
    SKIP_UNLESS_ROOT();
    Files files;
    const fs::path shop = setgidShop(files);
    const fs::path name = shop / "sales.xls";
    link(name, files.publicFile, kFolderOwner);
    testsupport::OtherUser clerk(
        [&](testsupport::OtherUser& self) {
            self.receive();  // started
            self.send(readsTallied(name, 4000));
        },
        kClerk, kClerksGroups);
    // A second process of root's puts the two links at the name in turn
    // until told to stop.
    const fs::path stop = files.top / "stop";
    testsupport::OtherUser swapper(
        [&](testsupport::OtherUser&) {
            const fs::path next = shop / "next";
            for (bool turn = false; !fs::exists(stop); turn = !turn) {
                fs::remove(next);
                link(next, turn ? files.publicFile : files.privateFile, turn ? kFolderOwner : kMember);
                fs::rename(next, name);
            }
        },
        ::geteuid());
    clerk.send("start");
    const std::string said = clerk.receive();
    testsupport::writeBytes(stop, "");
    EXPECT_EQ(said.find("private x"), std::string::npos) << said;
    EXPECT_NE(said.find("public x"), std::string::npos) << said;
}

// A member's file that its owner renames a new copy over again and again,
// read by the clerk through the member's link where the group file is
// large (a site of many groups): who the link's maker is and what they may
// read is judged after the file is open, so no renaming meanwhile makes
// the read fail as "replaced".
TEST(InputFiles, AFileItsOwnerRenamesOverOftenIsReadThroughAColleaguesLink)
{
    SKIP_UNLESS_ROOT();
    Files files;
    const fs::path name = setgidShop(files) / "sales.xls";
    link(name, files.membersFile, kMember);
    const fs::path stop = files.top / "stop";
    testsupport::OtherUser member(
        [&](testsupport::OtherUser&) {
            const fs::path next = files.membersFile.parent_path() / "next";
            while (!fs::exists(stop)) {
                testsupport::writeBytes(next, "own");
                fs::rename(next, files.membersFile);
            }
        },
        kMember);
    const fs::path groups = files.top / "group";
    {
        std::string lines = platform::readTextFile("/etc/group");
        for (int i = 0; i < 20000; ++i)
            lines += "site" + std::to_string(i) + ":x:" + std::to_string(100000 + i) + ":clerk" + std::to_string(i) +
                     "\n";
        testsupport::writeBytes(groups, lines);
        give(groups, 0, 0, 0644);
    }
    testsupport::OtherUser clerk = inMountsOfItsOwn(
        [&] {
            return ::mount(groups.c_str(), "/etc/group", nullptr, MS_BIND, nullptr) == 0
                       ? std::string()
                       : "no group file of the test's own can be mounted here";
        },
        [&](testsupport::OtherUser& self) { self.send(readsTallied(name, 500)); });
    const std::string said = clerk.receive();
    testsupport::writeBytes(stop, "");
    if (said.starts_with("skipped: "))
        GTEST_SKIP() << said;
    EXPECT_EQ(said, "own x500\n");
}

// Where the access list of a folder or file on a link's way cannot be read
// (here, with no /proc to read it through), whether the link's maker may
// read what it leads to cannot be told: the link is refused, saying so.
TEST(InputFiles, ALinkWhoseWayHasAnAccessListThatCannotBeReadIsRefusedSayingSo)
{
    SKIP_UNLESS_ROOT();
    Files files;
    const fs::path name = setgidShop(files) / "sales.xls";
    link(name, files.publicFile, kMember);
    testsupport::OtherUser clerk = inMountsOfItsOwn(
        [] {
            return ::mount("none", "/proc", "tmpfs", 0, nullptr) == 0 ? std::string()
                                                                      : "no folder can be mounted over /proc here";
        },
        [&](testsupport::OtherUser& self) { self.send(readOnce(name)); });
    const std::string said = clerk.receive();
    if (said.starts_with("skipped: "))
        GTEST_SKIP() << said;
    EXPECT_EQ(said, refused(name, "a symbolic link of the user daemon stands at its name, leading to " +
                                      files.publicFile.string() + ", whose access list could not be read"));
}

// A file beyond a folder that the system mounts on first use (debugfs's
// `tracing`, in a mount namespace of the test's own) is read as open(2)
// reads it, the folder mounted as the name passes it: with no link on the
// way, and through the reader's own link.
TEST(InputFiles, AFileBeyondAFolderMountedOnUseIsReadAsOpenReadsIt)
{
    SKIP_UNLESS_ROOT();
    TempFolder folder;
    const fs::path debug = folder / "debug";
    fs::create_directory(debug);
    fs::create_symlink(debug, folder / "link");
    for (const fs::path& name : {debug / "tracing" / "README", folder / "link" / "tracing" / "README"}) {
        SCOPED_TRACE(name);
        testsupport::OtherUser reader = inMountsOfItsOwn(
            [&] {
                if (::mount("none", debug.c_str(), "debugfs", 0, nullptr) != 0)
                    return std::string("no debugfs can be mounted here");
                struct stat tracing {};  // looked at without mounting it
                return ::fstatat(AT_FDCWD, (debug / "tracing").c_str(), &tracing,
                                 AT_NO_AUTOMOUNT | AT_SYMLINK_NOFOLLOW) == 0
                           ? std::string()
                           : "this kernel has no tracing folder in debugfs";
            },
            [&](testsupport::OtherUser& self) {
                const std::string read = readOnce(name);  // the first use, which mounts it
                std::ifstream opened(name);
                const std::string asOpenReadsIt((std::istreambuf_iterator<char>(opened)),
                                                std::istreambuf_iterator<char>());
                self.send(!read.empty() && read == asOpenReadsIt ? "read as open(2) reads it" : read);
            },
            ::geteuid());
        const std::string said = reader.receive();
        if (said.starts_with("skipped: "))
            GTEST_SKIP() << said;
        EXPECT_EQ(said, "read as open(2) reads it");
    }
}

}  // namespace
