// A program killed in the middle of its first start, or in the middle of a
// write to the control or the main database, leaves a folder the next start
// can use: no empty database taken for a real one, no hot journal that locks
// everyone out.
//
// The child is a fork of this test. It kills itself with SIGKILL at a chosen
// file operation of the database engine (counted through a wrapper around
// the engine's file layer), so every kill point can be reached and a failure
// can be replayed.

#include "common/kill_points.h"
#include "common/temp_folder.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "shell/demo_data.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "shell/workstation_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

#ifndef _WIN32

using testsupport::installCountingVfs;
using testsupport::killed;
using testsupport::removeCountingVfs;
using testsupport::startChild;
testsupport::KillPoints& points = testsupport::killPoints;

// ---- The first start ------------------------------------------------------

const platform::Date kToday = platform::dates::make(2026, 3, 6);

// What the program does on a first start with --demo.
void firstStart(const std::filesystem::path& here)
{
    const auto data = shell::defaultDataFolder(here);
    if (!shell::holdsMainDatabase(data))
        shell::buildDemoDataFolder(data, kToday);
    shell::setUpWorkstation(here, data);
}

// A normal start after whatever the last one left: the first-start steps
// again when the control database names no folder, then start-up.
void expectNormalStart(const std::filesystem::path& here)
{
    platform::ScriptedMessages messages;
    const shell::ControlCheck check = shell::checkControlDatabase(here);
    ASSERT_NE(check.state, shell::ControlState::Unreadable) << check.problem;
    if (check.state != shell::ControlState::Ready)
        firstStart(here);
    const shell::StartupResult r = shell::runStartup({here});
    ASSERT_TRUE(r.completed()) << r.fatalMessage << (r.error ? r.error->message() : "");
    EXPECT_TRUE(messages.shown().empty()) << messages.last().request.text;
    ASSERT_TRUE(r.banner);
    EXPECT_EQ(r.banner->name, "Kestrel Wholesale Supply");
    platform::Database db(shell::globals().mainDbPath, platform::Database::Mode::ReadOnly);
    EXPECT_GT(db.scalar("SELECT COUNT(*) FROM Item_Tracking").toInt32(), 0);
}

TEST(FirstStartCrash, AStartKilledAnywhereLeavesAFolderTheNextStartUses)
{
    // A whole first start, counting its file operations.
    long total = 0;
    {
        testsupport::TempFolder temp;
        installCountingVfs();
        points = {};
        firstStart(temp.path());
        total = points.count;
        removeCountingVfs();
        expectNormalStart(temp.path());
    }
    ASSERT_GT(total, 20);

    // Twenty kills, one in each twentieth of the start, at a random point of
    // it; the children run side by side.
    std::vector<std::unique_ptr<testsupport::TempFolder>> folders;
    std::vector<std::pair<pid_t, long>> children;
    for (const long at : testsupport::spreadKillPoints(total, 20, 20260306)) {
        folders.push_back(std::make_unique<testsupport::TempFolder>());
        const std::filesystem::path here = folders.back()->path();
        children.emplace_back(startChild({0, at, false}, [here] { firstStart(here); }), at);
    }
    for (std::size_t k = 0; k < children.size(); ++k) {
        const auto [pid, at] = children[k];
        SCOPED_TRACE("killed before file operation " + std::to_string(at) + " of " + std::to_string(total));
        EXPECT_TRUE(killed(pid));
        const testsupport::TempFolder& temp = *folders[k];
        expectNormalStart(temp.path());
        // The next start clears what the killed one left under temporary names.
        for (const auto& folder : {temp.path(), temp / "data"})
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                EXPECT_NE(entry.path().filename().string().front(), '~') << entry.path();
    }
}

TEST(FirstStartCrash, AnEmptyDatabaseFileIsNoDatabase)
{
    testsupport::TempFolder temp;
    const auto data = shell::defaultDataFolder(temp.path());
    platform::createFolder(data);
    testsupport::writeBytes(data / "wsdist.db", "");
    testsupport::writeBytes(temp / "wscontrl.db", "");
    {
        testsupport::newDatabase(temp / "wscontrl_qv.db");
    }  // a database, but without tables
    EXPECT_FALSE(shell::holdsMainDatabase(data));
    EXPECT_EQ(shell::checkControlDatabase(temp.path()).state, shell::ControlState::Missing);
    expectNormalStart(temp.path());
}

// ---- Hot journals ---------------------------------------------------------

// A change of one field, killed while the database file is being written:
// the change's journal is left behind, hot.
void leaveHotJournal(const std::filesystem::path& file, const std::string& sql)
{
    ASSERT_TRUE(killed(startChild({}, [&] {
        platform::Database db(file);
        platform::Transaction tx(db);
        db.exec(sql);
        points.killOnMainWrite = true;
        tx.commit();
    })));
    ASSERT_TRUE(platform::fileExists(std::filesystem::path(file.native() + "-journal")));
}

TEST(FirstStartCrash, AHotJournalIsRolledBackAtTheNextStart)
{
    testsupport::TempFolder temp;
    firstStart(temp.path());
    const auto control = temp / "wscontrl.db";
    const auto main = shell::defaultDataFolder(temp.path()) / "wsdist.db";

    leaveHotJournal(control, "UPDATE LocalControl SET DataPath = '/nowhere/at/all/'");
    leaveHotJournal(main, "UPDATE Distributor SET D_Name = 'Half Written'");

    // A reader is the first to meet the main database's journal (the run
    // summary reads the output drive so).
    {
        platform::Database reader(main, platform::Database::Mode::ReadOnly);
        EXPECT_EQ(reader.scalar("SELECT D_Name FROM Distributor").toText(), "Kestrel Wholesale Supply");
        EXPECT_THROW(reader.exec("UPDATE Distributor SET D_Name = 'x'"), platform::Error);
    }
    EXPECT_FALSE(platform::fileExists(std::filesystem::path(main.native() + "-journal")));
    expectNormalStart(temp.path());
}

#endif

}  // namespace
