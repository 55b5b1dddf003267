// A copy that did not reach the disk replaces nothing: when the flush of a
// compacted copy or of a newly built database fails, the run stops before
// the rename, the original stays as it was, the copy goes, and the caller
// gets the file system's error.
//
// This file replaces the C library's fsync for the test program: it passes
// every call through, but fails a flush of a temporary file opened for
// reading (the way the database layer flushes a finished copy) while a test
// asks for that.

#include "common/error_number.h"
#include "common/temp_folder.h"
#include "platform/database.h"
#include "platform/database_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

bool failCopyFlush = false;
int failedFlushes = 0;

bool isTemporaryReadOnly(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) != O_RDONLY)
        return false;
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    if (n <= 0)
        return false;
    return std::string(target, static_cast<std::size_t>(n)).ends_with(".tmp");
}

}  // namespace

extern "C" int fsync(int fd)
{
    if (failCopyFlush && isTemporaryReadOnly(fd)) {
        ++failedFlushes;
        errno = EIO;
        return -1;
    }
    using Call = int (*)(int);
    static const auto real = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

namespace {

namespace fs = std::filesystem;

struct FailingFlushes {
    FailingFlushes() { failCopyFlush = true; }
    ~FailingFlushes() { failCopyFlush = false; }
};

TEST(FailedFlush, StopsACompactionBeforeTheRename)
{
    testsupport::TempFolder folder;
    const fs::path file = folder / "wsdist.db";
    {
        platform::Database db = platform::Database::create(file);
        db.exec("CREATE TABLE T (A TEXT)");
        db.exec("INSERT INTO T VALUES (?)", {platform::Value(std::string(200000, 'x'))});
        db.exec("DELETE FROM T");
        db.exec("INSERT INTO T VALUES ('kept')");
    }
    const auto before = fs::file_size(file);
    {
        FailingFlushes failing;
        EXPECT_EQ(testsupport::errorNumber([&] { platform::compactDatabase(file, folder / "db1.db"); }), 57);
    }
    EXPECT_EQ(failedFlushes, 1);
    EXPECT_EQ(fs::file_size(file), before) << "the original as it was";
    for (const std::string& name : folder.names())
        EXPECT_TRUE(name == "wsdist.db" || name == "wsdist.db-lock") << name << ": the copy removed";
    platform::Database reopened(file);
    EXPECT_EQ(reopened.scalar("SELECT A FROM T").toText(), "kept");
}

TEST(FailedFlush, StopsTheBuildOfANewDatabaseBeforeItTakesItsName)
{
    testsupport::TempFolder folder;
    const fs::path file = folder / "wsdist.db";
    {
        FailingFlushes failing;
        EXPECT_EQ(testsupport::errorNumber([&] {
                      platform::buildDatabase(file, [](platform::Database& db) { db.exec("CREATE TABLE T (A)"); });
                  }),
                  57);
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

}  // namespace
