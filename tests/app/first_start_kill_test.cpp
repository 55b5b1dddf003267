// A first start with --demo killed at any step of the demo's build (while
// any of its databases is built, or an import file is put in place) leaves a
// folder that the next start makes a whole, working demo of: the catalogue's
// products are offered, the import files are whole, and nothing is left
// under a temporary name.
//
// Each child is a fork of this test that kills itself with SIGKILL: at a
// chosen file operation of the database engine on one database
// (testsupport::KillPoints), or just before an import file is renamed into
// place (testsupport::BeforeRename).

#include "app/first_start.h"
#include "common/kill_points.h"
#include "common/rename_hook.h"
#include "common/temp_folder.h"
#include "items/sku_catalogue.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "shell/globals.h"
#include "shell/options_tools.h"
#include "shell/startup.h"
#include "shell/workstation_setup.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

#ifndef _WIN32

namespace fs = std::filesystem;

const platform::Date kToday = platform::dates::make(2026, 3, 6);
const char* const kImportFiles[] = {"usxfer.txt", "sales.txt"};

fs::path importFileOf(const fs::path& here, const char* name)
{
    return shell::importFolder(shell::defaultDataFolder(here)) / name;
}

// What a whole demo holds, in the few figures that show it whole.
struct DemoFigures {
    long skus = 0;
    long sales = 0;
    std::vector<std::string> importFiles;

    bool operator==(const DemoFigures&) const = default;
};

DemoFigures figuresOf(const fs::path& here)
{
    const fs::path data = shell::defaultDataFolder(here);
    DemoFigures f;
    f.skus = platform::Database(data / "skus.db", platform::Database::Mode::ReadOnly)
                 .scalar("SELECT COUNT(*) FROM Inventory")
                 .toInt64();
    f.sales = platform::Database(data / "wsdist.db", platform::Database::Mode::ReadOnly)
                  .scalar("SELECT COUNT(*) FROM Item_Tracking")
                  .toInt64();
    for (const char* name : kImportFiles)
        f.importFiles.push_back(testsupport::readBytes(importFileOf(here, name)));
    return f;
}

void PrintTo(const DemoFigures& f, std::ostream* os)
{
    *os << f.skus << " catalogue products, " << f.sales << " sales lines, import files " << f.importFiles.size();
}

// The names in the workstation folder, the data folder and the import
// folder that begin with `prefix`.
int namesBeginningWith(const fs::path& here, const std::string& prefix)
{
    const fs::path data = shell::defaultDataFolder(here);
    int found = 0;
    for (const fs::path& folder : {here, data, shell::importFolder(data)}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            found += entry.path().filename().string().starts_with(prefix);
    }
    return found;
}

// The next start, as the program makes it with --demo: the first start's
// steps, start-up, then a scanned UPC of a catalogue product not yet an item.
void expectWholeDemo(const fs::path& here, const DemoFigures& whole)
{
    platform::ScriptedMessages messages;
    ASSERT_TRUE(app::prepareWorkstation(here, true)) << messages.last().request.text;
    const shell::StartupResult r = shell::runStartup({here});
    ASSERT_TRUE(r.completed()) << r.fatalMessage << (r.error ? r.error->message() : "");
    EXPECT_TRUE(messages.shown().empty()) << messages.last().request.text;
    try {
        platform::Database main(shell::globals().mainDbPath);
        items::SkuCatalogue catalogue(shell::globals().skusDbPath);
        const items::ScanResult blue = items::scanUpc(main, catalogue, items::readUpcEntry("012800101061"));
        EXPECT_FALSE(blue.itemFound);
        ASSERT_TRUE(blue.sku);
        EXPECT_EQ(blue.description, "VORNAK BLUE KING BOX");
    } catch (const platform::Error& e) {
        FAIL() << "the catalogue look-up: " << e.number() << " " << e.description();
    }
    EXPECT_EQ(figuresOf(here), whole);
    EXPECT_EQ(namesBeginningWith(here, "~"), 0) << "a temporary file is left";
}

// A child killed at one point of the first start, in a folder of its own,
// and what shows that the kill fell in the middle of its step (a
// database's journal, an import file's temporary copy).
struct Kill {
    std::string where;
    std::string trace;
    std::unique_ptr<testsupport::TempFolder> folder;
    pid_t pid;
};

TEST(FirstStartKill, ADemoBuildKilledAtAnyStepIsMadeWholeByTheNextStart)
{
    platform::FixedClock clock{platform::DateTime(kToday)};
    platform::ClockScope clockScope{clock};
    platform::ScriptedMessages messages;  // a child's error is never a box that waits

    DemoFigures whole;
    {
        testsupport::TempFolder here;
        ASSERT_TRUE(app::prepareWorkstation(here.path(), true));
        whole = figuresOf(here.path());
    }
    ASSERT_EQ(whole.skus, 5);

    std::vector<Kill> kills;
    const auto start = [&](std::string where, std::string trace, const testsupport::KillPoints& at,
                           const std::function<void(const fs::path&)>& firstStart) {
        auto folder = std::make_unique<testsupport::TempFolder>();
        const fs::path here = folder->path();
        const pid_t pid = testsupport::startChild(at, [&firstStart, here] { firstStart(here); });
        kills.push_back({std::move(where), std::move(trace), std::move(folder), pid});
    };
    const auto demoStart = [](const fs::path& here) { app::prepareWorkstation(here, true); };

    // Kills spread over the engine's file operations on each database the
    // first start builds: the catalogue, the main database, the control
    // database.
    for (const char* database : {"skus.db", "wsdist.db", "wscontrl.db"}) {
        long total = 0;
        {
            testsupport::TempFolder here;
            testsupport::installCountingVfs();
            testsupport::killPoints = {};
            testsupport::killPoints.onlyFile = database;
            demoStart(here.path());
            total = testsupport::killPoints.count;
            testsupport::removeCountingVfs();
        }
        ASSERT_GT(total, 4) << database;
        for (const long at : testsupport::spreadKillPoints(total, 8, 20260306))
            start(std::string(database) + " at file operation " + std::to_string(at) + " of " + std::to_string(total),
                  std::string(database) + "-journal", {0, at, false, database}, demoStart);
    }
    // Each import file written whole under its temporary name, not yet in
    // place.
    for (const char* name : kImportFiles)
        start(std::string("before ") + name + " is put in place", std::string("~") + name, {},
              [name, &demoStart](const fs::path& here) {
                  const testsupport::BeforeRename kill(importFileOf(here, name), [] { std::raise(SIGKILL); });
                  demoStart(here);
              });

    std::map<std::string, int> traced;  // of each step, the kills that fell in its middle
    for (const Kill& k : kills) {
        SCOPED_TRACE("killed " + k.where);
        EXPECT_TRUE(testsupport::killed(k.pid));
        traced[k.trace] += namesBeginningWith(k.folder->path(), k.trace) > 0;
        expectWholeDemo(k.folder->path(), whole);
    }
    for (const auto& [trace, count] : traced)
        EXPECT_GT(count, 0) << "no kill left " << trace;
}

#endif

}  // namespace
