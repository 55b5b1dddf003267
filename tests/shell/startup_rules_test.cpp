/*
 * Tests the start-up rules one function at a time, feeding literal values (null, empty and blank
 * text among them) and checking the exact result, so each rule's edge cases are pinned down apart
 * from a full start. The control-database tests are the exception: they lay files down in a fresh
 * temporary folder, and the expected name depends on which files exist and whether each one holds
 * tables. The table-driven tests wrap every row in SCOPED_TRACE, so a failing row names its own
 * case.
 */
#include "shell/startup_rules.h"

#include "common/temp_folder.h"
#include "platform/database.h"
#include "shell/workstation_setup.h"

#include <gtest/gtest.h>

#include <fstream>

using platform::Value;
using namespace shell;

namespace {

// The platform's preferred separator as a one-character string, so the expectations hold whichever
// separator the system uses: on a '/' system "/srv/data" + sep() is "/srv/data/".
std::string sep() { return std::string(1, static_cast<char>(std::filesystem::path::preferred_separator)); }

}  // namespace

TEST(StartupRules, FolderRuleAppendsOneSeparatorAndDropsBlanks)
{
    // A separator is appended only when the value does not already end in one; the next line shows
    // an existing trailing '/' kept as it is, not doubled.
    EXPECT_EQ(folderPath("/srv/data").string(), "/srv/data" + sep());
    EXPECT_EQ(folderPath("/srv/data/").string(), "/srv/data/");
    // Surrounding blanks are trimmed before the trailing-separator check, so " /srv/data " becomes
    // "/srv/data" plus one separator.
    EXPECT_EQ(folderPath(" /srv/data ").string(), "/srv/data" + sep());
    // Blanks around a value that already ends with a separator would spoil
    // every database path built on it.
    EXPECT_EQ(folderPath(" /srv/data/ ").string(), "/srv/data/");
}

TEST(StartupRules, MsaOutputFolderFallsBackToTheDataFolder)
{
    const std::filesystem::path data = folderPath("/srv/data");
    // Null, empty and blank-only values all count as unset and give back the data folder
    // unchanged; a real value goes through the same folder rule as the data folder.
    EXPECT_EQ(msaOutputFolder(Value::null(), data), data);
    EXPECT_EQ(msaOutputFolder(Value(""), data), data);
    EXPECT_EQ(msaOutputFolder(Value("   "), data), data);
    EXPECT_EQ(msaOutputFolder(Value("/out"), data).string(), "/out" + sep());
    EXPECT_EQ(msaOutputFolder(Value("/out/"), data).string(), "/out/");
}

TEST(StartupRules, InvoiceFileNameIsTrimmedAndUpperCased)
{
    // Blanks are trimmed from both ends before upper-casing; a null value gives an empty name
    // rather than a failure.
    EXPECT_EQ(invoiceFileName(Value(" abc ")), "ABC");
    EXPECT_EQ(invoiceFileName(Value("  krq")), "KRQ");
    EXPECT_EQ(invoiceFileName(Value::null()), "");
    EXPECT_EQ(invoiceFileName(Value("")), "");
}

TEST(StartupRules, ControlDatabaseChoice)
{
    testsupport::TempFolder temp;
    const auto& folder = temp.path();
    // With neither file present, the plain name is still the answer, as the name to create.
    EXPECT_EQ(controlDatabaseName(folder), "wscontrl.db");
    std::ofstream(folder / "wscontrl.db") << "";
    EXPECT_EQ(controlDatabaseName(folder), "wscontrl.db");
    std::ofstream(folder / "wscontrl_qv.db") << "";
    // Once "wscontrl_qv.db" exists it is preferred, both alongside the plain file and after the
    // plain file is removed.
    EXPECT_EQ(controlDatabaseName(folder), "wscontrl_qv.db");
    std::filesystem::remove(folder / "wscontrl.db");
    EXPECT_EQ(controlDatabaseName(folder), "wscontrl_qv.db");
}

// A control database file without tables (a first start stopped while it
// built it, or a copy cut short) is no control database: it never hides the
// workstation's other one, which names its data folder.
TEST(StartupRules, AControlDatabaseWithoutTablesGivesWayToOneWithTables)
{
    // Each enumerator says how one candidate file is laid down; said is indexed by the
    // enumerator's position, so its order must match the enum's.
    enum class Stands { Nothing, EmptyFile, NoTables, Tables, NoDatabase };
    const char* const said[] = {"nothing", "an empty file", "no tables", "tables", "no database"};
    // NoTables makes an opened database that has no tables, Tables builds a real control database
    // pointing at a "data" subfolder, and NoDatabase writes text that is not a database.
    const auto make = [](const std::filesystem::path& file, Stands what) {
        switch (what) {
        case Stands::Nothing: break;
        case Stands::EmptyFile: testsupport::writeBytes(file, ""); break;
        case Stands::NoTables: testsupport::newDatabase(file); break;
        case Stands::Tables: createControlDatabase(file, file.parent_path() / "data"); break;
        case Stands::NoDatabase: testsupport::writeBytes(file, "not a database at all"); break;
        }
    };
    struct Case {
        Stands qv, plain;
        const char* chosen;
    };
    // Only the first two rows let the plain file win: the _qv file is empty or tableless while the
    // plain file has tables. A _qv file holding mere text still wins over a plain file with
    // tables, so only an empty or tableless database gives way.
    const Case cases[] = {
        {Stands::EmptyFile, Stands::Tables, "wscontrl.db"},
        {Stands::NoTables, Stands::Tables, "wscontrl.db"},
        // Otherwise "wscontrl_qv.db" wins wherever a file stands.
        {Stands::Tables, Stands::Tables, "wscontrl_qv.db"},
        {Stands::NoTables, Stands::Nothing, "wscontrl_qv.db"},
        {Stands::NoTables, Stands::EmptyFile, "wscontrl_qv.db"},
        {Stands::EmptyFile, Stands::NoDatabase, "wscontrl_qv.db"},
        {Stands::NoDatabase, Stands::Tables, "wscontrl_qv.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("wscontrl_qv.db: ") + said[static_cast<int>(c.qv)] +
                     ", wscontrl.db: " + said[static_cast<int>(c.plain)]);
        // A fresh folder for each row, so files from an earlier row cannot sway the choice.
        testsupport::TempFolder temp;
        make(temp / "wscontrl_qv.db", c.qv);
        make(temp / "wscontrl.db", c.plain);
        EXPECT_EQ(controlDatabaseName(temp.path()), c.chosen);
    }

    // The workstation starts on its data folder, not as a first start.
    testsupport::TempFolder temp;
    make(temp / "wscontrl_qv.db", Stands::EmptyFile);
    make(temp / "wscontrl.db", Stands::Tables);
    // checkControlDatabase applies the same choice, so it reports Ready under the plain name
    // instead of treating the empty _qv file as a first start.
    const ControlCheck check = checkControlDatabase(temp.path());
    EXPECT_EQ(check.state, ControlState::Ready);
    EXPECT_EQ(check.name, "wscontrl.db");
}

TEST(StartupRules, RoutingMarksFollowTheTwoSpellingsOnly)
{
    // Only the all-capitals "MULTICAT" and the "Multicat" spelling give mark 1; all lower case and
    // "MultiCat" give 0.
    EXPECT_EQ(routingMark("Vornak"), 0);
    EXPECT_EQ(routingMark("PEPSICO MULTICAT"), 1);
    EXPECT_EQ(routingMark("Snacks Multicat"), 1);
    EXPECT_EQ(routingMark("pepsico multicat"), 0);
    EXPECT_EQ(routingMark("MultiCat"), 0);
}

TEST(StartupRules, ProgrammeRowsListedUnlessR7OrWithoutCode)
{
    // A row is hidden only when its code is exactly "R7" (lower-case "r7" is listed) or null; an
    // empty code still counts as a code and is listed.
    EXPECT_TRUE(listsProgramme(Value("QV")));
    EXPECT_TRUE(listsProgramme(Value("")));
    EXPECT_TRUE(listsProgramme(Value("r7")));
    EXPECT_FALSE(listsProgramme(Value("R7")));
    EXPECT_FALSE(listsProgramme(Value::null()));
}

TEST(StartupRules, Preselection)
{
    // preselection(select, count) keeps select only from 1 up to count - 1. At or past count, zero
    // or negative, it falls back to 0: (6, 6) gives 0 because index 6 lies past the last of six
    // entries. With no entries at all there is nothing to select, so nullopt.
    EXPECT_EQ(preselection(2, 6), 2u);
    EXPECT_EQ(preselection(5, 6), 5u);
    EXPECT_EQ(preselection(6, 6), 0u);
    EXPECT_EQ(preselection(0, 6), 0u);
    EXPECT_EQ(preselection(-1, 6), 0u);
    EXPECT_EQ(preselection(1, 1), 0u);
    EXPECT_EQ(preselection(3, 0), std::nullopt);
}

TEST(StartupRules, BannerTexts)
{
    DistributorBanner d;
    d.name = "Hudson Valley Wholesale";
    d.addr1 = "14 Broadway";
    d.city = "Albany";
    d.state = "NY";
    d.zip = "12207";
    d.phone = "5184630192";
    const BannerTexts t = bannerTexts(d);
    EXPECT_EQ(t.name, "Hudson Valley Wholesale");
    EXPECT_EQ(t.addr1, "14 Broadway");
    // A field never set becomes a single space, while a field set to empty text stays empty (as
    // addr1 does below).
    EXPECT_EQ(t.addr2, " ");
    // City, state and zip are joined with two spaces each; a missing city leaves the two leading
    // spaces, as in "  NY  12207".
    EXPECT_EQ(t.cityLine, "Albany  NY  12207");
    EXPECT_EQ(t.phone, "(518) 463-0192");

    DistributorBanner empty;
    empty.state = "NY";
    empty.zip = "12207";
    empty.addr1 = "";
    const BannerTexts e = bannerTexts(empty);
    EXPECT_EQ(e.name, " ");
    EXPECT_EQ(e.addr1, "");  // an empty text is a value
    EXPECT_EQ(e.cityLine, "  NY  12207");
    EXPECT_EQ(e.phone, " ");

    // Only a ten-digit value is formatted as "(518) 463-0192"; five or nine digits, or no value,
    // give a single space.
    EXPECT_EQ(phoneText(std::string("51846")), " ");
    EXPECT_EQ(phoneText(std::string("518463019")), " ");
    EXPECT_EQ(phoneText(std::nullopt), " ");
}

TEST(StartupRules, LogoChoice)
{
    testsupport::TempFolder temp;
    const auto& folder = temp.path();
    std::ofstream(folder / "LOGO.BMP") << "x";

    // An empty name asks for the logo to be cleared, while no name at all neither clears nor picks
    // a file.
    EXPECT_TRUE(logoChoice(std::string(""), folder).clear);
    EXPECT_FALSE(logoChoice(std::nullopt, folder).clear);
    EXPECT_FALSE(logoChoice(std::nullopt, folder).file);
    // The name is matched without regard to letter case, and the chosen file keeps its on-disk
    // spelling "LOGO.BMP"; a name with no matching file gives neither a file nor a clear.
    const LogoChoice found = logoChoice(std::string("logo.bmp"), folder);
    ASSERT_TRUE(found.file);
    EXPECT_EQ(found.file->filename(), "LOGO.BMP");
    const LogoChoice missing = logoChoice(std::string("other.bmp"), folder);
    EXPECT_FALSE(missing.clear);
    EXPECT_FALSE(missing.file);
}

TEST(StartupRules, ImportMenuForEveryDataImportType)
{
    struct Row {
        std::optional<int> type;
        ImportMenuStates states;
        const char* csvScreen;
        const char* tabScreen;
    };
    // The five menu flags for every type not given its own row: null, 0, 1, 4 to 6, 8, 19 and -1
    // all get these. Only 13, 15 and 18 change the CSV screen, and only 14, 16 and 17 change the
    // tab screen.
    const ImportMenuStates base{true, true, true, true, false};
    // clang-format off
    const Row rows[] = {
        {std::nullopt, base, "ImportCSV", "ImportOlvane"},
        {0, base, "ImportCSV", "ImportOlvane"},
        {1, base, "ImportCSV", "ImportOlvane"},
        {4, base, "ImportCSV", "ImportOlvane"},
        {5, base, "ImportCSV", "ImportOlvane"},
        {6, base, "ImportCSV", "ImportOlvane"},
        {7, {true, false, false, false, false}, "ImportCSV", "ImportOlvane"},
        {8, base, "ImportCSV", "ImportOlvane"},
        {9, {false, false, true, true, false}, "ImportCSV", "ImportOlvane"},
        {10, {true, false, false, true, false}, "ImportCSV", "ImportOlvane"},
        {11, {false, false, false, true, false}, "ImportCSV", "ImportOlvane"},
        {12, {false, false, false, false, true}, "ImportCSV", "ImportOlvane"},
        {13, {false, false, false, false, true}, "ImportQuessel", "ImportOlvane"},
        {14, {false, false, true, false, false}, "ImportCSV", "ImportMorvath"},
        {15, {false, false, false, false, true}, "ImportCSVZendry", "ImportOlvane"},
        {16, {false, false, true, false, false}, "ImportCSV", "ImportDrumlee"},
        {17, {false, false, true, false, false}, "ImportCSV", "ImportPalvero"},
        {18, {false, false, false, false, true}, "ImportTamrock", "ImportOlvane"},
        {19, base, "ImportCSV", "ImportOlvane"},
        {-1, base, "ImportCSV", "ImportOlvane"},
    };
    // clang-format on
    for (const Row& row : rows) {
        // Names the type, or "none" for null, so a failing row can be told apart.
        SCOPED_TRACE(row.type ? std::to_string(*row.type) : "none");
        EXPECT_EQ(importMenuStates(row.type), row.states);
        EXPECT_EQ(csvImportScreen(row.type), row.csvScreen);
        EXPECT_EQ(tabImportScreen(row.type), row.tabScreen);
    }
}
