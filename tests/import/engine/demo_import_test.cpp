// The demo folder's ready import file posts on the import screen's own type
// with no warning.

#include "import/engine/import_port.h"
#include "import/engine/sales_run.h"
#include "import/engine/sales_source.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "shell/demo_data.h"
#include "shell/options_tools.h"

#include "common/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// The demo folder is built as of 14 Dec 2026, and the final check expects all five posted rows to
// carry the day before, 2026-12-13.
TEST(DemoImport, TheReadyFilePostsWithNoWarning)
{
    testsupport::TempFolder folder;
    const auto data = folder / "demo";
    shell::buildDemoDataFolder(data, platform::dates::make(2026, 12, 14));
    platform::ScriptedMessages boxes;
    importengine::RecordingPort port;
    // The count is taken before the run, so the later check measures only the rows this import
    // adds, whatever the demo data already holds.
    const auto before = platform::Database(data / "wsdist.db").scalar("SELECT COUNT(*) FROM Item_Tracking").toInt64();

    const auto result = importengine::runSalesImport(
        {data / "wsdist.db", shell::importFolder(data), importengine::commonSalesSource("usxfer.txt"), "", data}, port);

    // On failure the texts of the boxes shown are printed, since a refused run gives its reason in
    // a box.
    EXPECT_EQ(result.outcome, importengine::RunOutcome::Posted) << ::testing::PrintToString(boxes.texts());
    EXPECT_EQ(result.records, 5);
    // An empty viewed list on the recording port is taken to mean the run raised nothing to show.
    EXPECT_TRUE(port.viewed.empty()) << "no warnings";
    // A fresh connection reads the database after the run has finished with it.
    platform::Database db(data / "wsdist.db");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Item_Tracking").toInt64(), before + 5);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Item_Tracking WHERE Invoice_Date = '2026-12-13'").toInt64(), 5);
}

}  // namespace
