// The label screen, and the label report drawn to a PDF file and read back
// label by label.

#include "parties/ui/frm_data_sel.h"
#include "parties/ui/labels.h"
#include "parties/ui/range_picker.h"

#include "parties/party_reports.h"
#include "parties_fixture.h"
#include "platform/files.h"
#include "platform/ui/binder.h"
#include "platform/ui/report_renderer.h"
#include "schema/customer_tables.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

using namespace partytests;
using parties::ui::Labels;
using parties::ui::RangePicker;

namespace {

struct LabelData : PartiesData {
    // Three customers are added out of name order, so that the label report's sort by name shows.
    // Miller Foods has no state or zip, so its label prints the city alone.
    LabelData()
    {
        customer(7, {{"C_Name", "Zeller's Market"}, {"C_Address", "12 Elm St"}, {"C_City", "Albany"},
                     {"C_State", "NY"}, {"C_Zip", "12203"}});
        customer(3, {{"C_Name", "Abbott Fuel"}, {"C_Address", "400 Route 9"}, {"C_CoName", "Attn: Ray"},
                     {"C_City", "Troy"}, {"C_State", "NY"}, {"C_Zip", "12180"}});
        customer(5, {{"C_Name", "Miller Foods"}, {"C_Address", "PO Box 5"}, {"C_City", "Hudson"}});
        // The party reports are registered in the shared catalogue, which both the screen's print
        // and runReport read.
        parties::registerPartyReports(platform::ReportCatalogue::instance());
    }
};

TEST(Labels, PrintsEveryCustomerOrThePickedOneFromTheCatalogueFile)
{
    LabelData t;
    platform::ui::RecordingReports reports;
    Labels screen;
    screen.show();
    EXPECT_EQ(screen.windowTitle(), "Label Printing");
    EXPECT_TRUE(screen.Option1->isChecked());
    EXPECT_FALSE(screen.cmdSelect->isEnabled());
    EXPECT_FALSE(screen.Option3->isEnabled());
    EXPECT_NE(screen.txtDesc->toPlainText().toStdString().find("labels"), std::string::npos);

    screen.cmdPrint->click();
    ASSERT_EQ(reports.requests.size(), 1u);
    // With every customer chosen, the request names the catalogue's file in the fixture folder and
    // selects nothing.
    EXPECT_EQ(reports.requests[0].reportFile, platform::pathToUtf8(t.folder.path() / "c_label.rpt"));
    EXPECT_TRUE(reports.requests[0].selection.empty());

    // Choosing one customer opens the picker at once.
    whenModal<RangePicker>([](RangePicker& picker) {
        EXPECT_EQ(picker.objectName(), "CustSel");
        // The picker lists customers by name, so row 1 is Miller Foods, customer 5.
        picker.DBList1->setCurrentRow(1);  // Miller Foods
        keyClick(picker.DBList1, Qt::Key_Return);
    });
    screen.Option2->click();
    EXPECT_TRUE(screen.cmdSelect->isEnabled());
    screen.cmdPrint->click();
    ASSERT_EQ(reports.requests.size(), 2u);
    ASSERT_EQ(reports.requests[1].selection.size(), 1u);
    EXPECT_EQ(reports.requests[1].selection[0].value.toInt64(), 5);

    screen.Option1->click();
    EXPECT_FALSE(screen.cmdSelect->isEnabled());
    screen.mnuPrint->trigger();
    ASSERT_EQ(reports.requests.size(), 3u);
    EXPECT_TRUE(reports.requests[2].selection.empty()) << "the pick is kept but every customer prints";
    // The picked customer stays in the range boxes after the choice goes back to every customer.
    EXPECT_EQ(screen.ranges().txtFromCust->text(), "5");

    // The description is an ordinary bound field: stored as the screen closes.
    screen.txtDesc->setPlainText("Sheets of thirty");
    screen.cmdCancel->click();
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(t.db->scalar("SELECT Description FROM Report WHERE Report_Title = 'Customer Labels'").toText(),
              "Sheets of thirty");
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST(Labels, WithoutTheCatalogueRowNothingPrintsAndTheUserIsTold)
{
    LabelData t;
    // Removing every catalogue row leaves the screen no report file to name.
    platform::deleteRows(*t.db, schema::kReport);
    platform::ui::RecordingReports reports;
    Labels screen;
    screen.show();
    screen.cmdPrint->click();
    EXPECT_TRUE(reports.requests.empty());
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.last().request.text, "The report catalogue names no report for \"Customer Labels\".");
    EXPECT_EQ(t.boxes.last().request.title, "Label Printing");
}

// The text pdftotext reads inside one rectangle of the page, in points.
std::string pdfTextIn(const std::filesystem::path& pdf, double x, double y, double w, double h)
{
    QProcess p;
    // At 72 pixels per inch, pdftotext's pixel rectangle is the same as points. The coordinates
    // are cut to whole numbers, -layout keeps the text's place on the page, and "-" sends the text
    // to standard output.
    p.start("pdftotext", {"-r", "72", "-x", QString::number(static_cast<int>(x)), "-y",
                          QString::number(static_cast<int>(y)), "-W", QString::number(static_cast<int>(w)), "-H",
                          QString::number(static_cast<int>(h)), "-layout", QString::fromStdString(pdf.string()), "-"});
    // Waits at most thirty seconds. If the tool has not finished by then, only the output produced
    // so far is returned.
    p.waitForFinished(30000);
    return p.readAllStandardOutput().toStdString();
}

// Runs of blanks as one: the PDF keeps positions, not blanks.
std::string squeezed(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c != ' ' || out.empty() || out.back() != ' ')
            out += c;
    return out;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        // Blanks, form feeds and carriage returns are trimmed from both ends of each line, and a
        // line made only of those is dropped.
        const auto first = line.find_first_not_of(" \f\r");
        if (first != std::string::npos)
            out.push_back(squeezed(line.substr(first, line.find_last_not_of(" \f\r") - first + 1)));
        at = end + 1;
    }
    return out;
}

TEST(CustomerLabelReport, ThreeCustomersPrintAsThreeLabelsOnTheSheetByName)
{
    LabelData t;
    platform::ReportRequest request;
    request.reportFile = parties::kCustomerLabels;
    request.destination = platform::ReportDestination::PdfFile;
    request.pdfFile = t.folder / "labels.pdf";
    // A PDF destination writes the file and also returns the lines drawn on each page, which are
    // checked before the file is read back.
    const auto run = platform::ui::runReport(request, *t.db);
    ASSERT_TRUE(std::filesystem::exists(request.pdfFile));
    EXPECT_EQ(run.rowCount, 3u);

    // clang-format off
    const std::vector<std::vector<std::string>> expected{
        {"Abbott Fuel", "400 Route 9", "Attn: Ray", "Troy, NY  12180"},
        {"Miller Foods", "PO Box 5", "Hudson"},
        {"Zeller's Market", "12 Elm St", "Albany, NY  12203"},
    };
    // clang-format on
    ASSERT_EQ(run.pages.size(), 1u);
    std::vector<std::string> drawn;
    for (const auto& label : expected)
        drawn.insert(drawn.end(), label.begin(), label.end());
    // The page holds the labels' lines in name order, one label after another.
    EXPECT_EQ(run.pages[0], drawn);

    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed; the PDF's own text is not read back";
    const platform::LabelSheet& sheet = *platform::ReportCatalogue::instance().get(parties::kCustomerLabels).labels;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i][0]);
        // The sheet's corners and sizes are multiplied by 72, which turns them from inches into
        // the points pdftotext is given.
        const auto [x, y] = sheet.corner(i);
        std::vector<std::string> label;
        for (const auto& line : expected[i])
            label.push_back(squeezed(line));
        EXPECT_EQ(lines(pdfTextIn(request.pdfFile, x * 72, y * 72, sheet.width * 72, sheet.height * 72)), label)
            << "label " << i << " read from its own place on the sheet";
    }
}

}  // namespace
