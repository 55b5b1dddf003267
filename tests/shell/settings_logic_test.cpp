// The rules and tools behind the settings screens and the shared dialogs.

#include "shell/startup_fixture.h"

#include "common/file_access.h"
#include "common/other_user.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "shell/dialog_rules.h"
#include "shell/options_tools.h"
#include "shell/settings_rules.h"
#include "shell/vendor_programmes.h"

#include <gtest/gtest.h>

#include <fstream>

using platform::ScriptedMessages;
using platform::Value;

TEST(OptionsTools, ImportFolderIsCreatedOnceAndSaysSo)
{
    ScriptedMessages messages;
    testsupport::TempFolder data;
    // The trailing empty component gives the path a final separator, as the message shows it.
    const std::filesystem::path folder = data.path() / "data" / "";

    // Returns true only when it made the folder.
    EXPECT_TRUE(shell::createImportFolder(data.path()));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().request.text, "Folder was created: " + platform::pathToUtf8(folder));
    EXPECT_EQ(messages.last().request.title, "Import Folder");

    // The second call returns false and adds no box.
    EXPECT_FALSE(shell::createImportFolder(data.path()));
    EXPECT_EQ(messages.shown().size(), 1u);
}

TEST(OptionsTools, ImportFolderOfAnotherLetterCaseCountsAsThere)
{
    ScriptedMessages messages;
    testsupport::TempFolder data;
    // The folder exists only as "DATA", in another letter case.
    std::filesystem::create_directory(data / "DATA");
    EXPECT_FALSE(shell::createImportFolder(data.path()));
    EXPECT_TRUE(messages.shown().empty());
    const auto entries = std::distance(std::filesystem::directory_iterator(data.path()), {});
    // One entry shows no second "data" folder was made, even on a case-sensitive file system.
    EXPECT_EQ(entries, 1);
}

TEST(OptionsTools, ImportFolderFailuresShowTheErrorTitledWithItsNumber)
{
    ScriptedMessages messages;
    testsupport::TempFolder temp;

    // A data folder that is not there is never created behind the user's back.
    EXPECT_FALSE(shell::createImportFolder(temp / "missing"));
    EXPECT_FALSE(std::filesystem::exists(temp / "missing"));
    EXPECT_EQ(messages.last().request.text, "Path not found");
    // The title is the error number as text.
    EXPECT_EQ(messages.last().request.title, "76");

    // A file named like the folder stands in its way.
    std::ofstream(temp / "data") << "x";
    EXPECT_FALSE(shell::createImportFolder(temp.path()));
    EXPECT_EQ(messages.last().request.text, "Path/File access error");
    EXPECT_EQ(messages.last().request.title, "75");
}

// A data folder shared with a group through access lists as the README has
// it, made by an administrator and closed to everyone else: the import
// folder that one member has Options create there is passed by the other
// members, who read the files put in it.
TEST(OptionsTools, AnImportFolderAMemberMakesInAFolderSharedThroughAnAccessListIsPassedByTheGroup)
{
    SKIP_UNLESS_ROOT();
    testsupport::TempFolder temp;
    const std::filesystem::path data = temp / "shop";
    std::filesystem::create_directory(data);
    // The mode bits leave the folder open to its owner only, so other members can pass it only
    // through the access list.
    testsupport::setAccess(data, {0700, 0, 0});
    // Fails when setfacl is unavailable; the message names the package to install.
    ASSERT_TRUE(testsupport::shareThroughAccessList(data, testsupport::kSharedGroup))
        << "setfacl (scripts/install-deps installs the package acl)";
    // The file the member writes into the import folder and the other member reads.
    const std::filesystem::path sales = shell::importFolder(data) / "sales.txt";

    // Runs as the data owner, with the shared group as a supplementary group.
    testsupport::OtherUser member(
        [&](testsupport::OtherUser& me) {
            ScriptedMessages messages;
            const bool made = shell::createImportFolder(data);
            testsupport::writeBytes(sales, "sales");
            me.send(made ? "made" : messages.last().request.text);
        },
        testsupport::kDataOwner, {testsupport::kDataOwner, testsupport::kSharedGroup});
    // The member made the folder and wrote the file without an error box.
    ASSERT_EQ(member.receive(), "made");
    // Runs as a second member of the shared group who did not create anything.
    testsupport::OtherUser other(
        [&](testsupport::OtherUser& me) {
            try {
                // A read failure is sent as its description, so the comparison below shows why it
                // failed.
                me.send(platform::readTextFile(sales));
            } catch (const platform::Error& e) {
                me.send(e.description());
            }
        },
        testsupport::kOtherMember, {testsupport::kOtherMember, testsupport::kSharedGroup});
    EXPECT_EQ(other.receive(), "sales");
}

TEST(OptionsTools, InvoiceMasterTableIsAddedOnceThenRefused)
{
    ScriptedMessages messages;
    shelltest::StartupFixture f;

    // The first call creates invoice_master and returns true.
    EXPECT_TRUE(shell::createInvoiceMasterTable(f.mainDb()));
    EXPECT_EQ(messages.last().request.text, "TABLE MODIFICATION: All Done");
    EXPECT_EQ(messages.last().request.title, platform::applicationTitle());
    {
        platform::Database db(f.mainDb());
        std::vector<std::string> names;
        for (const auto& c : db.columns("invoice_master"))
            names.push_back(c.name);
        // The columns and their order as created.
        EXPECT_EQ(names, (std::vector<std::string>{"Invoice_Number", "Invoice_Date", "C_Number"}));
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM invoice_master").toInt32(), 0);
        // The defaults of the two numbers.
        db.exec("INSERT INTO invoice_master (Invoice_Date) VALUES ('2026-12-01')");
        const auto row = db.queryFirst("SELECT Invoice_Number, C_Number FROM invoice_master");
        EXPECT_EQ((*row)["Invoice_Number"].toInt32(), 0);
        EXPECT_EQ((*row)["C_Number"].toInt32(), 0);
    }

    // The second call finds the table present, refuses with error 3010 and returns false.
    EXPECT_FALSE(shell::createInvoiceMasterTable(f.mainDb()));
    EXPECT_EQ(messages.last().request.text, "Error Modifying Table");
    EXPECT_EQ(messages.last().request.title, "Error: 3010");
    // The table kept its row: the refusal touched nothing.
    platform::Database db(f.mainDb());
    // The row inserted above is still there.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM invoice_master").toInt32(), 1);
}

TEST(OptionsTools, InvoiceMasterWithoutMainDatabaseIsReportedTheSameWay)
{
    ScriptedMessages messages;
    testsupport::TempFolder temp;
    // With no main database file, the call fails.
    EXPECT_FALSE(shell::createInvoiceMasterTable(temp / "wsdist.db"));
    EXPECT_EQ(messages.last().request.text, "Error Modifying Table");
    EXPECT_EQ(messages.last().request.title.rfind("Error: ", 0), 0u);
    // Reporting the failure did not create the file.
    EXPECT_FALSE(std::filesystem::exists(temp / "wsdist.db"));
}

TEST(OptionsRules, IncludePricesPositionOfTheStoredValue)
{
    // clang-format off
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0}, {"1", 1}, {"2", 2}, {"", 0}, {"x", 0}, {"3", std::nullopt}, {"-1", std::nullopt},
    };
    // clang-format on
    for (const auto& [stored, position] : cases)
        EXPECT_EQ(shell::includePricesPosition(stored), position) << stored;
    EXPECT_EQ(shell::includePricesEntries().size(), 3u);
    // Nineteen entries for the data import type, the last being "18".
    EXPECT_EQ(shell::dataImportTypeEntries().size(), 19u);
    EXPECT_EQ(shell::dataImportTypeEntries().back(), "18");
    EXPECT_EQ(shell::excelVersionEntries(), (std::vector<std::string>{"3", "4", "5", "8"}));
}

TEST(OptionsRules, NumberBoxesTakeDigitsOnly)
{
    // Digits within the limit, empty text, and digits with spaces around them raise no problem.
    EXPECT_FALSE(shell::wholeNumberBoxProblem("Customer number start", "123456", 6));
    EXPECT_FALSE(shell::wholeNumberBoxProblem("Customer number start", "", 6));
    EXPECT_FALSE(shell::wholeNumberBoxProblem("Customer number start", " 12 ", 6));
    // The message names the box and its digit limit.
    EXPECT_EQ(shell::wholeNumberBoxProblem("Customer number start", "12a", 6),
              "The Customer number start must be a whole number of 6 digits or less.");
    EXPECT_TRUE(shell::wholeNumberBoxProblem("Customer number start", "-5", 6));
    EXPECT_TRUE(shell::wholeNumberBoxProblem("Customer number start", "1.5", 6));
    // For a one-digit limit, the wording is singular: "1 digit".
    EXPECT_EQ(shell::wholeNumberBoxProblem("MSA Select", "a", 1), "The MSA Select must be a whole number of 1 digit.");
}

TEST(VendorProgrammeRules, RowsThatWouldVanishOrBreakStartupAreRefused)
{
    struct Case {
        Value code, description;
        const char* problemStart;  // nullptr: the row may be stored
    };
    // clang-format off
    const Case cases[] = {
        {Value("FL"), Value("Frito Lay Fresh"), nullptr},
        {Value("PX"), Value("PEPSICO MULTICAT"), nullptr},
        {Value::null(), Value("Frito Lay Fresh"), "A Code must be entered"},
        {Value(""), Value("Frito Lay Fresh"), "A Code must be entered"},
        {Value("  "), Value("Frito Lay Fresh"), "A Code must be entered"},
        {Value("QV"), Value("Vornak 2"), "The Code QV is kept for a main program"},
        {Value("us"), Value("Vornak 2"), "The Code us is kept for a main program"},
        {Value("ZR"), Value("Vornak 2"), "The Code ZR is kept"},
        {Value("R7"), Value("Vornak 2"), "The Code R7 is kept"},
        {Value("FL"), Value::null(), "A Description must be entered"},
        {Value("FL"), Value(" "), "A Description must be entered"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto problem = shell::programmeRowProblem(c.code, c.description);
        if (!c.problemStart) {
            EXPECT_FALSE(problem) << *problem;
        } else {
            ASSERT_TRUE(problem) << c.problemStart;
            // rfind at position 0 returning 0 means the problem begins with the expected text.
            EXPECT_EQ(problem->rfind(c.problemStart, 0), 0u) << *problem;
        }
    }
}

TEST(VendorProgrammeRules, RecordSourceLeavesOutTheMainProgrammes)
{
    shelltest::StartupFixture f;
    // R7, PX and a code-less row are added alongside the fixture's own programmes.
    f.addProgramme("R7", "Hidden R7");
    f.addProgramme("PX", "Alpha Snacks");
    f.addProgramme(Value::null(), "No code");
    platform::Database db(f.mainDb());
    const auto q = shell::otherProgrammesQuery();
    std::vector<std::string> listed;
    for (const auto& row : db.query(q.sql, q.params))
        listed.push_back(row["Program_Desc"].toText());
    // Neither R7 nor the code-less row is listed; PX joins the fixture's rows, and the expected
    // list is alphabetical.
    EXPECT_EQ(listed, (std::vector<std::string>{"Alpha Snacks", "Frito Lay", "Frito Lay New", "M&M Mars"}));
}

TEST(DialogRules, WholeNumberEntry)
{
    // clang-format off
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"3", 3},
        {"0", 0},
        {"2.5", 2},
        {"3.5", 4},
        {" 12 ", 12},
        {"123456", 123456},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"99999999999", std::nullopt},
    };
    // clang-format on
    for (const auto& [text, number] : cases)
        EXPECT_EQ(shell::wholeNumberEntry(text), number) << text;
}

TEST(DialogRules, StartNumTakesOnlyAnItemNumberOfOneToSixPlainDigits)
{
    // clang-format off
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"1", 1},         {"000042", 42},    {"999999", 999999}, {"0", std::nullopt},  {"-5", std::nullopt},
        {"1,5", std::nullopt}, {"1e3", std::nullopt}, {"1.5", std::nullopt}, {"+7", std::nullopt},
        {" 7", std::nullopt},  {"1234567", std::nullopt}, {"", std::nullopt}, {"12a", std::nullopt},
    };
    // clang-format on
    for (const auto& [text, number] : cases)
        EXPECT_EQ(shell::startNumEntry(text), number) << text;
}

TEST(DialogRules, StartNumTargetIsTheGridOnlyForExactlyGrid)
{
    // The match is exact and case-sensitive: "grid" goes to addItem.
    EXPECT_EQ(shell::startNumTarget("GRID"), "addItemGrid");
    EXPECT_EQ(shell::startNumTarget("grid"), "addItem");
    EXPECT_EQ(shell::startNumTarget(""), "addItem");
    EXPECT_EQ(shell::startNumTarget("mainmenu"), "addItem");
}

TEST(DialogRules, FieldSetCorrections)
{
    struct Case {
        std::size_t index;
        const char* typed;
        std::optional<std::string> corrected;
    };
    // clang-format off
    const Case cases[] = {
        {0, "1.25", std::nullopt}, {0, "x", "0"},          {4, "", "0"},
        {9, "x", std::nullopt},    {9, "", std::nullopt},  {10, "x", "1"},
        {10, "12", std::nullopt},  {11, "150", "1"},       {11, "0", "1"},
        {11, "99", std::nullopt},  {11, "1", std::nullopt}, {11, "b", "1"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(shell::fieldSetCorrection(c.index, c.typed), c.corrected) << c.index << " " << c.typed;
    EXPECT_EQ(shell::fieldSetMessage(11),
              "Invalid Entry For Price Class: Selection will be cleared ... please verify settings before proceeding.");
}

TEST(SettingsRules, PrinterAtAStoredPosition)
{
    const std::vector<std::string> printers{"Invoices", "Labels"};
    // Positions count from 0. A position past the end, a negative one, Null or an empty list gives
    // an empty name.
    EXPECT_EQ(shell::printerAt(printers, Value(1)), "Labels");
    EXPECT_EQ(shell::printerAt(printers, Value(0)), "Invoices");
    EXPECT_EQ(shell::printerAt(printers, Value(2)), "");
    EXPECT_EQ(shell::printerAt(printers, Value(-1)), "");
    EXPECT_EQ(shell::printerAt(printers, Value::null()), "");
    EXPECT_EQ(shell::printerAt({}, Value(0)), "");
}

TEST(SettingsRules, AboutVersionLineHoldsVersionOnce)
{
    EXPECT_EQ(shell::aboutVersionLine("Version 1.0.0"), "Single-User Version 1.0.0 MULTICAT TOB");
}

TEST(SettingsRules, DistributorBannerFromTheRowsFields)
{
    // The lambda stands for a row read by field name, with every unlisted field Null.
    const auto banner = shell::distributorBanner([](std::string_view field) {
        if (field == "D_Name")
            return Value("Hudson Valley Wholesale");
        if (field == "D_Phone")
            return Value("5184630192");
        return Value::null();
    });
    EXPECT_EQ(banner.name, "Hudson Valley Wholesale");
    EXPECT_EQ(banner.phone, "5184630192");
    // Fields that read as Null are left empty in the banner.
    EXPECT_FALSE(banner.addr1);
    EXPECT_FALSE(banner.logo);
}

TEST(SettingsRules, TheOutputDriveIsAFullFolderPath)
{
    using shell::OutputDriveState;
    struct Case {
        std::string stored;
        OutputDriveState state;
    };
    // Blank text is NotSet, and a name without a root is Relative.
    std::vector<Case> cases{{"", OutputDriveState::NotSet},
                            {"  ", OutputDriveState::NotSet},
                            {"Outgoing", OutputDriveState::Relative},
                            {"out/week", OutputDriveState::Relative},
#ifdef _WIN32
                            {"A", OutputDriveState::Folder},
                            {"e:", OutputDriveState::Folder},
                            {"E:\\Outgoing", OutputDriveState::Folder},
#else
                            // No drive letters here: a lone letter names no folder.
                            {"A", OutputDriveState::NotSet},
                            {"e:", OutputDriveState::NotSet},
                            {" /media/usb ", OutputDriveState::Folder},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.stored + "\"");
        const shell::OutputDrive drive = shell::outputDrive(c.stored);
        EXPECT_EQ(drive.state, c.state);
        // folder is filled only in the Folder state.
        EXPECT_EQ(drive.folder.empty(), c.state != OutputDriveState::Folder);
        // Only a Relative path produces a problem text.
        EXPECT_EQ(shell::outputDriveProblem(c.stored).has_value(), c.state == OutputDriveState::Relative);
    }
#ifndef _WIN32
    // Spaces around the stored path are trimmed.
    EXPECT_EQ(shell::outputDrive(" /media/usb ").folder, std::filesystem::path("/media/usb"));
#endif
    // The problem text quotes the stored value.
    EXPECT_NE(shell::outputDriveProblem("Outgoing")->find("\"Outgoing\""), std::string::npos);
}

TEST(SettingsRules, AMissingDataFolderIsOfferedForCreation)
{
    testsupport::TempFolder temp;
    // Empty text and an existing folder give no question.
    EXPECT_FALSE(shell::missingDataFolderQuestion(""));
    EXPECT_FALSE(shell::missingDataFolderQuestion(platform::pathToUtf8(temp.path())));
    const std::string missing = platform::pathToUtf8(temp / "new" / "data") + "/";
    const auto question = shell::missingDataFolderQuestion(missing);
    ASSERT_TRUE(question);
    // The question names the missing path and asks with CRLF line breaks.
    EXPECT_EQ(*question, "The data folder " + missing + " does not exist.\r\n\r\nCreate it now?");
}
