// The demo data folder shows every file the system writes: each programme of
// the programme-file screen and each MULTICAT file gives a file for the
// demo's last week, not "no data".

#include "common/temp_folder.h"
#include "mfrfiles/copy_output.h"
#include "mfrfiles/programmes.h"
#include "multicat/multicat_process.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/progress.h"
#include "shell/demo_data.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DemoRuns : public ::testing::Test {
protected:
    // The constructor body runs after every member below is initialised, so folder and today are
    // ready when the demo folder is built.
    DemoRuns() { shell::buildDemoDataFolder(folder.path(), today); }

    // The messages of a run that went wrong, for the failure's text.
    std::string shown() const
    {
        // Joins the text of every box shown, each followed by " | ", to print beside a failed
        // expectation.
        std::string text;
        for (const auto& m : messages.shown())
            text += m.request.text + " | ";
        return text;
    }

    // Members initialise in declaration order: clock takes today, clockScope takes clock, and db
    // names a file inside folder. This order must stay.
    const platform::Date today = platform::dates::make(2026, 3, 6);
    platform::FixedClock clock{platform::DateTime(today)};
    platform::ClockScope clockScope{clock};
    platform::ScriptedMessages messages;
    platform::RecordingProgress progress;
    testsupport::TempFolder folder;
    std::filesystem::path db = folder / "wsdist.db";
};

TEST_F(DemoRuns, EveryProgrammeWritesItsFile)
{
    for (const char* description : {"Vornak", "Brellin", "U.S. Tobacco", "Frito Lay", "Frito Lay New", "M&M Mars"}) {
        SCOPED_TRACE(description);
        const auto programme = mfrfiles::findProgramme(description);
        ASSERT_TRUE(programme);
        mfrfiles::ProgrammeRun run;
        run.strProgram = description;
        // Each run covers today and the six days before it, the demo's last week.
        run.startDate = platform::dates::addDays(today, -6);
        run.endDate = today;
        int summaries = 0;
        const mfrfiles::WeeklyRunContext ctx{db, folder.path(), progress,
                                             [&](const mfrfiles::RunSummary&) { ++summaries; }};
        const auto outcome = mfrfiles::routineOf(*programme)(run, programme->code, ctx);
        EXPECT_EQ(outcome, mfrfiles::RunOutcome::Written) << shown();
        EXPECT_EQ(summaries, 1);
        EXPECT_TRUE(platform::fileExists(run.strFileName)) << platform::pathToUtf8(run.strFileName);
        // The Frito Lay programmes of a pair also write a second file.
        if (mfrfiles::isFritoLayPair(description)) {
            EXPECT_TRUE(platform::fileExists(run.strFileName2));
        }
    }
}

TEST_F(DemoRuns, EveryMulticatFileIsWritten)
{
    struct Case {
        const char* programme;
        // A reference to the object the FileVariant functions return, kept for the loop below.
        const multicat::FileVariant& variant;
        bool combined;
    };
    // clang-format off
    const Case cases[] = {
        {"Cigarettes: MULTICAT", multicat::cigarettesFile(), false},
        {"MULTICAT: COMBINED FILE", multicat::combinedFile(), true},
        {"MULTICAT: COMBINED 'TOB'", multicat::otherTobaccoFile(), true},
        {"PEPSICO MULTICAT", multicat::pepsicoFile(), false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.programme);
        multicat::MulticatRun run;
        run.endDate = today;
        run.strProgramM = c.programme;
        run.strProgram = multicat::programmeKey(c.programme);
        run.COMBINED_FILE = c.combined;
        run.setHeader(c.variant.header);
        int summaries = 0;
        // One summary per run and a positive total quantity show the file holds sales, not an
        // empty week.
        const multicat::RunContext ctx{db,   folder.path(), folder.path(), false, true, 1, progress,
                                       [&](const mfrfiles::RunSummary&) { ++summaries; }};
        EXPECT_EQ(multicat::processQV(run, c.variant, ctx), multicat::RunOutcome::Written) << shown();
        EXPECT_EQ(summaries, 1);
        EXPECT_TRUE(platform::fileExists(run.strFileName)) << platform::pathToUtf8(run.strFileName);
        EXPECT_GT(run.ttlQuantity, 0);
    }
}

// What the item screens and the period reports show besides the files.
TEST_F(DemoRuns, TheDemoHoldsVendorsClassesPromotionsAndHistory)
{
    // Opened read-only. The counts are lower bounds, except the two NOT EXISTS checks. Those must
    // find no item without a history row with Units_YTD above 0, and none without its vendor.
    platform::Database main(db, platform::Database::Mode::ReadOnly);
    const auto count = [&](const char* sql) { return main.scalar(sql).toInt32(); };
    EXPECT_GE(count("SELECT COUNT(*) FROM Vendor"), 3);
    EXPECT_GE(count("SELECT COUNT(*) FROM Price_Classes WHERE Class_Desc <> ''"), 3);
    EXPECT_GE(count("SELECT COUNT(*) FROM Sales_Categories WHERE Category_Desc <> ''"), 3);
    EXPECT_GE(count("SELECT COUNT(*) FROM Inventory_Promotion"), 2);
    EXPECT_GE(count("SELECT COUNT(*) FROM Inventory_Components"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Inventory i WHERE NOT EXISTS (SELECT 1 FROM Inventory_History h WHERE "
                    "h.Item_Number = i.Item_Number AND h.Units_YTD > 0)"),
              0);
    EXPECT_GT(count("SELECT COUNT(*) FROM Cust_Sales_History WHERE Sales_YTD > 0"), 0);
    // Every item is of a vendor of the demo.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Inventory i WHERE NOT EXISTS (SELECT 1 FROM Vendor v WHERE "
                    "v.Primary_Vendor = i.Primary_Vendor)"),
              0);
}

}  // namespace
