#pragma once
// A file layer for the database engine that kills the process with SIGKILL at
// a chosen file operation (counted through a wrapper around the engine's file
// layer), so every point of a write can be reached by a forked child and a
// failure replayed.

#ifndef _WIN32

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

struct KillPoints {
    long count = 0;                // file operations that change something, so far
    long killAt = 0;               // die before this one (0: never)
    bool killOnMainWrite = false;  // die at the first write into a database file
    // When set, only the operations on the files whose names begin with it
    // count: "skus.db" counts those of the catalogue and of its journal.
    std::string onlyFile;
};
// Of this process: a child sets its own after the fork.
extern KillPoints killPoints;

// Makes the counting layer the engine's default, for connections opened
// after the call; removeCountingVfs puts the real one back.
void installCountingVfs();
void removeCountingVfs();

// Starts `work` in a child process that dies at the kill points set; it
// exits with 0 when the work finished and 2 when it threw.
pid_t startChild(const KillPoints& at, const std::function<void()>& work);

// One random kill point in each of `kills` equal parts of a run of `total`
// file operations, the same for the same seed.
std::vector<long> spreadKillPoints(long total, long kills, unsigned seed);

// Waits for the child: was it killed by SIGKILL?
bool killed(pid_t pid);

}  // namespace testsupport

#endif
