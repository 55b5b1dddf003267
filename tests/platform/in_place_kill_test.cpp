// A compaction or a build stopped at any point of its writes (the program
// killed) leaves the database whole: as it was or as it was to become, in
// the same file, and the next run of the same step goes through. Both work
// inside the file through the engine's journal, which the next open rolls
// back.
//
// Each child is a fork of this test that kills itself with SIGKILL at a
// chosen file operation of the database engine (testsupport::KillPoints).

#include "common/kill_points.h"
#include "common/temp_folder.h"
#include "platform/database.h"
#include "platform/database_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

#ifndef _WIN32

namespace fs = std::filesystem;
using platform::Database;
using testsupport::killed;
using testsupport::startChild;

// Order lines with an index, a third of them deleted, so that a compaction
// has pages to give back and pages to move.
void fill(Database& db)
{
    db.exec("CREATE TABLE Order_Lines (Line INTEGER PRIMARY KEY, Item TEXT)");
    db.exec("CREATE INDEX ByItem ON Order_Lines (Item)");
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO Order_Lines SELECT i, printf('ITEM %05d %s', i, hex(randomblob(40))) FROM n");
    db.exec("DELETE FROM Order_Lines WHERE Line % 3 = 0");
}

// What the database holds, once it is found whole.
std::string contents(const fs::path& file)
{
    Database db(file, Database::Mode::ReadOnly);
    const auto problems = db.integrityCheck();
    if (!problems.empty())
        return "damaged: " + problems.front();
    return db.scalar("SELECT COUNT(*) || ' lines, ' || SUM(Line) || ', ' || SUM(LENGTH(Item)) FROM Order_Lines")
        .toText();
}

ino_t inodeOf(const fs::path& file)
{
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Is a hot journal beside the database: one that the next open must roll
// back, its header written (the engine's magic number first)? A journal
// that is empty, or whose header was not yet written, is passed over by the
// engine.
bool hotJournal(const fs::path& file)
{
    static const std::string magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    return testsupport::readBytes(file.native() + "-journal").starts_with(magic);
}

// One run of a step on "wsdist.db" in a folder of its own: `prepare` sets
// the folder up, `run` is the step.
struct Step {
    std::function<void(const fs::path&)> prepare;
    std::function<void(const fs::path&)> run;
};

// The file operations of a whole run of the step.
long countOperations(const Step& step)
{
    testsupport::TempFolder folder;
    const fs::path file = folder / "wsdist.db";
    step.prepare(file);
    testsupport::installCountingVfs();
    testsupport::killPoints = {};
    step.run(file);
    const long total = testsupport::killPoints.count;
    testsupport::removeCountingVfs();
    return total;
}

// Kills the step at `kills` points spread over its file operations, the
// children side by side, then hands each database left to `check`, after
// which its folder must hold the database and its use lock alone.
void killAnywhere(const Step& step, long kills, unsigned seed, const std::function<void(const fs::path&)>& check)
{
    const long total = countOperations(step);
    ASSERT_GT(total, 10);
    std::vector<std::unique_ptr<testsupport::TempFolder>> folders;
    std::vector<std::pair<pid_t, long>> children;
    for (const long at : testsupport::spreadKillPoints(total, kills, seed)) {
        folders.push_back(std::make_unique<testsupport::TempFolder>());
        const fs::path file = *folders.back() / "wsdist.db";
        step.prepare(file);
        children.emplace_back(startChild({0, at, false}, [&step, file] { step.run(file); }), at);
    }
    int halfWritten = 0;  // kills that left a hot journal to roll back
    for (std::size_t k = 0; k < children.size(); ++k) {
        const auto [pid, at] = children[k];
        SCOPED_TRACE("killed before file operation " + std::to_string(at) + " of " + std::to_string(total));
        EXPECT_TRUE(killed(pid));
        const fs::path file = *folders[k] / "wsdist.db";
        halfWritten += hotJournal(file);
        check(file);
        EXPECT_EQ(folders[k]->names(), (std::vector<std::string>{"wsdist.db", "wsdist.db-lock"}));
    }
    EXPECT_GT(halfWritten, 0) << "some kills fell while the file was being written";
}

TEST(InPlaceKill, ACompactionKilledAnywhereLeavesTheDatabaseAsItWasOrCompacted)
{
    testsupport::TempFolder original;
    const fs::path source = original / "wsdist.db";
    {
        Database db = testsupport::newDatabase(source);
        fill(db);
    }
    const std::string expected = contents(source);
    const auto before = fs::file_size(source);
    const Step compaction{[&](const fs::path& file) { fs::copy_file(source, file); },
                          [](const fs::path& file) { platform::compactDatabase(file, file.parent_path() / "db1.db"); }};
    std::uintmax_t compacted = 0;
    {
        testsupport::TempFolder whole;
        compaction.prepare(whole / "wsdist.db");
        compaction.run(whole / "wsdist.db");
        compacted = fs::file_size(whole / "wsdist.db");
    }
    ASSERT_LT(compacted, before);

    killAnywhere(compaction, 30, 20261216, [&](const fs::path& file) {
        const ino_t inode = inodeOf(file);
        EXPECT_EQ(contents(file), expected);
        const auto size = fs::file_size(file);
        EXPECT_TRUE(size == before || size == compacted) << size;
        compaction.run(file);
        EXPECT_EQ(fs::file_size(file), compacted) << "the next compaction goes through";
        EXPECT_EQ(contents(file), expected);
        EXPECT_EQ(inodeOf(file), inode) << "the same file throughout";
    });
}

TEST(InPlaceKill, ABuildKilledAnywhereLeavesNoDatabaseOrAWholeOne)
{
    std::string expected;
    {
        testsupport::TempFolder whole;
        platform::buildDatabase(whole / "wsdist.db", fill);
        expected = contents(whole / "wsdist.db");
    }
    for (const bool emptyFile : {false, true}) {
        SCOPED_TRACE(emptyFile ? "over an empty file" : "where no file stands");
        const Step build{[emptyFile](const fs::path& file) {
                             if (emptyFile)
                                 testsupport::writeBytes(file, "");
                         },
                         [](const fs::path& file) { platform::buildDatabase(file, fill); }};
        killAnywhere(build, 20, emptyFile ? 1216u : 1217u, [&](const fs::path& file) {
            if (!platform::holdsTables(file))
                build.run(file);
            EXPECT_EQ(contents(file), expected);
        });
    }
}

#endif

}  // namespace
