// What stands at the name of a file the program reads: in a data folder
// shared by a group, a member may put a FIFO, a socket, a folder or a
// symbolic link at any input file's name. Every reader (text, lines, bytes,
// a copy, a dBASE table, a workbook) takes only a regular file, refuses
// anything else at once naming the file and what stands there, and follows
// a link only when the reading user made it or its owner owns the file it
// leads to.

#include "common/no_hang.h"
#include "common/other_user.h"
#include "common/temp_folder.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/workbook.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

// A member of the folder's group puts a link at an input file's name: the
// reading user (root here) reads through it only a file that the link's
// owner owns, or through a link of its own.
TEST(InputFiles, ALinkIsFollowedOnlyWhenTheUserMadeItOrItsOwnerOwnsTheFile)
{
    SKIP_UNLESS_ROOT();
    constexpr uid_t kMember = testsupport::kOtherId;
    constexpr uid_t kThirdUser = 1;
    struct Case {
        const char* link;
        uid_t linkOwner;
        uid_t fileOwner;
        bool read;
    };
    // clang-format off
    const Case cases[] = {
        {"a member's link to the reading user's own file", kMember, 0,          false},
        {"a member's link to a third user's file",         kMember, kThirdUser, false},
        {"a member's link to the member's own file",       kMember, kMember,    true},
        {"the reading user's link to a member's file",     0,       kMember,    true},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(c.link) + ", read as " + reader.name);
            TempFolder folder;
            TempFolder elsewhere;
            const fs::path file = elsewhere / "private";
            testsupport::writeBytes(file, "private lines\r\n");
            ASSERT_EQ(::chown(file.c_str(), c.fileOwner, c.fileOwner), 0);
            ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
            const fs::path name = folder / "sales.xls";
            fs::create_symlink(file, name);
            ASSERT_EQ(::lchown(name.c_str(), c.linkOwner, c.linkOwner), 0);

            EXPECT_EQ(outcome(reader, name),
                      c.read ? "read"
                             : refused(name, "a symbolic link stands at its name whose owner does not own the file it "
                                             "leads to"));
            EXPECT_EQ(fs::exists(folder / "copied"), c.read && std::string(reader.name) == "copy");
        }
    }
}

}  // namespace
