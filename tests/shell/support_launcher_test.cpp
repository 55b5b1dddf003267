/*
 * Tests deciding and launching support programs from a data folder. SetUp lists seven selections
 * in Support_Programs, puts each program file in the folder and stores access code 24680.
 * decideSupport turns a menu pick or typed file name plus a password into an action, and
 * launchSupport asks a question, then hands the program to a ProgramStarter. RecordingStarter
 * stands in for that starter, so no process ever runs and each start can be checked or made to
 * fail.
 */
#include "shell/support_launcher.h"

#include "common/main_data.h"
#include "platform/db.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "shell/site_settings.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::Answer;
using platform::ScriptedMessages;
using platform::Value;
using shell::SupportDecision;
using Action = SupportDecision::Action;

// Runs nothing: each start is recorded and returns failure, which stays nullopt (success) until a
// test sets it.
class RecordingStarter : public shell::ProgramStarter {
public:
    struct Started {
        std::filesystem::path program;
        std::vector<std::string> arguments;
        std::filesystem::path folder;
    };
    std::optional<Failure> start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                 const std::filesystem::path& folder) override
    {
        started.push_back({program, arguments, folder});
        return failure;
    }
    std::vector<Started> started;
    std::optional<Failure> failure;
};

// A data folder whose installation lists its support programs, each file
// present, and has the access code 24680.
class SupportLauncher : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const auto& [selection, file] : std::vector<std::pair<const char*, const char*>>{
                 {"Repair Database", "dbrepair.exe"}, {"Compact Database", "dbcompact.exe"},
                 {"DB Patch", "Patch12.exe"},         {"Add Selection US", "addus.exe"},
                 {"Add Selection ZR", "addzr.exe"},   {"Add Selection", "addon.exe"},
                 {"Other", "tabletool.exe"}}) {
            data.db->exec("INSERT INTO Support_Programs (Selection, File_Name) VALUES (?, ?)",
                          {Value(selection), Value(file)});
            std::ofstream(data.folder.path() / file) << "program";
        }
        // A falsy result means the code was accepted; rejected codes give a truthy result (see the
        // five-digit test).
        ASSERT_FALSE(shell::setSupportAccessCode(*data.db, "24680"));
    }
    // typed marks the selection as a file name typed in rather than one picked from the list.
    SupportDecision decide(const std::string& selection, const std::string& password, bool typed = false)
    {
        return shell::decideSupport(*data.db, data.folder.path(), {selection, typed, password});
    }

    testsupport::MainData data;
    ScriptedMessages messages;
};

TEST_F(SupportLauncher, EachSelectionStartsOnlyItsListedProgram)
{
    // Repair needs no code, while Compact and typed names need 24680 (a wrong code gives Nothing,
    // with no message). A DB Patch password picks "Patch<n>.exe" only if listed, so 13 and a path
    // are refused. Add Selection picks by password: "us-2" gives addus and "Zr" gives addzr,
    // ignoring case, with addon otherwise. Typed names match the list ignoring case; names off the
    // list are refused. "multicat" runs the upgrade whatever the password, and a blank entry keeps
    // the dialog open.
    const struct {
        const char* selection;
        const char* password;
        bool typed;
        Action action;
        const char* program;  // Launch
    } cases[] = {
        {"Repair Database", "", false, Action::Launch, "dbrepair.exe"},
        {"Compact Database", "24680", false, Action::Launch, "dbcompact.exe"},
        {"Compact Database", "13579", false, Action::Nothing, ""},  // wrong code: nothing, no word
        {"DB Utilities", "24680", false, Action::Refused, ""},      // none listed
        {"DB Patch", "12", false, Action::Launch, "Patch12.exe"},
        {"DB Patch", "13", false, Action::Refused, ""},             // not a listed patch
        {"DB Patch", "/../../bin/sh", false, Action::Refused, ""},
        {"Add Selection", "us-2", false, Action::Launch, "addus.exe"},
        {"Add Selection", "Zr", false, Action::Launch, "addzr.exe"},
        {"Add Selection", "x", false, Action::Launch, "addon.exe"},
        {"TABLETOOL.EXE", "24680", true, Action::Launch, "tabletool.exe"},
        {"tabletool.exe", "1", true, Action::Nothing, ""},
        {"notepad.exe", "24680", true, Action::Refused, ""},        // outside the list
        {"../wsdist.db", "24680", true, Action::Refused, ""},
        {"multicat", "anything", true, Action::RunMulticatUpgrade, ""},
        {"  ", "24680", true, Action::StayOpen, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.selection) + " / " + c.password);
        const auto d = decide(c.selection, c.password, c.typed);
        EXPECT_EQ(d.action, c.action);
        if (c.action == Action::Launch) {
            // A launched program must lie in the data folder, match the listed name as the
            // platform compares file names, and carry no arguments.
            EXPECT_TRUE(platform::sameFileName(platform::pathToUtf8(d.program.filename()), c.program));
            EXPECT_TRUE(std::filesystem::equivalent(d.program.parent_path(), data.folder.path()));
            EXPECT_TRUE(d.arguments.empty());
        }
        if (c.action == Action::Refused) {
            EXPECT_FALSE(d.message.empty());
        }
    }
}

TEST_F(SupportLauncher, WithoutAnAccessCodeTheProtectedSelectionsAreRefusedWithAMessage)
{
    // Without a stored access code, the code-protected choices are refused with kNoAccessCodeText,
    // while Repair, which needs no code, still launches.
    data.db->exec("DELETE FROM Site_Settings");
    const auto d = decide("Compact Database", "24680");
    EXPECT_EQ(d.action, Action::Refused);
    EXPECT_EQ(d.message, shell::kNoAccessCodeText);
    EXPECT_EQ(decide("tabletool.exe", "", true).action, Action::Refused);
    EXPECT_EQ(decide("Repair Database", "").action, Action::Launch);
}

TEST_F(SupportLauncher, TheCodeIsStoredHashedAndMustBeFiveDigits)
{
    // The stored value never holds the plain digits, and only the same code matches. A plain
    // "24680" stored in place of the hash does not match either.
    const std::string stored = shell::readSiteSetting(*data.db, shell::kSupportAccessCodeSetting).value();
    EXPECT_EQ(stored.find("24680"), std::string::npos);
    EXPECT_TRUE(shell::accessCodeMatches(stored, "24680"));
    EXPECT_FALSE(shell::accessCodeMatches(stored, "2468"));
    EXPECT_FALSE(shell::accessCodeMatches("24680", "24680"));
    for (const char* bad : {"1234", "123456", "12a45", ""})
        EXPECT_TRUE(shell::setSupportAccessCode(*data.db, bad)) << bad;
    // Pins sha256Hex to a fixed digest of a fixed input.
    EXPECT_EQ(shell::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST_F(SupportLauncher, LaunchAsksThenStartsWithoutAShellOrReportsTheFailure)
{
    RecordingStarter starter;
    const auto d = decide("Repair Database", "");

    // A No answer starts nothing and returns false; after Yes, exactly one start is recorded with
    // the decided program, under kLaunchQuestion.
    messages.answer(Answer::No);
    EXPECT_FALSE(shell::launchSupport(d, starter, messages));
    EXPECT_TRUE(starter.started.empty());

    messages.answer(Answer::Yes);
    EXPECT_TRUE(shell::launchSupport(d, starter, messages));
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0].program, d.program);
    EXPECT_EQ(messages.last().request.text, shell::kLaunchQuestion);

    // A listed program whose file is gone: 53 and the path tried.
    std::filesystem::remove(d.program);
    messages.answer(Answer::Yes);
    EXPECT_FALSE(shell::launchSupport(d, starter, messages));
    EXPECT_EQ(messages.last().request.text, "53 : File not found");
    EXPECT_EQ(messages.last().request.title, platform::pathToUtf8(d.program));

    // A failure from the starter is shown as its number and text joined by " : ".
    starter.failure = shell::ProgramStarter::Failure{75, "Path/File access error"};
    const auto patch = decide("DB Patch", "12");
    messages.answer(Answer::Yes);
    EXPECT_FALSE(shell::launchSupport(patch, starter, messages));
    EXPECT_EQ(messages.last().request.text, "75 : Path/File access error");
}

}  // namespace
