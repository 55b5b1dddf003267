// What stands at the name of a file the program reads: in a data folder
// shared by a group, a member may put a FIFO, a socket, a folder or a
// symbolic link at any input file's name. Every reader (text, lines, bytes,
// a copy, a dBASE table, a workbook) takes only a regular file, refuses
// anything else at once naming the file and what stands there, and follows
// a link only where it can leak nothing.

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

// A link at an input file's name is followed where it can show the clerk
// nothing that its maker could not read: a link the clerk, root or the
// owner of the folder it stands in made, or one to a file its maker owns or
// everyone may read. A member of the folder's group cannot have the clerk
// read a file the member may not read. The clerk here is another user than
// root, so that root's links are not the reader's own.
TEST(InputFiles, ALinkIsFollowedWhereItCanLeakNothing)
{
    SKIP_UNLESS_ROOT();
    constexpr uid_t kClerk = testsupport::kOtherId;
    constexpr uid_t kMember = 1;
    constexpr uid_t kExporter = 2;
    struct Case {
        const char* link;
        uid_t linkOwner;
        uid_t folderOwner;  // of the folder the link stands in
        uid_t fileOwner;    // of the file and of the folder holding it
        mode_t fileMode;    // its group is the clerk's: 0640 is the clerk's to read
        mode_t fileFolderMode;
        bool read;
    };
    // clang-format off
    const Case cases[] = {
        {"a member's link to the clerk's private file",               kMember,   0,         kClerk,    0600, 0755, false},
        {"a member's link to the clerk's file in a private folder",   kMember,   0,         kClerk,    0644, 0700, false},
        {"a member's link to an exporter's file the clerk may read",  kMember,   0,         kExporter, 0640, 0755, false},
        {"a member's link in an exporter's folder to a private file", kMember,   kExporter, kClerk,    0600, 0755, false},
        {"a member's link to the member's own file",                  kMember,   0,         kMember,   0640, 0755, true},
        {"a member's link to a file everyone may read",               kMember,   0,         kExporter, 0644, 0755, true},
        {"root's link to the clerk's private file",                   0,         0,         kClerk,    0600, 0755, true},
        {"root's link to an exporter's file",                         0,         0,         kExporter, 0640, 0755, true},
        {"the folder owner's link to the clerk's private file",       kExporter, kExporter, kClerk,    0600, 0755, true},
        {"the clerk's link to a member's file",                       kClerk,    0,         kMember,   0640, 0755, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(c.link) + ", read as " + reader.name);
            TempFolder folder;
            TempFolder elsewhere;
            const fs::path files = elsewhere / "files";
            const fs::path file = files / "private";
            fs::create_directory(files);
            testsupport::writeBytes(file, "private lines\r\n");
            ASSERT_EQ(::chown(file.c_str(), c.fileOwner, kClerk), 0);
            ASSERT_EQ(::chmod(file.c_str(), c.fileMode), 0);
            ASSERT_EQ(::chown(files.c_str(), c.fileOwner, c.fileOwner), 0);
            ASSERT_EQ(::chmod(files.c_str(), c.fileFolderMode), 0);
            ASSERT_EQ(::chmod(elsewhere.path().c_str(), 0755), 0);
            // Not sticky: the kernel's own rule for links in sticky folders
            // would refuse before the program looks.
            ASSERT_EQ(::chown(folder.path().c_str(), c.folderOwner, c.folderOwner), 0);
            ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
            const fs::path name = folder / "sales.xls";
            fs::create_symlink(file, name);
            ASSERT_EQ(::lchown(name.c_str(), c.linkOwner, c.linkOwner), 0);

            std::string said;
            {
                testsupport::OtherUser clerk([&](testsupport::OtherUser& self) { self.send(outcome(reader, name)); },
                                             kClerk);
                said = clerk.receive();
            }
            EXPECT_EQ(said, c.read ? "read"
                                   : refused(name, "another user's symbolic link stands at its name, leading to a "
                                                   "file that is neither that user's nor readable by everyone"));
            EXPECT_EQ(fs::exists(folder / "copied"), c.read && std::string(reader.name) == "copy");
        }
    }
}

}  // namespace
