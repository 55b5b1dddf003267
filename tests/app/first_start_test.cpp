// A first start that cannot be completed says which of its two databases is
// at fault: the data folder's main database, or the workstation's control
// database in the folder the program starts in.

#include "app/first_start.h"
#include "common/file_access.h"
#include "common/other_user.h"
#include "common/temp_folder.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "shell/startup_rules.h"
#include "shell/workstation_setup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

#ifndef _WIN32

namespace fs = std::filesystem;
using testsupport::kOtherId;
using testsupport::setAccess;

// The start folder and its data folder, both writable for the other user;
// what root makes in them stays root's, readable by all.
struct StartFolder {
    StartFolder()
    {
        setAccess(temp.path(), {0777, 0, 0});
        fs::create_directory(data);
        setAccess(data, {0777, 0, 0});
    }
    fs::path control() const { return temp / shell::controlDatabaseName(temp.path()); }

    testsupport::TempFolder temp;
    const fs::path data = temp / "data";
};

// The first start as the other user: the text and title of the box shown,
// or "started".
std::string firstStartAsOtherUser(const StartFolder& start)
{
    testsupport::OtherUser user([&](testsupport::OtherUser& me) {
        platform::ScriptedMessages messages;
        const bool ready = app::prepareWorkstation(start.temp.path(), true);
        me.send(ready ? "started" : messages.last().request.title + " | " + messages.last().request.text);
    });
    return user.receive();
}

TEST(FirstStart, AControlDatabaseThatCannotBeWrittenIsNamedNotTheDataFolder)
{
    SKIP_UNLESS_ROOT();
    StartFolder start;
    shell::setUpWorkstation(start.temp.path(), start.data);
    setAccess(start.data / "wsdist.db", {0666, kOtherId, kOtherId});
    // The control database names no data folder, and the user may only
    // read it.
    platform::Database(start.control()).exec("UPDATE LocalControl SET DataPath = NULL");
    setAccess(start.control(), {0644, 0, 0});

    const std::string said = firstStartAsOtherUser(start);
    EXPECT_EQ(said.rfind("Error: 3027 | The control database " + start.control().filename().string() + " in " +
                             start.temp.path().string() + " could not be set up:\r\n\r\nCannot update.",
                         0),
              0u)
        << said;
    EXPECT_EQ(said.find("data folder"), std::string::npos) << said;
}

TEST(FirstStart, AMainDatabaseThatCannotBeBuiltIsTheDataFoldersFaultSaidAsWhatItIs)
{
    SKIP_UNLESS_ROOT();
    struct Case {
        mode_t mode;      // of root's empty main database file
        std::string why;  // the reason under the box's first sentence
    };
    const Case cases[] = {
        {0644, "Cannot update.  Database or object is read-only."},
        {0600, "The database DATA/wsdist.db cannot be opened: this user may not read it (the file is root's)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        StartFolder start;
        testsupport::writeBytes(start.data / "wsdist.db", "");
        setAccess(start.data / "wsdist.db", {c.mode, 0, 0});

        const std::string said = firstStartAsOtherUser(start);
        std::string why = c.why;
        if (const auto at = why.find("DATA"); at != std::string::npos)
            why.replace(at, 4, start.data.string());
        EXPECT_NE(said.find(" | The data folder " + start.data.string() + " could not be set up:\r\n\r\n" + why),
                  std::string::npos)
            << said;
        EXPECT_FALSE(fs::exists(start.control())) << "no control database names a folder that was not set up";
    }
}

#endif

}  // namespace
