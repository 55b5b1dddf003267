// The screens offscreen: the staged import through its review to the
// posting, the review's dismissals and reports, the do-not-warn list, and
// the full update's choices.

#include "fullupdate_fixture.h"

#include "import/fullupdate/do_not_warn.h"
#include "import/fullupdate/ui/import_olvane.h"
#include "import/fullupdate/ui/import_tamrock.h"
#include "import/fullupdate/ui/import_warnings.h"
#include "import/fullupdate/ui/no_warnings.h"
#include "platform/ui/report_renderer.h"
#include "shell/ui/screen_registry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using namespace fullupdate;
using fullupdatetest::reportLine;

// Item texts in list order, so tests can compare a whole list at once.
std::vector<std::string> texts(const QListWidget* list)
{
    std::vector<std::string> t;
    for (int i = 0; i < list->count(); ++i)
        t.push_back(list->item(i)->text().toStdString());
    return t;
}

class Screens : public fullupdatetest::Fixture, public ::testing::Test {
protected:
    Screens()
    {
        // The sales report's customer "C100" matches this ALT number, so postings go to customer
        // 10.
        customerWith(10, "C_AltNumber", "C100");
        itemWithAlt(20, "A20");
        // A description that itself contains " | " shows that list rows join description and key
        // with the same separator.
        itemWithAlt(21, "A21", "Pipe | Tobacco");
        db->exec("UPDATE Settings SET wandport = 18");
        shell::globals().importType = 18;
    }
    // The registry is one process-wide instance, so the interceptor is cleared and one test's
    // screen answers do not carry into the next.
    ~Screens() override { shell::ui::ScreenRegistry::instance().setInterceptor({}); }

    void salesReport(const std::string& customer)
    {
        // Each line has 28 comma-ended fields: labels in field 1, the customer and date in field
        // 5, then item lines with a description in field 6 and numbers in fields 15 and 20; NEW9
        // is an item not in the master.
        file("Invoices.csv", {reportLine({{1, "Customer Number"}, {5, customer}}),
                              reportLine({{1, "Transaction"}, {5, "1/15/2026"}}),
                              reportLine({{1, "A20"}, {15, "2"}, {20, "1"}}),
                              reportLine({{1, "NEW9"}, {6, "Gadget"}, {15, "1"}, {20, "1"}})});
    }
};

TEST_F(Screens, TheStagedImportPostsOnlyAfterTheReviewsContinue)
{
    salesReport("C100");
    std::vector<std::string> opened;
    bool continued = false;
    // Each screen the staging opens is recorded and reported as opened, with enablePost taken from
    // `continued`, as the review would return it.
    shell::ui::ScreenRegistry::instance().setInterceptor([&](const shell::ui::ScreenRequest& r) {
        opened.push_back(r.name);
        shell::ui::ScreenResult result;
        result.opened = true;
        result.values["enablePost"] = platform::Value::boolean(continued);
        return result;
    });
    ui::ImportTamrock screen;
    EXPECT_EQ(screen.Combo1->count(), 3);
    EXPECT_FALSE(screen.Command_Post->isEnabled());
    screen.Combo1->setCurrentIndex(1);
    screen.Command_Inv->click();
    EXPECT_EQ(opened, std::vector<std::string>{"importWarnings"});
    // With enablePost false, Post stays disabled and Process is disabled as well.
    EXPECT_FALSE(screen.Command_Post->isEnabled());  // the review was left without CONTINUE
    EXPECT_FALSE(screen.Command_Inv->isEnabled());

    // No to the exit question keeps the dialog from being accepted, since validated data is not
    // yet posted.
    boxes.answer(platform::Answer::No);
    screen.Command_Track->click();
    EXPECT_EQ(boxes.last().request.text, "Data has been validated but is not yet posted. OK to exit ?");
    EXPECT_FALSE(screen.result() == QDialog::Accepted);

    continued = true;
    // Process is enabled by hand because the earlier staging left it disabled.
    screen.Command_Inv->setEnabled(true);
    screen.Command_Inv->click();
    ASSERT_TRUE(screen.Command_Post->isEnabled());
    boxes.answer(platform::Answer::Yes);
    screen.Command_Post->click();
    // The box before the last one asks about the export.
    EXPECT_EQ(boxes.shown()[boxes.shown().size() - 2].request.title, "Export to Vornak");
    EXPECT_EQ(tracking(), std::vector<std::string>{"10 0 20 2 0 1/15/2026 0 1"});
    // The report is kept under a name stamped with the fixed clock, 2026-12-14 09:00:00, because
    // NEW9 was not found.
    EXPECT_TRUE(inImportFolder("Invoices_20261214_090000.csv"));  // NEW9 was not found: kept
    EXPECT_FALSE(screen.Command_Post->isEnabled());
    EXPECT_TRUE(screen.Command_Inv->isEnabled());
}

// The status window shows while the reports are staged; once the staging
// is over the window is back at its height before the run, the status
// window closed and the log with it (the warnings screen lists what it found).
TEST_F(Screens, AfterTheStagingTheWindowIsBackAtItsHeightBeforeTheRun)
{
    salesReport("C100");
    shell::ui::ScreenRegistry::instance().setInterceptor([](const shell::ui::ScreenRequest&) {
        return shell::ui::ScreenResult{true, {}};
    });
    ui::ImportTamrock screen;
    screen.show();
    QApplication::processEvents();
    // The height is read only after showing and processing events, so it is the laid-out height
    // before the run.
    const int before = screen.height();
    screen.Combo1->setCurrentIndex(1);
    boxes.setDefaultAnswer(platform::Answer::Yes);

    screen.Command_Inv->click();
    QApplication::processEvents();

    EXPECT_TRUE(screen.Frame1->isHidden());
    EXPECT_TRUE(screen.Frame3->isHidden());
    EXPECT_EQ(screen.height(), before);
}

TEST_F(Screens, TheReviewDismissesTickedItemsAndPrintsItsEditLists)
{
    salesReport("C999");
    {
        // Staging through the screen fills the tables the review reads; the interceptor is set
        // before the click so that the click opens nothing.
        ui::ImportTamrock validation;  // stages the report through its own screen
        shell::ui::ScreenRegistry::instance().setInterceptor([](const shell::ui::ScreenRequest&) {
            return shell::ui::ScreenResult{true, {}};
        });
        validation.Combo1->setCurrentIndex(1);
        validation.Command_Inv->click();
    }
    // A key that already exists shows that dismissed keys are appended after it, in order.
    addDoNotWarn(*db, {"ZZZ"});
    ui::importWarnings review;
    // The unknown item is listed as "description | code" and the unknown customer as "C999:".
    EXPECT_EQ(texts(review.List1), std::vector<std::string>{"Gadget | NEW9"});
    EXPECT_EQ(texts(review.List2), std::vector<std::string>{"C999:"});

    // Ticking the item and pressing Command1 adds NEW9 to the do-not-warn list and removes it from
    // List1.
    review.List1->item(0)->setCheckState(Qt::Checked);
    boxes.answer(platform::Answer::OK);
    review.Command1->click();
    EXPECT_EQ(boxes.last().request.title, "No Warnings List");
    EXPECT_EQ(review.List1->count(), 0);
    EXPECT_EQ(doNotWarnKeys(*db), (std::vector<std::string>{"ZZZ", "NEW9"}));

    // Including dismissed items lists NEW9 again and shows Label2.
    review.mnuInclude->trigger();
    EXPECT_EQ(texts(review.List1), std::vector<std::string>{"Gadget | NEW9"});
    EXPECT_FALSE(review.Label2->isHidden());

    review.Command2->click();
    EXPECT_EQ(boxes.last().request.text, "Please select a report.");
    platform::ui::RecordingReports reports;
    // Entry 3 prints the not-found edit list, with showDismissed "1" while dismissed items are
    // included.
    review.Combo1->setCurrentIndex(3);
    review.Command2->click();
    ASSERT_EQ(reports.requests.size(), 1u);
    EXPECT_EQ(reports.requests[0].reportName(), "qb_editlist_nf.rpt");
    EXPECT_EQ(reports.requests[0].formula("showDismissed").toText(), "1");

    // Continuing sets enablePost even though a customer was not found; the warning only says how
    // many.
    review.Command3->click();
    EXPECT_TRUE(review.enablePost);
    EXPECT_EQ(boxes.last().request.text,
              "WARNING: 1 customer was not found and will not be reported unless corrected.");
    EXPECT_EQ(boxes.last().request.title, "Customer(s) Not Found");
}

TEST_F(Screens, TheDoNotWarnListAddsMasterKeysAndDeletesSelectedOnes)
{
    addDoNotWarn(*db, {"OLD"});
    ui::noWarnings screen;
    EXPECT_EQ(screen.gridKeys(), std::vector<std::string>{"OLD"});
    // The add frame stays hidden until mnuAdd is triggered.
    EXPECT_TRUE(screen.Frame1->isHidden());

    // Master items are listed as "description | ALT"; Option2 switches the keys to item numbers.
    screen.mnuAdd->trigger();
    EXPECT_EQ(texts(screen.List1), (std::vector<std::string>{"An Item | A20", "Pipe | Tobacco | A21"}));
    screen.Option2->click();
    EXPECT_EQ(texts(screen.List1), (std::vector<std::string>{"An Item | 20", "Pipe | Tobacco | 21"}));
    screen.List1->item(1)->setCheckState(Qt::Checked);
    boxes.answer(platform::Answer::OK);
    // Adding the ticked item stores its key 21 and removes it from the list of candidates.
    screen.Command4->click();
    EXPECT_EQ(screen.gridKeys(), (std::vector<std::string>{"OLD", "21"}));
    EXPECT_EQ(texts(screen.List1), std::vector<std::string>{"An Item | 20"});

    screen.DBGrid1->selectRow(0);
    // No to the delete question keeps both keys; Yes then removes the selected first row, OLD.
    boxes.answer(platform::Answer::No);
    screen.Command3->click();
    EXPECT_EQ(screen.gridKeys().size(), 2u);
    boxes.answer(platform::Answer::Yes);
    screen.Command3->click();
    EXPECT_EQ(boxes.last().request.text, "Selected 'Dismissed Items' were removed.");
    EXPECT_EQ(screen.gridKeys(), std::vector<std::string>{"21"});

    platform::ui::RecordingReports reports;
    screen.Command5->click();
    ASSERT_EQ(reports.requests.size(), 1u);
    EXPECT_EQ(reports.requests[0].reportName(), "nowarnings.rpt");
}

// Under every Data Import Type and with every entry (or none), Process Data
// runs the screen's own steps, never the import screen's routines: without
// files, each names only its own files.
TEST_F(Screens, EveryDataImportTypeAndEntryRunsTheScreensOwnSteps)
{
    // The expected folder text ends with a separator, as the messages name it.
    const std::string folderText = platform::pathToUtf8(importFolder / "");
    const auto missing = [&](const std::string& name) {
        return "File '" + name + "' not found in folder: " + folderText;
    };
    shell::ui::ScreenRegistry::instance().setInterceptor(
        [](const shell::ui::ScreenRequest&) { return shell::ui::ScreenResult{true, {}}; });
    // Both the global import type and the wandport setting are stepped together, and entry -1
    // leaves the combo with no selection.
    for (int type = 0; type <= 18; ++type) {
        shell::globals().importType = type;
        db->exec("UPDATE Settings SET wandport = ?", {type});
        for (int entry = -1; entry <= 2; ++entry) {
            const std::string what = std::to_string(type) + " entry " + std::to_string(entry);
            {
                ui::ImportOlvane screen;
                // Entries past the combo's count are skipped; where the combo is empty, only entry
                // -1 runs, and it is expected to process weekly sales only.
                if (entry >= screen.Combo1->count())
                    continue;
                screen.Combo1->setCurrentIndex(entry);
                boxes.clear();
                boxes.setDefaultAnswer(platform::Answer::Yes);
                screen.Command_Inv->click();
                std::vector<std::string> want;
                if (entry == 0)
                    want = {"OK to process 'ALL Updates, Weekly Sales and Inventory' ?", missing("inv.txt"),
                            missing("sales.txt")};
                else if (entry == 2)
                    want = {"OK to process 'Inventory ONLY' ?", missing("inv.txt")};
                else
                    want = {"OK to process 'Weekly Sales ONLY' ?", missing("sales.txt")};
                EXPECT_EQ(boxes.texts(), want) << "ImportOlvane " << what;
            }
            ui::ImportTamrock screen;
            screen.Combo1->setCurrentIndex(entry);
            boxes.clear();
            screen.Command_Inv->click();
            std::vector<std::string> want;
            // Entry 2 needs only INVENTORY.CSV and entry 1 only INVOICES.CSV; entries -1 and 0
            // name both.
            if (entry != 2)
                want.push_back(missing("INVOICES.CSV"));
            if (entry != 1)
                want.push_back(missing("INVENTORY.CSV"));
            EXPECT_EQ(boxes.texts(), want) << "ImportTamrock " << what;
        }
    }
    // Across all these runs no sales were posted, since no files were there.
    EXPECT_EQ(count("Item_Tracking"), 0);
}

TEST_F(Screens, TheFullUpdateOffersItsChoicesUnderItsDataImportTypeOnly)
{
    // Under import type 9 the screen offers three choices and shows its data path.
    shell::globals().importType = 9;
    {
        ui::ImportOlvane screen;
        EXPECT_EQ(screen.Combo1->count(), 3);
        EXPECT_EQ(screen.Label5->text().toStdString(),
                  "File Data Path: '" + platform::pathToUtf8(importFolder / "") + "'");
        boxes.answer(platform::Answer::No);
        screen.Command_Inv->click();
        // Answering No to PROCESS ALL leaves Process enabled for another try.
        EXPECT_EQ(boxes.last().request.title, "PROCESS ALL");
        EXPECT_TRUE(screen.Command_Inv->isEnabled());
    }
    // Under type 4 there are no choices and no path, yet Process still asks to process weekly
    // sales; after the missing file is reported, Process is disabled and Command1 stays enabled.
    shell::globals().importType = 4;
    ui::ImportOlvane screen;
    EXPECT_EQ(screen.Combo1->count(), 0);
    EXPECT_EQ(screen.Label5->text().toStdString(), "File Data Path:");
    boxes.answer({platform::Answer::Yes, platform::Answer::OK});
    screen.Command_Inv->click();
    EXPECT_EQ(boxes.shown()[boxes.shown().size() - 2].request.text, "OK to process 'Weekly Sales ONLY' ?");
    EXPECT_EQ(boxes.last().request.title, "File Not Found");
    EXPECT_TRUE(screen.Command1->isEnabled());
    EXPECT_FALSE(screen.Command_Inv->isEnabled());
}

}  // namespace
