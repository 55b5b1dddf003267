/*
 * Exercises the whole start-up: each test builds a workstation and data folder with StartupFixture
 * or by hand, changes one thing in the control or main database, calls runStartup and checks both
 * the StartupResult and the process-wide shell::globals() it fills. ScriptedMessages catches every
 * message shown, so a test can require a silent start or exactly one error. Several tests run
 * start-up again on the same fixture after further edits and then read globals, so those checks
 * see the values the latest run left behind.
 */
#include "shell/startup_fixture.h"

#include "common/error_number.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "shell/demo_data.h"
#include "shell/globals.h"

#include <gtest/gtest.h>

#include <fstream>

using platform::ScriptedMessages;
using platform::Value;
using shell::ProgrammeEntry;
using shelltest::StartupFixture;

namespace {

// Reduces entries to their display texts, so order and wording can be compared without the routing
// marks.
std::vector<std::string> texts(const std::vector<ProgrammeEntry>& entries)
{
    std::vector<std::string> result;
    for (const auto& e : entries)
        result.push_back(e.text);
    return result;
}

// The form in which stored folder paths must come back: the path plus one preferred separator,
// matching the folder rule.
std::string withSep(const std::filesystem::path& p)
{
    return p.string() + static_cast<char>(std::filesystem::path::preferred_separator);
}

}  // namespace

TEST(Startup, DeliveredDatabaseStartsQuietlyWithItsProgrammes)
{
    ScriptedMessages messages;
    StartupFixture f;
    const auto r = f.run();
    EXPECT_TRUE(r.completed());
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().front();

    const shell::Globals& g = shell::globals();
    EXPECT_TRUE(g.shipperFlag);
    EXPECT_EQ(g.versionText, "Version 1.0.0");
    // The delivered set-up gets the plain control database and the data folder as an absolute path
    // with a separator. Every derived database sits in that folder, and the MSA output falls back
    // to it because no output path is stored.
    EXPECT_EQ(g.controlDbName, "wscontrl.db");
    EXPECT_EQ(g.dataPath.string(), withSep(std::filesystem::absolute(f.data())));
    EXPECT_EQ(g.mainDbPath, g.dataPath / "wsdist.db");
    EXPECT_EQ(g.qbImportDbPath, g.dataPath / "qb_import.db");
    EXPECT_EQ(g.skusDbPath, g.dataPath / "skus.db");
    EXPECT_EQ(g.msaOutputPath, g.dataPath);
    EXPECT_EQ(g.importType, 0);
    EXPECT_EQ(g.invoiceFileName, "");
    EXPECT_TRUE(g.multicatEnabled);

    // The MULTICAT fields are present here, so the update option is off (compare the start without
    // those fields).
    EXPECT_FALSE(r.multicatUpdateEnabled);
    // The three fixed MULTICAT entries come first, then the delivered Diskette_Programs rows in
    // description order.
    const std::vector<std::string> expected = {"Cigarettes: MULTICAT", "MULTICAT: COMBINED FILE",
                                               "MULTICAT: COMBINED 'TOB'", "Brellin", "Frito Lay", "Frito Lay New",
                                               "M&M Mars", "U.S. Tobacco", "Vornak"};
    EXPECT_EQ(texts(r.programmes), expected);
    EXPECT_EQ(r.preselected, 0u);
    EXPECT_TRUE(r.importMenuSet);
    EXPECT_EQ(r.importMenu, shell::importMenuStates(0));
}

TEST(Startup, QvControlDatabaseWinsOverThePlainOne)
{
    ScriptedMessages messages;
    StartupFixture f;
    testsupport::TempFolder other;
    // The _qv control database points at an empty folder; start-up must follow it rather than the
    // plain one, and so ends incomplete.
    shell::createControlDatabase(f.workstation() / "wscontrl_qv.db", other.path());
    const auto r = f.run();
    EXPECT_FALSE(r.completed());  // the other folder holds no main database
    EXPECT_EQ(shell::globals().controlDbName, "wscontrl_qv.db");
    EXPECT_EQ(shell::globals().dataPath.string(), withSep(other.path()));
}

// Databases whose names differ only in letter case are found by the first
// start check and opened by start-up under the names found.
TEST(Startup, DatabasesAreOpenedByTheNameFoundWhateverItsCase)
{
    ScriptedMessages messages;
    StartupFixture f;
    // Both names are found whatever their letter case, and globals keep the spelling found on
    // disk. qb_import.db does not exist, so it keeps its default lower-case name.
    std::filesystem::rename(f.mainDb(), f.data() / "WSDIST.DB");
    std::filesystem::rename(f.controlDb(), f.workstation() / "WSCONTRL_QV.DB");
    testsupport::writeBytes(f.data() / "Skus.DB", "");
    EXPECT_TRUE(shell::holdsMainDatabase(f.data()));
    EXPECT_EQ(shell::checkControlDatabase(f.workstation()).state, shell::ControlState::Ready);
    const auto r = f.run();
    // On failure, prints the error's message or else the fatal text.
    ASSERT_TRUE(r.completed()) << (r.error ? r.error->message() : r.fatalMessage);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(shell::globals().controlDbName, "WSCONTRL_QV.DB");
    EXPECT_EQ(shell::globals().mainDbPath.filename(), "WSDIST.DB");
    EXPECT_EQ(shell::globals().skusDbPath.filename(), "Skus.DB");
    EXPECT_EQ(shell::globals().qbImportDbPath.filename(), "qb_import.db");
}

TEST(Startup, StoredPathsFollowTheFolderRule)
{
    ScriptedMessages messages;
    StartupFixture f;
    // A DataPath stored with blanks around it still yields the trimmed data folder with one
    // separator.
    f.execControl("UPDATE LocalControl SET DataPath = ?", {" " + f.data().string() + " "});
    f.exec("UPDATE Settings SET MSA_OutputPath = ?", {"/srv/out"});
    ASSERT_TRUE(f.run().completed());
    EXPECT_EQ(shell::globals().dataPath.string(), withSep(f.data()));
    EXPECT_EQ(shell::globals().msaOutputPath.string(), withSep("/srv/out"));

    // A blank-only output path counts as unset, so the next run falls back to the data folder.
    f.exec("UPDATE Settings SET MSA_OutputPath = ?", {"   "});
    f.run();
    EXPECT_EQ(shell::globals().msaOutputPath, shell::globals().dataPath);
}

TEST(Startup, ProgrammeListMarksAndHiddenRows)
{
    ScriptedMessages messages;
    StartupFixture f;
    f.addProgramme("PM", "PEPSICO MULTICAT");
    f.addProgramme("PL", "pepsico multicat");
    f.addProgramme("R7", "Aaron Seven");
    f.addProgramme(Value::null(), "Anonymous");
    f.addProgramme("", "Blank Code");
    const auto r = f.run();
    // "PEPSICO MULTICAT" gets mark 1 while "pepsico multicat" gets 0. The R7 row and the null-code
    // row are hidden, and the blank-code row is listed. Rows sort without regard to case: "pepsico
    // multicat" follows "PEPSICO MULTICAT" and comes before "U.S. Tobacco".
    ASSERT_TRUE(r.completed());
    // clang-format off
    const std::vector<ProgrammeEntry> expected = {
        {"Cigarettes: MULTICAT", 1}, {"MULTICAT: COMBINED FILE", 1}, {"MULTICAT: COMBINED 'TOB'", 1},
        {"Blank Code", 0},           {"Brellin", 0},                 {"Frito Lay", 0},
        {"Frito Lay New", 0},        {"M&M Mars", 0},                {"PEPSICO MULTICAT", 1},
        {"pepsico multicat", 0},     {"U.S. Tobacco", 0},            {"Vornak", 0},
    };
    // clang-format on
    EXPECT_EQ(r.programmes, expected);
}

TEST(Startup, WithoutMulticatFieldsOnlyTheRowsAreListed)
{
    ScriptedMessages messages;
    StartupFixture f;
    // Without MSA_Category_Code, MULTICAT is off, the three fixed entries are left out and the
    // update option is enabled. Only the six delivered rows remain, led by "Brellin".
    f.dropMulticatFields();
    const auto r = f.run();
    ASSERT_TRUE(r.completed());
    EXPECT_FALSE(shell::globals().multicatEnabled);
    EXPECT_TRUE(r.multicatUpdateEnabled);
    EXPECT_EQ(r.programmes.front().text, "Brellin");
    EXPECT_EQ(r.programmes.size(), 6u);
}

TEST(Startup, MulticatTestReportsItsOwnFailure)
{
    ScriptedMessages messages;
    StartupFixture f;
    EXPECT_TRUE(shell::multicatTest(f.mainDb()));
    // The column check is case-sensitive: a lower-case spelling fails, and fails without a
    // message.
    f.exec("ALTER TABLE Inventory RENAME COLUMN MSA_Category_Code TO msa_category_code");
    EXPECT_FALSE(shell::multicatTest(f.mainDb()));  // the name must match exactly
    EXPECT_TRUE(messages.shown().empty());
    // With the table gone the test fails with an error, and multicatTest shows that error itself:
    // one message carrying the description alone, without the "Error n" prefix used when reading
    // the main database fails, and naming the table.
    f.exec("DROP TABLE Inventory");
    EXPECT_FALSE(shell::multicatTest(f.mainDb()));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().request.text.rfind("Error", 0), std::string::npos);  // the description alone
    EXPECT_NE(messages.last().request.text.find("Inventory"), std::string::npos);
}

TEST(Startup, Preselection)
{
    ScriptedMessages messages;
    StartupFixture f;
    // MSA_Select indexes the full list, including the three MULTICAT entries: 2 picks the third
    // entry and 3 picks the first row.
    f.exec("UPDATE Settings SET MSA_Select = 2");
    auto r = f.run();
    ASSERT_TRUE(r.preselected);
    EXPECT_EQ(r.programmes[*r.preselected].text, "MULTICAT: COMBINED 'TOB'");

    f.exec("UPDATE Settings SET MSA_Select = 3");
    r = f.run();
    EXPECT_EQ(r.programmes[*r.preselected].text, "Brellin");  // the first row after the three entries

    // 9 is past the last of the nine entries and 0 is not kept, so both fall back to index 0.
    f.exec("UPDATE Settings SET MSA_Select = 9");
    EXPECT_EQ(f.run().preselected, 0u);
    f.exec("UPDATE Settings SET MSA_Select = 0");
    EXPECT_EQ(f.run().preselected, 0u);

    f.exec("DELETE FROM Diskette_Programs");
    f.dropMulticatFields();
    // With no rows and no MULTICAT fields the list is empty, so nothing is preselected at all.
    r = f.run();
    EXPECT_TRUE(r.programmes.empty());
    EXPECT_EQ(r.preselected, std::nullopt);
}

TEST(Startup, BannerAndSettingsValues)
{
    ScriptedMessages messages;
    StartupFixture f;
    f.exec("UPDATE Distributor SET D_Name = ?, D_Addr1 = NULL, D_City = ?, D_State = ?, D_Zip = ?, D_Phone = ?",
           {"Kestrel Wholesale", "Albany", "NY", "12207", "5184590172"});
    f.exec("UPDATE Settings SET wandport = 12, Invoice_FileName = ?, MSA_Include_Prices = 2", {" abc "});
    const auto r = f.run();
    // A NULL D_Addr1 shows as a single space, and the ten-digit phone is formatted. The trimmed,
    // upper-cased invoice name and wandport (the import type, which also sets the menu) are read
    // from Settings.
    ASSERT_TRUE(r.banner);
    EXPECT_EQ(r.banner->name, "Kestrel Wholesale");
    EXPECT_EQ(r.banner->addr1, " ");
    EXPECT_EQ(r.banner->cityLine, "Albany  NY  12207");
    EXPECT_EQ(r.banner->phone, "(518) 459-0172");
    EXPECT_EQ(shell::globals().invoiceFileName, "ABC");
    EXPECT_EQ(shell::globals().importType, 12);
    EXPECT_EQ(shell::globals().msaIncludePrices, 2);
    EXPECT_EQ(r.importMenu, shell::importMenuStates(12));

    // A NULL city leaves the two leading spaces, and a five-digit phone shows as a single space.
    f.exec("UPDATE Distributor SET D_City = NULL, D_Phone = ?", {"51845"});
    const auto again = f.run();
    EXPECT_EQ(again.banner->cityLine, "  NY  12207");
    EXPECT_EQ(again.banner->phone, " ");
}

TEST(Startup, MissingSettingsLeaveTheDefaults)
{
    ScriptedMessages messages;
    StartupFixture f;
    // NULL settings leave the import type unset and the selection at 0, and the menu is the one
    // for no type.
    f.exec("UPDATE Settings SET wandport = NULL, MSA_Select = NULL");
    auto r = f.run();
    EXPECT_TRUE(r.completed());
    EXPECT_EQ(shell::globals().importType, std::nullopt);
    EXPECT_EQ(r.importMenu, shell::importMenuStates(std::nullopt));
    EXPECT_EQ(r.msaSelect, 0);

    // A field missing from the table leaves its default; the others are read.
    f.exec("UPDATE Settings SET wandport = 14, MSA_Select = 4");
    // A column missing from Settings leaves only its own default; wandport and MSA_Select are
    // still read.
    f.exec("ALTER TABLE Settings DROP COLUMN Invoice_FileName");
    r = f.run();
    EXPECT_EQ(shell::globals().importType, 14);
    EXPECT_EQ(r.msaSelect, 4);
    EXPECT_EQ(shell::globals().invoiceFileName, "");

    // With no Settings row at all, start-up still completes silently with every default, including
    // the MSA output falling back to the data folder.
    f.exec("DELETE FROM Settings");
    r = f.run();
    EXPECT_TRUE(r.completed());
    EXPECT_EQ(shell::globals().importType, std::nullopt);
    EXPECT_EQ(r.msaSelect, 0);
    EXPECT_EQ(shell::globals().msaOutputPath, shell::globals().dataPath);
    EXPECT_TRUE(messages.shown().empty());
}

TEST(Startup, ErrorsWhileReadingTheMainDatabaseEndStartup)
{
    struct Case {
        const char* what;
        std::function<void(StartupFixture&)> spoil;
        int number;
        std::size_t programmesListed;
        const char* says = "";
    };
    // clang-format off
    const Case cases[] = {
        {"no distributor row", [](StartupFixture& f) { f.exec("DELETE FROM Distributor"); }, 3021, 0},
        {"no main database", [](StartupFixture& f) { std::filesystem::remove(f.mainDb()); }, 3024, 0},
        {"an empty main database", [](StartupFixture& f) { std::filesystem::resize_file(f.mainDb(), 0); }, 3049, 0,
         "is empty"},
        {"a description without value",
         [](StartupFixture& f) { f.addProgramme("ZZ", Value::null()); },
         94, 3},  // sorted first, after the three MULTICAT entries
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessages messages;
        StartupFixture f;
        // Settings are made non-default, so the later checks show they were never applied once
        // reading failed.
        f.exec("UPDATE Settings SET wandport = 12, MSA_Select = 1");
        // Each spoiling comes after the data folder has been set up, so the folder is found and
        // the failure lies in reading the main database.
        c.spoil(f);
        const auto r = f.run();
        EXPECT_TRUE(r.dataFolderFound);
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.error->number, c.number);
        EXPECT_NE(r.error->description.find(c.says), std::string::npos) << r.error->description;
        ASSERT_EQ(messages.shown().size(), 1u);
        // The single message reads "Error <number>", two CRLF pairs, then the description, under
        // the application title.
        EXPECT_EQ(messages.last().request.text, "Error " + std::to_string(c.number) + "\r\n\r\n" + r.error->description);
        EXPECT_EQ(messages.last().request.title, platform::applicationTitle());
        // A NULL description fails only after the three MULTICAT entries are listed; the other
        // cases fail before any entry. In every case start-up stops before the banner, the import
        // menu and the preselection.
        EXPECT_EQ(r.programmes.size(), c.programmesListed);
        EXPECT_FALSE(r.banner);
        EXPECT_FALSE(r.importMenuSet);
        EXPECT_EQ(r.preselected, std::nullopt);
        EXPECT_EQ(shell::globals().importType, std::nullopt);
    }
}

TEST(Startup, ControlDatabaseWithoutDataFolderOrUnreadable)
{
    {
        testsupport::TempFolder here;
        // An empty folder has no control database: start-up cannot find a data folder and returns
        // a fatal text.
        EXPECT_EQ(shell::checkControlDatabase(here.path()).state, shell::ControlState::Missing);
        const auto r = shell::runStartup({here.path()});
        EXPECT_FALSE(r.dataFolderFound);
        EXPECT_FALSE(r.fatalMessage.empty());
    }
    {
        StartupFixture f;
        EXPECT_EQ(shell::checkControlDatabase(f.workstation()).state, shell::ControlState::Ready);
        // A blank DataPath and a missing LocalControl row both give NoDataFolder, and start-up
        // then finds no data folder.
        f.execControl("UPDATE LocalControl SET DataPath = ?", {"  "});
        EXPECT_EQ(shell::checkControlDatabase(f.workstation()).state, shell::ControlState::NoDataFolder);
        EXPECT_FALSE(f.run().dataFolderFound);
        f.execControl("DELETE FROM LocalControl");
        EXPECT_EQ(shell::checkControlDatabase(f.workstation()).state, shell::ControlState::NoDataFolder);

        // The first-start set-up gives the row back, and keeps the data.
        f.exec("UPDATE Distributor SET D_Name = ?", {"Kept"});
        // Running the first-start set-up again puts the LocalControl row back without rebuilding
        // the main database: the distributor name written before it survives.
        shell::setUpWorkstation(f.workstation(), f.data());
        EXPECT_EQ(shell::checkControlDatabase(f.workstation()).state, shell::ControlState::Ready);
        ScriptedMessages messages;
        const auto r = f.run();
        ASSERT_TRUE(r.completed());
        EXPECT_EQ(r.banner->name, "Kept");
    }
    {
        testsupport::TempFolder here;
        // Text long enough to be read but not a database gives Unreadable with a problem text, and
        // start-up's fatal text includes that problem.
        std::ofstream(here / "wscontrl.db") << "this is not a database, just some text long enough to be read";
        const auto check = shell::checkControlDatabase(here.path());
        EXPECT_EQ(check.state, shell::ControlState::Unreadable);
        EXPECT_FALSE(check.problem.empty());
        const auto r = shell::runStartup({here.path()});
        EXPECT_FALSE(r.dataFolderFound);
        EXPECT_NE(r.fatalMessage.find(check.problem), std::string::npos);
    }
}

TEST(Startup, FirstStartCreatesTheFolderAndItsDatabases)
{
    testsupport::TempFolder temp;
    const auto here = temp / "ws";
    std::filesystem::create_directories(here);
    // The default data folder is "data" under the workstation folder, and before set-up it holds
    // no main database.
    const auto data = shell::defaultDataFolder(here);
    EXPECT_EQ(data, here / "data");
    EXPECT_FALSE(shell::holdsMainDatabase(data));
    shell::setUpWorkstation(here, data);
    EXPECT_TRUE(platform::fileExists(here / "wscontrl.db"));
    EXPECT_TRUE(shell::holdsMainDatabase(data));

    platform::Database main(data / "wsdist.db");
    // A fresh main database has exactly one Settings row and one Distributor row, and the Settings
    // row has these starting values.
    EXPECT_EQ(main.scalar("SELECT COUNT(*) FROM Settings").toInt32(), 1);
    EXPECT_EQ(main.scalar("SELECT COUNT(*) FROM Distributor").toInt32(), 1);
    const auto settings = main.queryFirst("SELECT * FROM Settings");
    EXPECT_EQ((*settings)["warehouseID"].toInt32(), 8);
    EXPECT_EQ((*settings)["Pricing_Option"].toText(), "");
    EXPECT_FALSE((*settings)["DisketteDrive"].toText().empty());
}

TEST(Startup, DemoDataFolderStartsWithItsDistributorAndSales)
{
    ScriptedMessages messages;
    testsupport::TempFolder temp;
    std::filesystem::create_directories(temp / "ws");
    // The demo folder is built for a given day, and the sales checks below count back from that
    // same day.
    shell::buildDemoDataFolder(temp / "data", platform::dates::make(2026, 3, 2));
    shell::setUpWorkstation(temp / "ws", temp / "data");
    const auto r = shell::runStartup({temp / "ws"});
    ASSERT_TRUE(r.completed());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(r.banner->name, "Kestrel Wholesale Supply");

    platform::Database db(temp / "data" / "wsdist.db");
    EXPECT_GE(db.scalar("SELECT COUNT(*) FROM Customer").toInt32(), 5);
    EXPECT_GE(db.scalar("SELECT COUNT(*) FROM Inventory WHERE Project_Identifier = ?", {"QV"}).toInt32(), 3);
    EXPECT_GE(db.scalar("SELECT COUNT(*) FROM Inventory WHERE Project_Identifier = ?", {"ZR"}).toInt32(), 3);
    // Sales in each of the four weeks before the day the demo was built.
    for (int week = 0; week < 4; ++week) {
        // Week 0 covers the seven days ending on the build day; each later week moves the end back
        // seven days. A window holds dates after end minus seven and up to end.
        const auto end = platform::dates::addDays(platform::dates::make(2026, 3, 2), -7 * week);
        EXPECT_GT(db.scalar("SELECT COUNT(*) FROM Item_Tracking WHERE Invoice_Date > ? AND Invoice_Date <= ?",
                            {platform::dates::addDays(end, -7), end})
                      .toInt32(),
                  0)
            << week;
    }
    // Every sale is of a demo customer and item.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Item_Tracking t WHERE NOT EXISTS (SELECT 1 FROM Customer c WHERE "
                        "c.C_Number = t.C_Number) OR NOT EXISTS (SELECT 1 FROM Inventory i WHERE i.Item_Number = "
                        "t.Item_Number)")
                  .toInt32(),
              0);

    // A second demo build over the same folder is refused and leaves it as it is.
    EXPECT_EQ(testsupport::errorNumber(
                  [&] { shell::buildDemoDataFolder(temp / "data", platform::dates::make(2026, 3, 2)); }),
              platform::err::DatabaseExists);
    // The refused second build leaves the first main database in place.
    EXPECT_TRUE(shell::holdsMainDatabase(temp / "data"));
}
