// The MULTICAT upgrade screen and the support screen with the flow of
// Utilities > "Support Utilities", on the scripted Messages service.

#include "common/main_data.h"
#include "common/modal_qt.h"
#include "old_main_database.h"
#include "platform/db.h"
#include "platform/messages.h"
#include "shell/multicat_upgrade.h"
#include "shell/support_launcher.h"
#include "shell/ui/multicat_upgrade.h"
#include "shell/ui/screen_registry.h"
#include "shell/ui/support_util.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::Answer;
using platform::ScriptedMessages;
using platform::Value;
using shell::ui::ScreenRegistry;
using shell::ui::ScreenRequest;
using shell::ui::ScreenResult;

class MulticatUpgradeScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.db.reset();
        shelltest::createOldMainDatabase(data.path, {"Customer.C_ChainStore", "Inventory.MSA_Category_Code"});
        data.db = std::make_unique<platform::Database>(data.path);
    }
    // Opens a separate connection on the file, so the answer reflects what the upgrade wrote to
    // disk. It is true once Customer has a C_ChainStore column.
    bool upgraded() { return platform::Database(data.path).column("Customer", "C_ChainStore").has_value(); }

    testsupport::MainData data;
    ScriptedMessages messages;
    shell::ui::multicatUpgrade screen;
};

// No leaves the status label hidden and the schema unchanged. Yes upgrades and shows the status. A
// third run on the upgraded database gets the nothing-to-do text.
TEST_F(MulticatUpgradeScreen, ProcessAsksThenUpgradesAndSaysSoTruly)
{
    messages.answer(Answer::No);
    screen.Command1->click();
    EXPECT_FALSE(screen.Label1->isVisibleTo(&screen));
    EXPECT_FALSE(upgraded());

    messages.answer(Answer::Yes);
    screen.Command1->click();
    EXPECT_TRUE(upgraded());
    EXPECT_TRUE(screen.Label1->isVisibleTo(&screen));
    EXPECT_EQ(screen.Label1->text(), "STATUS: Process Complete");
    // texts() holds every message recorded so far, so the question appears once for each of the
    // two clicks, ahead of the success note.
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"MULTICAT Upgrade: Are you sure ?",
                                                          "MULTICAT Upgrade: Are you sure ?",
                                                          "MULTICAT Upgrade was successful."}));
    // The title is compared exactly as the screen spells it.
    EXPECT_EQ(messages.shown()[0].request.title, "MULITCAT UPGRADE");

    // Clearing the record makes last() refer only to the third run.
    messages.clear();
    messages.answer(Answer::Yes);
    screen.Command1->click();
    EXPECT_EQ(messages.last().request.text, shell::kMulticatUpgradeNothingToDo);
}

// One Inventory row plus a trigger that aborts every UPDATE on Inventory makes a step of the
// upgrade fail. The test then expects exactly two messages, the question and the error, with the
// schema left unchanged.
TEST_F(MulticatUpgradeScreen, AFailedStepIsReportedAndNothingIsCalledSuccessful)
{
    data.db->exec("INSERT INTO Inventory (Item_Number, Project_Identifier) VALUES (1, 'ZR')");
    data.db->execScript("CREATE TRIGGER refuse BEFORE UPDATE ON Inventory BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    messages.answer(Answer::Yes);
    screen.Command1->click();
    EXPECT_FALSE(upgraded());
    EXPECT_EQ(screen.Label1->text(), "STATUS: Process Failed");
    ASSERT_EQ(messages.shown().size(), 2u);
    // rfind(prefix, 0) == 0 is a starts-with test: the error text begins with the step's label
    // followed by two carriage returns.
    EXPECT_EQ(messages.last().request.text.rfind("PATCH 03 Error Adding New Fields\r\r", 0), 0u);
    EXPECT_EQ(messages.last().request.title.rfind("Error: ", 0), 0u);
}

// Installs itself as the support program starter for as long as it lives and puts the previous
// starter back on destruction. Programs are never run: only their file names are recorded, and no
// failure is ever reported.
class RecordingStarter : public shell::ProgramStarter {
public:
    RecordingStarter() { previous_ = shell::ui::setSupportProgramStarter(this); }
    ~RecordingStarter() override { shell::ui::setSupportProgramStarter(previous_); }
    std::optional<Failure> start(const std::filesystem::path& program, const std::vector<std::string>&,
                                 const std::filesystem::path&) override
    {
        started.push_back(program.filename().string());
        return std::nullopt;
    }
    std::vector<std::string> started;

private:
    shell::ProgramStarter* previous_ = nullptr;
};

// Two Support_Programs rows, each with an existing file in the data folder. Each screen the
// registry is asked for is recorded by name and reported opened without being shown. TearDown
// removes the interceptor so later tests get real screens.
class SupportScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.db->exec("INSERT INTO Support_Programs (Selection, File_Name) VALUES ('Repair Database', 'fix.exe'), "
                      "('Compact Database', 'pack.exe')");
        std::ofstream(data.folder.path() / "fix.exe") << "x";
        std::ofstream(data.folder.path() / "pack.exe") << "x";
        ScreenRegistry::instance().setInterceptor([this](const ScreenRequest& r) {
            opened.push_back(r.name);
            ScreenResult result;
            result.opened = true;
            return result;
        });
    }
    void TearDown() override { ScreenRegistry::instance().setInterceptor({}); }

    // Runs the menu entry's flow; on the support screen the user types
    // `selection` and `password` and presses GO (or Exit when `exit`).
    void run(const QString& selection, const QString& password, bool exit = false)
    {
        // Runs once the flow shows its modal support screen. It fills the combo and the code box
        // and then clicks GO or Exit, which ends the modal call.
        testsupport::whenModalShown([=](QWidget* w) {
            auto* screen = qobject_cast<shell::ui::supportUtil*>(w);
            ASSERT_TRUE(screen);
            screen->Combo1->setEditText(selection);
            screen->txtPassword->setText(password);
            (exit ? screen->Command2 : screen->Command1)->click();
        });
        shell::ui::runSupportUtilities(nullptr);
    }

    testsupport::MainData data;
    ScriptedMessages messages;
    RecordingStarter starter;
    std::vector<std::string> opened;
};

// The combo opens with seven entries on the first one, and the code box masks input and holds at
// most seven characters. A selection of only spaces leaves choice unset, so the screen stays open.
TEST_F(SupportScreen, OpensOnTheFirstRowWithTheCodeHidden)
{
    shell::ui::supportUtil screen;
    EXPECT_EQ(screen.Combo1->count(), 7);
    EXPECT_EQ(screen.Combo1->currentText(), "Repair Database");
    EXPECT_EQ(screen.txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(screen.txtPassword->maxLength(), 7);
    screen.Combo1->setEditText("  ");
    screen.Command1->click();
    EXPECT_FALSE(screen.choice);  // an empty selection keeps it open
}

// Repair Database needs no code: it asks first, then starts fix.exe. "multicat" opens the
// multicatUpgrade screen through the registry and starts nothing. Exit neither starts nor asks, so
// the totals stay at one.
TEST_F(SupportScreen, RepairStartsAfterTheQuestionAndMulticatRunsTheUpgrade)
{
    messages.answer(Answer::Yes);
    run("Repair Database", "");
    EXPECT_EQ(starter.started, std::vector<std::string>{"fix.exe"});
    EXPECT_EQ(messages.texts(), std::vector<std::string>{shell::kLaunchQuestion});

    run("multicat", "zzz");
    EXPECT_EQ(opened, std::vector<std::string>{"multicatUpgrade"});
    EXPECT_EQ(starter.started.size(), 1u);

    run("Compact Database", "", true);  // Exit: nothing
    EXPECT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(messages.shown().size(), 1u);
}

// Compact Database is refused with kNoAccessCodeText while no code is set. Once the code is 12345,
// a wrong code does nothing and says nothing, and a name not in Support_Programs is refused by
// name. Only the right code followed by Yes starts pack.exe.
TEST_F(SupportScreen, ProtectedChoicesNeedTheCodeAndTypedProgramsTheList)
{
    run("Compact Database", "12345");
    EXPECT_EQ(messages.last().request.text, shell::kNoAccessCodeText);

    // The assertion expects a false or empty result from storing the code before the flows below
    // rely on it.
    ASSERT_FALSE(shell::setSupportAccessCode(*data.db, "12345"));
    messages.clear();
    run("Compact Database", "54321");  // wrong code: nothing, without a word
    EXPECT_TRUE(messages.shown().empty());
    run("sh", "12345");
    EXPECT_EQ(messages.last().request.text, "\"sh\" is not one of the support programs of this installation.");
    EXPECT_TRUE(starter.started.empty());

    messages.answer(Answer::Yes);
    run("Compact Database", "12345");
    EXPECT_EQ(starter.started, std::vector<std::string>{"pack.exe"});
}

}  // namespace
