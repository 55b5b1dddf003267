// O&K of the programme-file screen for the ZR, U.S. Tobacco, M&M Mars and
// Frito Lay descriptions: each starts its own routine, writes its file in
// its folder and ends in its summary.

#include "programme_fixture.h"

#include "mfrfiles/ui/tracking.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "shell/globals.h"

#include <QComboBox>
#include <algorithm>
#include <cctype>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using namespace mfrtest;
using mfrfiles::ui::Tracking;

// One screen case: the programme description to pick and what the run must leave behind.
struct Dispatch {
    const char* description;
    std::vector<std::string> files;  // in the MSA output folder ("out/...") or the data folder
    std::string firstLine;           // the summary's first line that is set
    std::string question;            // the start of the run's question
};

class ProgrammeScreenTest : public ::testing::Test {
protected:
    // Points the shell globals at this fixture's database and folders so the screen reads and
    // writes there. It then adds one customer and, for each of the five project codes, an item and
    // a sales line on 2 Apr 2013.
    ProgrammeScreenTest()
    {
        shell::globals().mainDbPath = f.dbPath;
        shell::globals().msaOutputPath = f.output;
        shell::globals().dataPath = f.folder.path();
        f.distributor();
        setSupplierId(f, "MM", "M01");
        setSupplierId(f, "FL", "418822");
        addCustomer(f, {.number = 1001, .name = "Corner Store", .address = "5 Elm", .city = "Dayton", .zip = "45402",
                        .phone = "5551234567"});
        long item = 700;
        // Items are numbered 701 to 705 in this order, so 704 is M&M Mars and 705 is Frito Lay.
        // Each line's invoice is 9000 plus the item, e.g. 9701 for QV.
        for (const char* code : {"QV", "ZR", "US", "MM", "FL"}) {
            addItem(f, {.number = ++item, .project = code, .description = "Item", .pack = 6, .vendorItem = item,
                        .upc = static_cast<double>(item)});
            addLine(f, {1001, item, 2, day(2013, 4, 2), "", 9000 + item, 1.25});
        }
        // Records each summary and the files it would open, instead of showing them.
        screen.showSummary = [this](const mfrfiles::RunSummary& s, const mfrfiles::OutputFiles& files) {
            summaries.push_back(s);
            opened.push_back(files);
        };
    }

    // Lists output-folder files as "out/<name>" and data-folder files whose names start with
    // "2013". The database and other fixture files in the data folder are left out.
    std::vector<std::string> writtenFiles() const
    {
        std::vector<std::string> names;
        for (const auto& name : platform::listFiles(f.output))
            names.push_back("out/" + name);
        for (const auto& name : platform::listFiles(f.folder.path()))
            if (name.rfind("2013", 0) == 0)
                names.push_back(name);
        return names;
    }

    MfrFixture f;
    // 5 Apr 2013 at 09:00; the expected file names in the cases below carry this date.
    platform::FixedClock clock{platform::DateTime(day(2013, 4, 5), std::chrono::seconds(9 * 3600))};
    platform::ClockScope clockScope{clock};
    platform::ScriptedMessages messages;
    Tracking screen;
    std::vector<mfrfiles::RunSummary> summaries;
    std::vector<mfrfiles::OutputFiles> opened;
};

class ProgrammeDispatchTest : public ProgrammeScreenTest, public ::testing::WithParamInterface<Dispatch> {};

TEST_P(ProgrammeDispatchTest, RunsTheProgrammesRoutineIntoItsSummary)
{
    const Dispatch& d = GetParam();
    // Padding the description with blanks while expecting strProgram to be the bare text checks
    // that the choice is trimmed before it is matched.
    screen.setProgramme(std::string(" ") + d.description + "  ");
    screen.Command1_Click();

    ASSERT_FALSE(messages.shown().empty());
    // rfind(..., 0) == 0 checks that the first message begins with the expected question.
    EXPECT_EQ(messages.shown()[0].request.text.rfind(d.question, 0), 0u) << messages.shown()[0].request.text;
    ASSERT_EQ(summaries.size(), 1u) << messages.last().request.text;
    EXPECT_EQ(screen.run.strProgram, d.description);
    EXPECT_EQ(writtenFiles(), d.files);
    const auto& lines = summaries[0].lines;
    // Skips summary lines that are unset or a single blank, to reach the first line with content.
    const auto first = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l && *l != " "; });
    ASSERT_NE(first, lines.end());
    EXPECT_EQ(**first, d.firstLine);
    EXPECT_EQ(opened[0].strProgram, d.description);
    // The run leaves the screen's Text1 empty.
    EXPECT_TRUE(screen.Text1->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Programmes, ProgrammeDispatchTest,
    ::testing::Values(
        Dispatch{"Brellin", {"out/20130405.ZR"}, "Total PID Records: 1", "Processing  Brellin  data"},
        Dispatch{"U.S. Tobacco", {"out/20130405.US"}, "Total PID Records: 1", "Processing  U.S. Tobacco  data"},
        Dispatch{"M&M Mars", {"20130405.MM"}, "Total Customers: 1", "Processing  M&M Mars  data"},
        Dispatch{"Frito Lay", {"20130405.FLC", "20130405.FLS"}, "Total Customers: 1", "Processing  Frito Lay  data"},
        Dispatch{"Frito Lay New", {"20130405.FLC", "20130405.FLS"}, "Total Customers: 1",
                 "Processing  Frito Lay New  data"}),
    [](const auto& test) {
        // Keeps only letters and digits for the test name, e.g. "U.S. Tobacco" becomes
        // "USTobacco".
        std::string name;
        for (char c : std::string(test.param.description))
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
        return name;
    });

TEST_F(ProgrammeScreenTest, OtherCapitalsStartNothing)
{
    // Matching is case-sensitive: none of these spellings shows a message or writes a file.
    for (const char* text : {"frito lay", "M&M MARS", "U.S. TOBACCO", "brellin"}) {
        screen.setProgramme(text);
        screen.Command1_Click();
    }
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(writtenFiles().empty());
}

// The Frito Lay run takes the starting date as typed; the M&M Mars run the
// six days before the ending date.
TEST_F(ProgrammeScreenTest, FritoLayTakesTheStartingDateAsTyped)
{
    // Both extra lines fall on 27 Mar: 705 is the Frito Lay item and 704 the M&M Mars item.
    addLine(f, {1001, 705, 1, day(2013, 3, 27), "", 9999, 1.00});
    addLine(f, {1001, 704, 1, day(2013, 3, 27), "", 9998, 1.00});
    screen.Command4_Click();
    screen.Text2->setText("03/26/2013");
    for (const char* programme : {"Frito Lay", "M&M Mars"}) {
        screen.setProgramme(programme);
        screen.Command1_Click();
    }
    ASSERT_EQ(summaries.size(), 2u);
    // Frito Lay starts at 26 Mar, so it counts its 27 Mar and 2 Apr lines (2). M&M Mars counts 1,
    // so its 27 Mar line falls outside its week.
    EXPECT_EQ(summaries[0].lines[2], "Total Records: 2");
    EXPECT_EQ(summaries[1].lines[4], "Total Records: 1");
}

}  // namespace
