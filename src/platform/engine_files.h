#pragma once
// Inside the database layer only: the files the database engine opens and
// removes for a database. Its file, and beside it its journal, write-ahead
// log and shared memory, are opened by the file layer's rule for names that
// others can put things at (fileio::openEngineFile), at every open the
// engine makes, not only when a database is opened: the engine's own open
// and removal of files are replaced for the whole program. What they
// refused is kept for the thread, so that the engine's error that follows
// names the file and the reason rather than the database alone; what the
// engine went past is forgotten.

#include "platform/error.h"

#include <SQLiteCpp/Exception.h>

#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

namespace platform::enginefiles {

// Replaces the engine's open and removal of files; done once, before the
// first connection, whichever thread comes first.
void install();

// Forgets what an earlier open or removal of this thread met: the engine
// is about to work for a new caller.
void forget();

// Forgets it also at the start of each statement of the connection: what
// an earlier statement met and went past is not what a later one fails on.
void forgetAtEachStatement(sqlite3* connection);

// The databases a connection has open (its own file, those it attached),
// by their real names as the engine names them. Only beside a database the
// program has open are the names of the engine's files (<database>-journal,
// -wal, -shm) taken by their rule, never a folder or a file whose name
// merely ends so (a data folder called shop-journal, which the engine opens
// to flush it). Each is added before the engine opens it and counts until
// this is destroyed, after the connection has closed; a database counts as
// long as one connection of the program holds it.
class OpenDatabases {
public:
    OpenDatabases() = default;
    ~OpenDatabases();
    OpenDatabases(const OpenDatabases&) = delete;
    OpenDatabases& operator=(const OpenDatabases&) = delete;

    void add(const std::filesystem::path& database);

private:
    std::vector<std::string> names_;
};

// Readies what stands beside a database before the engine opens it.
// Refuses the database at once where something other than what the engine
// may take stands at the name of a file it keeps beside it (75, naming the
// file and what stands there). The engine would refuse it too, but only
// once it needs that file, which a reader may never do. A journal to roll
// back that has a second name passes: the engine makes it a file of its
// own when it rolls it back. Beside such a journal, the copies of it that
// a stop left while it was being made a file of its own
// ("~<database>-journal.<8 hex digits>.tmp", see fileio::makeOwnFile) are
// removed first: of no use once the stop is past, as the journal still
// stands at its name. A copy that a live process is making stays (the rule
// of removeTemporaryLeftovers). Such a copy is made only of a journal that
// holds a rollback and has a second name, so the folder is looked through
// only then: a plain open, or one beside a journal with nothing to roll
// back, costs the same however many files the data folder holds.
void prepareFilesBeside(const std::filesystem::path& database);

// When the engine failed: while the database was being opened, or later.
enum class Moment { Opening, Working };

// The engine's failure on the database `database` (as the caller named it)
// as the error the handlers expect: where the failure came from a file the
// engine could not use (a FIFO, a link, a hard link at its journal's name,
// a journal this user may not write), could not make its own (a journal to
// roll back with a second name, in a folder that refuses the copy or on a
// disk without room for it) or could not remove (a journal of another
// user's stopped run in a folder where only a file's owner may remove it,
// one in a folder this user may not write), naming that file, why, and who
// may do what is needed, and never advising the removal of a journal that
// holds a rollback; otherwise as translate gives it.
Error translated(const SQLite::Exception& e, const std::filesystem::path& database, Moment moment);

}  // namespace platform::enginefiles
