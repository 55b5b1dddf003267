// The first start of the demo, and the start after it, on a share that shows
// every file with one owner and takes no chown or chmod (a FAT or SMB share
// mounted with a fixed uid): for root, and for a user the mount does not
// show as the owner of anything.

#include "common/file_access.h"
#include "common/other_user.h"
#include "platform/error.h"
#include "platform/messages.h"
#include "platform/value.h"
#include "shell/demo_data.h"
#include "shell/startup.h"
#include "shell/workstation_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

#ifndef _WIN32

// What the program does on a first start with --demo, then on its next
// start: "started", or what stopped it.
std::string firstAndNextStart(const std::filesystem::path& here)
{
    platform::ScriptedMessages messages;
    try {
        const auto data = shell::defaultDataFolder(here);
        if (!shell::holdsMainDatabase(data))
            shell::buildDemoDataFolder(data, platform::dates::make(2026, 12, 16));
        shell::setUpWorkstation(here, data);
        const shell::StartupResult r = shell::runStartup({here});
        if (!r.completed())
            return "start-up ended: " + r.fatalMessage + (r.error ? r.error->message() : "");
        return messages.shown().empty() ? "started" : "started, saying: " + messages.last().request.text;
    } catch (const platform::Error& e) {
        return "the data folder could not be set up: " + std::to_string(e.number()) + " " + e.description();
    }
}

TEST(FirstStartOnAShare, TheDemoStartsForEveryUserOnAFixedOwnerMount)
{
    SKIP_UNLESS_FIXED_OWNER_MOUNT();
    testsupport::FixedOwnerMount share(testsupport::kOtherId, testsupport::kOtherId);
    for (const unsigned user : {0u, 1u}) {  // root, daemon
        SCOPED_TRACE("user " + std::to_string(user));
        const std::filesystem::path here = share.path() / ("workstation" + std::to_string(user));
        testsupport::OtherUser workstation(
            [&](testsupport::OtherUser& me) {
                std::filesystem::create_directory(here);
                me.send(firstAndNextStart(here));
            },
            user);
        EXPECT_EQ(workstation.receive(), "started");
    }
}

#endif

}  // namespace
