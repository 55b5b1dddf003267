/*
 * Wraps the engine's default SQLite VFS in one that counts file operations that change something
 * (opens, deletes, writes, truncates and syncs), and raises SIGKILL when the count reaches the
 * chosen point. Each wrapped file is a `CountingFile` header followed by the real VFS's own file
 * struct, and every method forwards to that inner struct. A test starts a child with `startChild`,
 * which copies the kill points and installs the layer before the work runs. `killed` then reports
 * whether the child died by SIGKILL, and `spreadKillPoints` chooses where to die.
 */
#include "common/kill_points.h"

#ifndef _WIN32

#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

KillPoints killPoints;

namespace {

KillPoints& points = killPoints;

// SQLite allocates `szOsFile` bytes for each open file: this header first, then the real VFS's
// file struct, which `real()` finds just past the header.
struct CountingFile {
    sqlite3_file base;
    bool mainDb;
    bool counted;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs countingVfs;
sqlite3_io_methods countingIo;

void tick()
{
    // `count` is incremented before the test. So `killAt` 0 is never reached, and `killAt` 3 dies
    // on the third counted operation, before that operation runs.
    if (++points.count == points.killAt)
        raise(SIGKILL);
}

// Does an operation on the file `name` (a full path, or none) count?
bool counts(const char* name)
{
    if (points.onlyFile.empty())
        return true;
    if (!name)
        return false;
    const char* slash = std::strrchr(name, '/');
    const char* base = slash ? slash + 1 : name;
    // Matches a prefix of the base name. With `onlyFile` "skus.db", "/data/skus.db-journal" counts
    // and "/data/other.db" does not.
    return std::strncmp(base, points.onlyFile.c_str(), points.onlyFile.size()) == 0;
}

void tick(sqlite3_file* f)
{
    if (reinterpret_cast<CountingFile*>(f)->counted)
        tick();
}

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<CountingFile*>(f)->real(); }

int countingOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* f = reinterpret_cast<CountingFile*>(file);
    // Cleared first: if the real open fails without installing its methods, SQLite sees no methods
    // on this file and calls no wrapper method on it.
    f->base.pMethods = nullptr;
    f->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    f->counted = counts(name);
    if (f->counted)
        tick();
    const int rc = realVfs->xOpen(realVfs, name, f->real(), flags, outFlags);
    if (f->real()->pMethods)
        f->base.pMethods = &countingIo;
    return rc;
}

int countingDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    if (counts(name))
        tick();
    return realVfs->xDelete(realVfs, name, syncDir);
}

}  // namespace

void installCountingVfs()
{
    realVfs = sqlite3_vfs_find(nullptr);
    countingVfs = *realVfs;
    countingVfs.zName = "killpoints";
    countingVfs.pNext = nullptr;
    // Leaves room for the header plus the real VFS's file struct, as `CountingFile::real` expects.
    countingVfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + realVfs->szOsFile;
    countingVfs.xOpen = countingOpen;
    countingVfs.xDelete = countingDelete;

    // Version 1 methods only, so SQLite calls no shared-memory or memory-mapping method through
    // this layer.
    countingIo = {};
    countingIo.iVersion = 1;
    countingIo.xClose = [](sqlite3_file* f) {
        const int rc = realOf(f)->pMethods->xClose(realOf(f));
        f->pMethods = nullptr;
        return rc;
    };
    // Reads, size queries, locks and file controls forward without ticking. Only write, truncate
    // and sync tick, and only on files counted at open.
    countingIo.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return realOf(f)->pMethods->xRead(realOf(f), b, n, o);
    };
    countingIo.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        // Checked before the tick and regardless of `onlyFile`: it fires at the first write into
        // any main database file.
        if (points.killOnMainWrite && reinterpret_cast<CountingFile*>(f)->mainDb)
            raise(SIGKILL);
        tick(f);
        return realOf(f)->pMethods->xWrite(realOf(f), b, n, o);
    };
    countingIo.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        tick(f);
        return realOf(f)->pMethods->xTruncate(realOf(f), size);
    };
    countingIo.xSync = [](sqlite3_file* f, int flags) {
        tick(f);
        return realOf(f)->pMethods->xSync(realOf(f), flags);
    };
    countingIo.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return realOf(f)->pMethods->xFileSize(realOf(f), size);
    };
    countingIo.xLock = [](sqlite3_file* f, int lock) { return realOf(f)->pMethods->xLock(realOf(f), lock); };
    countingIo.xUnlock = [](sqlite3_file* f, int lock) { return realOf(f)->pMethods->xUnlock(realOf(f), lock); };
    countingIo.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
    };
    countingIo.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
    };
    countingIo.xSectorSize = [](sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); };
    countingIo.xDeviceCharacteristics = [](sqlite3_file* f) {
        return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
    };
    // Registered as the default (second argument 1), so connections opened after this that name no
    // VFS use it.
    sqlite3_vfs_register(&countingVfs, 1);
}

void removeCountingVfs()
{
    sqlite3_vfs_unregister(&countingVfs);
    // Unregistering the default leaves another VFS as default, so the real one is registered again
    // as the default.
    sqlite3_vfs_register(realVfs, 1);
}

pid_t startChild(const KillPoints& at, const std::function<void()>& work)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // The child's copy of the globals takes the test's kill points, and the parent's copy is
        // untouched.
        points = at;
        installCountingVfs();
        try {
            work();
        } catch (...) {
            // `_exit` ends the child without running the atexit handlers or static destructors it
            // inherited.
            _exit(2);
        }
        _exit(0);
    }
    return pid;
}

std::vector<long> spreadKillPoints(long total, long kills, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<long> points;
    for (long k = 0; k < kills; ++k) {
        // Splits 1..total into equal parts. For total 100 and kills 4, the parts are 1–25, 26–50,
        // 51–75 and 76–100. When total is smaller than kills, `to` can fall below `from`: total 2
        // and kills 4 give part 0 as 1–0, which `max` turns into just 1.
        const long from = 1 + total * k / kills, to = total * (k + 1) / kills;
        points.push_back(std::uniform_int_distribution<long>(from, std::max(from, to))(random));
    }
    return points;
}

bool killed(pid_t pid)
{
    int status = 0;
    // Blocks until the child ends. A child that exited with 0 or 2 gives false.
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace testsupport

#endif
