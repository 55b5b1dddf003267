/*
 * Tests the report layer: how a ReportRequest reads sort fields and formulas, how values are shown
 * in and read back from display formats, how reportRows picks and orders rows for a catalogue
 * definition against fixture widgets, how bands are grouped, paged and spooled, and how runReport
 * renders to a PDF, printer, preview or a recording interceptor. The Reports fixture puts a
 * listing and a by-class variant into a fresh catalogue, which a test may extend before calling
 * rows or runReport. Some tests change process-wide state (company name, print settings, clock)
 * and set it back right after the run, because later tests expect the defaults.
 */
#include "platform/report.h"
#include "platform/ui/printing.h"
#include "platform/ui/report_renderer.h"

#include "common/error_number.h"
#include "common/user_locale.h"
#include "platform/bound_data_fixture.h"
#include "platform/clock.h"
#include "platform/messages.h"

#include "common/modal_qt.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <span>

using namespace platform;
using platform::ui::RecordingReports;
using platform::ui::runReport;
using testsupport::errorNumber;
using testsupport::WidgetDb;

namespace {

// The widget listing: every widget, by item number unless sorted otherwise.
ReportDefinition widgetListing()
{
    ReportDefinition def;
    def.file = "widgets.rpt";
    def.title = "Widget Listing";
    def.query.select = "Widget.Item_Number, Widget.Description, Widget.Price, Widget.Class";
    def.query.from = "Widget";
    // The leading + parses to a sort whose descending flag is false, as the ReportRequest test
    // shows for "+{inventory.sequence}".
    def.query.orderBy = {*ReportSort::parse("+{widget.item_number}")};
    // Item_Number is the field that numbersOf reads, so every row check below depends on this
    // column's field name.
    def.columns = {{"Item #", "Item_Number", 8},
                   {"Description", "Description", 20},
                   {"Price", "Price", 10, DisplayFormat::Currency}};
    // The subtitle comes from the request's selectionText formula; the PDF test sets it to 'Class:
    // All' and expects it as the page's third line.
    def.subtitleFormula = "selectionText";
    return def;
}

// The same rows grouped by class, with the price total of each class.
ReportDefinition widgetsByClass()
{
    ReportDefinition def = widgetListing();
    def.file = "widgcls.rpt";
    // Headers print the group value after the "Class: " prefix, giving "Class: 1", and footers
    // read "Total Class: 1".
    def.groups = {{ReportField{"Widget", "Class"}, "Class", "Class: "}};
    // The count lands under the item column and the sum under the price column: class 2 gives
    // "Total Class: 2|2||$3.75" from $1.25 + $2.50.
    def.totals = {{"Price", TotalKind::Sum}, {"Item_Number", TotalKind::Count}};
    return def;
}

// Returns item numbers in row order, so one comparison checks both which rows were chosen and how
// they were sorted.
std::vector<long long> numbersOf(const ReportData& data)
{
    std::vector<long long> out;
    for (std::size_t r = 0; r < data.rows.size(); ++r)
        out.push_back(data.value(r, "Item_Number").toInt64());
    return out;
}

struct Reports : ::testing::Test {
    Reports()
    {
        catalogue.add(widgetListing());
        catalogue.add(widgetsByClass());
    }
    // Runs only the query for a request, without rendering, against this fixture's database and
    // catalogue.
    ReportData rows(const ReportRequest& request) { return reportRows(request, *data.db, catalogue); }

    WidgetDb data;
    ReportCatalogue catalogue;
};

TEST(ReportRequest, ReadsSortFieldsAndFormulasInTheirFormulaText)
{
    ReportRequest r;
    r.reportFile = "C:\\wsdata\\PRICUPCI.RPT";
    // The directory is dropped and the name is lowercased before it is looked up.
    EXPECT_EQ(r.reportName(), "pricupci.rpt");

    r.setSortField(0, "+{inventory.sequence}");
    r.setSortField(1, "-{Inventory.Item_Number}");
    ASSERT_EQ(r.sortFields.size(), 2u);
    // The expected names differ in case from the typed ones, so these comparisons hold only if
    // ReportSort equality ignores the case of table and field names.
    EXPECT_EQ(r.sortFields[0], (ReportSort{{"Inventory", "Sequence"}, false}));
    EXPECT_EQ(r.sortFields[1], (ReportSort{{"inventory", "item_number"}, true}));
    // Clearing the last index removes that sort field rather than leaving an empty one in the
    // list.
    r.setSortField(1, "");
    EXPECT_EQ(r.sortFields.size(), 1u) << "an empty sort field sorts by nothing";
    // Anything beyond a plain {table.field} inside the braces is refused with the same error as a
    // bad index.
    EXPECT_EQ(errorNumber([&] { r.setSortField(0, "+{inventory.sequence; drop}"); }), err::InvalidProcedureCall);
    // Only one sort field exists here, so index 5 would leave a gap; it is refused rather than
    // padded.
    EXPECT_EQ(errorNumber([&] { r.setSortField(5, "+{a.b}"); }), err::InvalidProcedureCall);

    // Inside single quotes a doubled quote stands for one quote, so O''Neil reads back as O'Neil.
    r.setFormula("selectionText='Customer: O''Neil  State: All'");
    r.setFormula("showDismissed=1");
    r.setFormula("netFlag='True'");
    // Formula names match regardless of case.
    EXPECT_EQ(r.formula("SELECTIONTEXT").toText(), "Customer: O'Neil  State: All");
    EXPECT_EQ(r.formula("showdismissed").toInt64(), 1);
    EXPECT_EQ(r.formula("netFlag").toText(), "True");
    r.setFormula("showDismissed=0");
    // Setting a formula that already exists replaces its value, so the count stays at three.
    EXPECT_EQ(r.formulas.size(), 3u);
    EXPECT_EQ(r.formula("showDismissed").toInt64(), 0);
    EXPECT_TRUE(r.formula("missing").isEmpty());
}

struct DisplayCase {
    Value value;
    DisplayFormat format;
    const char* shown;
};

// The expected text doubles as the failure message, naming which case broke.
void expectShown(std::span<const DisplayCase> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(formatValue(c.value, c.format), c.shown) << c.shown;
}

// Negative currency shows in parentheses, -0.004 rounds to 0.00 with no minus sign, and Percent
// multiplies by 100 (0.256 shows 26%). Null shows nothing and non-numeric text passes through
// unchanged. The double 2.675 lies just below 2.675, so "2.68" fails if the raw binary value is
// rounded.
TEST(DisplayFormat, ShowsValuesAsScreensAndReportsDo)
{
    // clang-format off
    const DisplayCase cases[] = {
        {Value(*Currency::parse("1234.5")), DisplayFormat::Currency, "$1,234.50"},
        {Value(*Currency::parse("-1234.5")), DisplayFormat::Currency, "($1,234.50)"},
        {Value(2.675), DisplayFormat::Fixed2, "2.68"},
        {Value(-0.004), DisplayFormat::Fixed2, "0.00"},
        {Value(1234567.891), DisplayFormat::Number2, "1,234,567.89"},
        {Value(1234.5), DisplayFormat::Whole, "1,235"},
        {Value(0.256), DisplayFormat::Percent, "26%"},
        {Value(DateTime(dates::make(2026, 3, 7), std::chrono::seconds(3600))), DisplayFormat::Date, "3/7/2026"},
        {Value::boolean(true), DisplayFormat::YesNo, "Yes"},
        {Value(0), DisplayFormat::YesNo, "No"},
        {Value::null(), DisplayFormat::Currency, ""},
        {Value("n/a"), DisplayFormat::Currency, "n/a"},
        {Value(12.5), DisplayFormat::Text, "12.5"},
    };
    // clang-format on
    expectShown(cases);

    // Reading back undoes the display: parentheses mean negative and "26%" divides by 100 to give
    // 0.26.
    EXPECT_EQ(parseDisplayText("($1,234.50)", DisplayFormat::Currency).toCurrency(), *Currency::parse("-1234.5"));
    EXPECT_DOUBLE_EQ(parseDisplayText("26%", DisplayFormat::Percent).toDouble(), 0.26);
    EXPECT_TRUE(parseDisplayText("no", DisplayFormat::YesNo).kind() == Value::Kind::Bool);
    // Text that does not read as a number stays a text value holding exactly what was typed.
    EXPECT_EQ(parseDisplayText("12ab", DisplayFormat::Number2).textOr(), "12ab");
}

// A box or a cell reads a comma as numbers::parse does: as a thousands
// separator before exactly three digits, and as the end of the number right
// after its last digit ("5,"). Any other comma makes the typing no number,
// kept as typed for the field to refuse, not a number ten or a hundred times
// the one meant ("67,75" is not 6775).
TEST(DisplayFormat, ReadsACommaOnlyAsAThousandsSeparator)
{
    // An empty value means the typing must stay text, unchanged; otherwise it must read as that
    // number.
    struct Case {
        const char* typed;
        DisplayFormat format;
        std::optional<double> value;
    };
    // clang-format off
    const Case cases[] = {
        {"1,234.50", DisplayFormat::Number2, 1234.5},     {"$1,234.50", DisplayFormat::Currency, 1234.5},
        {"1,234,567", DisplayFormat::Whole, 1234567},     {"($1,234.50)", DisplayFormat::Currency, -1234.5},
        {"-$1,234.50", DisplayFormat::Currency, -1234.5}, {" $1,234 ", DisplayFormat::Currency, 1234},
        {"12,345,678.9", DisplayFormat::Number2, 12345678.9},
        {"1,234%", DisplayFormat::Percent, 12.34},        {"1,234.5%", DisplayFormat::Percent2, 12.345},
        {"1,234", DisplayFormat::Percent2, 1234},
        {"67,75", DisplayFormat::Number2, std::nullopt},  {"$67,75", DisplayFormat::Currency, std::nullopt},
        {"1,5", DisplayFormat::Whole, std::nullopt},      {"1,2345", DisplayFormat::Number2, std::nullopt},
        {"1,23,456", DisplayFormat::Whole, std::nullopt}, {",5", DisplayFormat::Number2, std::nullopt},
        {"$,5", DisplayFormat::Currency, std::nullopt},   {"1,", DisplayFormat::Whole, 1},
        {"5,", DisplayFormat::Number2, 5},                {"$1,250,", DisplayFormat::Currency, 1250},
        {"5.5,", DisplayFormat::Number2, 5.5},            {",", DisplayFormat::Number2, std::nullopt},
        {"5,,", DisplayFormat::Whole, std::nullopt},      {"$1,5,", DisplayFormat::Currency, std::nullopt},
        {"1,,234", DisplayFormat::Whole, std::nullopt},   {"(1,5)", DisplayFormat::Currency, std::nullopt},
        {"2,5%", DisplayFormat::Percent, std::nullopt},   {"2,5%", DisplayFormat::Percent2, std::nullopt},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const Value v = parseDisplayText(c.typed, c.format);
        if (c.value) {
            // The value must be a true number, not text that merely looks numeric.
            ASSERT_TRUE(v.isNumeric() && !v.isText());
            EXPECT_DOUBLE_EQ(v.toDouble(), *c.value);
        } else {
            ASSERT_TRUE(v.isText());
            EXPECT_EQ(v.asText(), c.typed) << "kept as typed";
        }
    }
}

// Past the currency's range a number is shown from the double's own digits;
// with a decimal point and thousands commas still, whatever the user's locale.
TEST(DisplayFormat, ShowsNumbersAlikeUnderEveryUsersLocale)
{
    // clang-format off
    const DisplayCase cases[] = {
        {Value(1234567890123456.5), DisplayFormat::Fixed2, "1234567890123456.50"},
        {Value(1234567890123456.5), DisplayFormat::Number2, "1,234,567,890,123,456.50"},
        {Value(-1234567890123456.5), DisplayFormat::Currency, "($1,234,567,890,123,456.50)"},
        {Value(-2e15), DisplayFormat::Whole, "-2,000,000,000,000,000"},
        {Value(2.675), DisplayFormat::Fixed2, "2.68"},
        {Value(0.256), DisplayFormat::Percent2, "25.60%"},
    };
    // clang-format on
    for (const char* locale : testsupport::kUserLocales) {
        // Each locale is installed only for this loop pass, by the UserLocale object's scope.
        SCOPED_TRACE(locale);
        const testsupport::UserLocale user(locale);
        expectShown(cases);
    }
}

TEST_F(Reports, AnUnknownReportFileIsError53NamingIt)
{
    ReportRequest r;
    r.reportFile = "nothere.rpt";
    try {
        // The fixture catalogue has no such file, so rows must throw; reaching FAIL means it
        // returned.
        rows(r);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
        EXPECT_EQ(e.description(), "Report file not found: nothere.rpt");
    }
}

TEST_F(Reports, TheSelectionAndSortDecideTheRows)
{
    ReportRequest r;
    r.reportFile = "WIDGETS.RPT";
    // With no sort fields the definition's order applies: ascending item number.
    EXPECT_EQ(numbersOf(rows(r)), (std::vector<long long>{101, 102, 103, 104}));

    r.setSortField(0, "+{widget.class}");
    r.setSortField(1, "-{widget.item_number}");
    // Request sorts replace the definition's. Class ascending, then item descending: class 1 has
    // 102, class 2 has 103 then 101, class 3 has 104.
    EXPECT_EQ(numbersOf(rows(r)), (std::vector<long long>{102, 103, 101, 104}));

    struct Case {
        std::vector<ReportCondition> selection;
        std::vector<long long> expected;
    };
    // The cases below keep the sort fields set above, which is why class 2 comes back as 103
    // before 101.
    const ReportField cls{"Widget", "Class"}, price{"widget", "price"}, desc{"Widget", "Description"};
    // clang-format off
    const Case cases[] = {
        {{{cls, CompareOp::Eq, Value(2)}}, {103, 101}},
        {{{cls, CompareOp::Ne, Value("2")}}, {102, 104}},
        // A number against a currency field compares as money, not as ticks.
        {{{price, CompareOp::Ge, Value(1.25)}}, {103, 101}},
        {{{price, CompareOp::Lt, Value(*Currency::parse("0.99"))}, {cls, CompareOp::Le, Value(3)}}, {104}},
        {{{desc, CompareOp::StartsWith, Value("m")}}, {103}},
        {{{desc, CompareOp::Eq, Value("x' OR '1'='1")}}, {}},
        {{{desc, CompareOp::StartsWith, Value("%")}}, {}},
        {{{ReportField{"Widget", "Note"}, CompareOp::IsNull, Value()}}, {102, 103, 101, 104}},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Each case replaces the whole selection, so the conditions do not pile up from case to
        // case. Worked through: price >= 1.25 keeps 101 ($1.25) and 103 ($2.50). Price < $0.99
        // with class <= 3 keeps only 104 ($0.35), because 102's $0.99 is not below. The quoted
        // text and the "%" match nothing, so each is compared as plain text, not as a pattern.
        // StartsWith "m" still finds Mints.
        r.selection = c.selection;
        // On failure the generated SQL is printed to show how the conditions were built.
        EXPECT_EQ(numbersOf(rows(r)), c.expected) << reportSql(catalogue.get("widgets.rpt"), r).text;
    }
}

TEST_F(Reports, AQueryOfTheRequestOrAFormulaOfTheDefinitionChangesTheRows)
{
    ReportDefinition def = widgetListing();
    def.file = "active.rpt";
    // adapt may rewrite the query for each request; this one adds an Active filter unless
    // showInactive is "1".
    def.adapt = [](const ReportRequest& request, ReportQuery& query) {
        // textOr gives text even when the formula is missing, so an absent formula counts as not
        // "1" and the filter applies.
        if (request.formula("showInactive").textOr() != "1") {
            query.where = "Widget.Active = ?";
            query.params = {Value::boolean(true)};
        }
    };
    catalogue.add(def);

    ReportRequest r;
    r.reportFile = "active.rpt";
    r.selection = {{{"Widget", "Class"}, CompareOp::Ge, Value(2)}};
    // The selection still narrows the rows together with the clause added by adapt.
    EXPECT_EQ(numbersOf(rows(r)), (std::vector<long long>{101, 103, 104}));
    r.setFormula("showInactive=1");
    r.selection.clear();
    EXPECT_EQ(numbersOf(rows(r)), (std::vector<long long>{101, 102, 103, 104}));

    ReportQuery own;
    own.select = "Widget.Item_Number, Widget.Description, Widget.Price";
    own.from = "Widget";
    own.where = "Widget.Price > ?";
    own.params = {Value(*Currency::parse("1"))};
    own.orderBy = {{{"Widget", "Price"}, true}};
    // The request's own query replaces the definition's. Price over $1 drops 102 ($0.99) and 104
    // ($0.35), and price descending puts 103 ($2.50) before 101 ($1.25).
    r.query = own;
    EXPECT_EQ(numbersOf(rows(r)), (std::vector<long long>{103, 101}));
}

TEST_F(Reports, GroupsHaveHeadersAndFootersWithTotalsAndTheReportATotal)
{
    ReportRequest r;
    r.reportFile = "widgcls.rpt";
    const ReportDefinition& def = catalogue.get(r.reportFile);
    ReportData grouped = rows(r);
    // The group field sorts ahead of the item order: 102 in class 1, then 101 and 103 in class 2,
    // then 104 in class 3.
    EXPECT_EQ(numbersOf(grouped), (std::vector<long long>{102, 101, 103, 104})) << "groups sort first";

    std::vector<std::string> lines;
    // Each band becomes its text followed by its cells joined with "|". Headers have text but no
    // cells, and details have cells but empty text. The report total counts 4 rows and sums $0.99
    // + $3.75 + $0.35 = $5.09.
    for (const auto& band : reportBands(def, grouped)) {
        std::string line = band.text;
        for (const auto& cell : band.cells)
            line += "|" + cell;
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Class: 1", "|102|Lemon|$0.99", "Total Class: 1|1||$0.99",
                         "Class: 2", "|101|Cola|$1.25", "|103|Mints|$2.50", "Total Class: 2|2||$3.75",
                         "Class: 3", "|104|Gum|$0.35", "Total Class: 3|1||$0.35",
                         "Report Total|4||$5.09"}));
}

std::string pdfText(const std::filesystem::path& pdf)
{
    QProcess p;
    // The "-" output argument makes pdftotext write to standard output; -layout keeps columns on
    // their lines.
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    // A run that takes longer than 30 seconds is not waited for; whatever output is there by then
    // is read.
    p.waitForFinished(30000);
    return p.readAllStandardOutput().toStdString();
}

bool havePdfToText()
{
    return !QStandardPaths::findExecutable("pdftotext").isEmpty();
}

TEST_F(Reports, RendersTheRowsToAPdfWithHeaderAndPageNumbers)
{
    // The company name provider is global, so it is cleared right after the run; the long-report
    // test expects no company name.
    ui::setReportCompanyName([] { return std::string("Acme Wholesale"); });
    ReportRequest r;
    r.reportFile = "widgcls.rpt";
    r.setFormula("selectionText='Class: All'");
    r.destination = ReportDestination::PdfFile;
    r.pdfFile = data.folder / "listing.pdf";
    auto run = runReport(r, *data.db, nullptr, catalogue);
    ui::setReportCompanyName({});

    ASSERT_TRUE(std::filesystem::exists(r.pdfFile));
    // The PDF is written first under a temporary name; once it is done, nothing remains at this
    // .tmp name.
    EXPECT_FALSE(std::filesystem::exists(data.folder / "listing.pdf.tmp"));
    EXPECT_EQ(run.rowCount, 4u);
    // run.pages holds each page's lines as text, which the checks below read without opening the
    // PDF.
    ASSERT_EQ(run.pages.size(), 1u);
    const auto& page = run.pages[0];
    EXPECT_EQ(page[0], "Acme Wholesale");
    EXPECT_EQ(page[1], "Widget Listing");
    EXPECT_EQ(page[2], "Class: All");
    // Column headers are separated by two spaces.
    EXPECT_EQ(page[4], "Item #  Description  Price");
    EXPECT_EQ(page.back(), "Page 1 of 1");

    // The checks on run.pages above still count when the PDF itself cannot be read back.
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext is not installed; the PDF's text is not read back";
    std::string text = pdfText(r.pdfFile);
    std::vector<std::string> expectedInOrder = {"Acme Wholesale", "Widget Listing", "Class: All",
                                                "Item #",         "Class: 1",       "102",
                                                "Lemon",          "$0.99",          "Class: 2",
                                                "101",            "Cola",           "103",
                                                "Mints",          "$3.75",          "Report Total",
                                                "$5.09",          "Page 1 of 1"};
    std::size_t at = 0;
    // Each search starts after the previous match, so the strings must appear in this order, not
    // merely be present.
    for (const auto& s : expectedInOrder) {
        auto found = text.find(s, at);
        ASSERT_NE(found, std::string::npos) << s << " not found after offset " << at << " in:\n" << text;
        at = found + s.size();
    }
}

TEST_F(Reports, ALongReportRunsOverPagesEachWithItsHeaderAndNumber)
{
    // 150 extra rows at $1.00, sixty per class: i from 0 to 59 goes to class 4, 60 to 119 to class
    // 5, 120 to 149 to class 6.
    for (int i = 0; i < 150; ++i)
        data.add({1000 + i, "Row " + std::to_string(i), "1", true, 4 + i / 60});
    ReportRequest r;
    r.reportFile = "widgcls.rpt";
    r.destination = ReportDestination::PdfFile;
    r.pdfFile = data.folder / "long.pdf";
    auto run = runReport(r, *data.db, nullptr, catalogue);

    ASSERT_GT(run.pages.size(), 2u);
    std::size_t details = 0;
    const std::string last = "of " + std::to_string(run.pages.size());
    for (std::size_t p = 0; p < run.pages.size(); ++p) {
        const auto& page = run.pages[p];
        // The earlier test cleared the company name, so the title is the first line.
        EXPECT_EQ(page[0], "Widget Listing") << "no company name set: the title leads";
        EXPECT_EQ(page.back(), "Page " + std::to_string(p + 1) + " " + last);
        // A group header never ends a page.
        EXPECT_NE(page[page.size() - 2].rfind("Class: ", 0), 0u) << "page " << p + 1;
        for (const auto& line : page)
            if (line.rfind("Row ") != std::string::npos && line.ends_with("  $1.00"))
                ++details;
    }
    EXPECT_EQ(details, 150u) << "every row printed once";
}

// A clock that cannot be read: the page header's print date fails the
// painting half-way, after the PDF file was opened.
class BrokenClock : public Clock {
public:
    // Every call to now throws, so any step that needs the time fails with this error.
    DateTime now() const override { throw Error(err::InvalidProcedureCall, "no clock"); }
};

std::vector<std::string> entriesOf(const std::filesystem::path& folder)
{
    // Names are sorted so that two listings compare equal whatever order the directory yields them
    // in.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(Reports, APdfWrittenUnderItsOwnTemporaryNameLeavesNothingWhenPaintingFails)
{
    ReportRequest r;
    r.reportFile = "widgets.rpt";
    r.destination = ReportDestination::PdfFile;
    r.pdfFile = data.folder / "listing.pdf";
    // What another run writing the same PDF, or an old leftover, holds at
    // the name all runs once shared.
    std::filesystem::create_directory(data.folder / "listing.pdf.tmp");
    // The snapshot includes the directory squatting on the .tmp name; a writer that needed that
    // exact name could not use it.
    const std::vector<std::string> before = entriesOf(data.folder.path());
    {
        BrokenClock broken;
        // The broken clock applies only inside this block; once scope is gone the run at the end
        // of the test sees the real clock.
        ClockScope scope(broken);
        EXPECT_EQ(errorNumber([&] { runReport(r, *data.db, nullptr, catalogue); }), err::InvalidProcedureCall);
    }
    EXPECT_EQ(entriesOf(data.folder.path()), before) << "no temporary file is left";

    // With a working clock the same request succeeds even though the .tmp name is still taken by
    // the directory.
    runReport(r, *data.db, nullptr, catalogue);
    EXPECT_TRUE(std::filesystem::is_regular_file(r.pdfFile));
    std::vector<std::string> after = before;
    after.push_back("listing.pdf");
    std::sort(after.begin(), after.end());
    // The only change to the folder is the finished PDF; the squatting directory is left as it
    // was.
    EXPECT_EQ(entriesOf(data.folder.path()), after);
}

// Bands go on pages as they come, and through the spool unchanged.
TEST(ReportPager, FillsPagesAsBandsComeAndNeverEndsOneWithAGroupHeader)
{
    using K = ReportBand::Kind;
    struct Case {
        // Each character makes one band whose text is that character, so a page's text spells out
        // its band kinds in order.
        std::string bands;  // H header, D detail, F footer
        std::vector<std::string> pages;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"", {""}},
        {"HDDHD", {"HDD", "HD"}},
        {"DDDH", {"DDD", "H"}},
        {"DDHD", {"DD", "HD"}},
        {"HHDDF", {"HHD", "DF"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        BandSpool spool;
        for (char k : c.bands)
            spool.add(ReportBand{k == 'H' ? K::GroupHeader : k == 'D' ? K::Detail : K::GroupFooter, 0,
                                 std::string(1, k), {"a", "", "b"}});
        std::vector<std::string> pages;
        // Detail bands measure 1.0 and all other bands 1.5. The cases show that a header which
        // would close a page moves to the next one: "DDDH" splits as "DDD" then "H", and "DDHD" as
        // "DD" then "HD". An empty input still yields one empty page.
        ReportPager pager([](const ReportBand& b) { return b.kind == K::Detail ? 1.0 : 1.5; }, 10, 14,
                          [&](std::vector<ReportBand>&& page) {
                              std::string text;
                              for (const auto& b : page) {
                                  EXPECT_EQ(b.cells, (std::vector<std::string>{"a", "", "b"}));
                                  text += b.text;
                              }
                              pages.push_back(text);
                          });
        // The spool is read back only after rewind, which comes once every band has been added.
        spool.rewind();
        ReportBand band;
        while (spool.next(band))
            pager.add(std::move(band));
        // The expected pages include the final partial page, which is handed over only at finish.
        pager.finish();
        EXPECT_EQ(pages, c.pages) << c.bands;
    }
}

TEST_F(Reports, PrinterAndPreviewGoToPdfFilesWhenPrintingIsSetSo)
{
    // An empty first member with a folder as the second sends printer and preview output to PDF
    // files in that folder.
    ui::setPrintSettings({"", data.folder.path()});
    ReportRequest r;
    r.reportFile = "widgets.rpt";
    r.destination = ReportDestination::Printer;
    auto printed = runReport(r, *data.db, nullptr, catalogue);
    r.destination = ReportDestination::Preview;
    auto previewed = runReport(r, *data.db, nullptr, catalogue);
    // Printing settings are global, so they are reset before the checks; a failing check must not
    // leak them into later tests.
    ui::setPrintSettings({});

    EXPECT_EQ(printed.pdfFile, data.folder / "Widget Listing.pdf");
    // A second report with the same title gets " (2)" appended instead of overwriting the first
    // file.
    EXPECT_EQ(previewed.pdfFile, data.folder / "Widget Listing (2).pdf");
    EXPECT_TRUE(std::filesystem::exists(previewed.pdfFile));
    // Printing and previewing lay out exactly the same pages.
    EXPECT_EQ(printed.pages, previewed.pages);
}

TEST_F(Reports, ScreensTestsSeeTheRequestInsteadOfAReport)
{
    // While this recorder exists, runReport hands it the request and reports intercepted; the
    // missing file raises no error.
    RecordingReports seen;
    ReportRequest r;
    r.reportFile = "nothere.rpt";
    r.setSortField(0, "+{inventory.sequence}");
    auto run = runReport(r, *data.db, nullptr, catalogue);
    EXPECT_TRUE(run.intercepted);
    ASSERT_EQ(seen.requests.size(), 1u);
    EXPECT_EQ(seen.requests[0].sortFields, r.sortFields);
}

TEST_F(Reports, AFailedRunShowsTheSystemErrorMessage)
{
    ScriptedMessages boxes;
    ReportRequest r;
    r.reportFile = "nothere.rpt";
    // Unlike runReport, this call takes no catalogue. It returns false on failure and shows the
    // error in a box instead of throwing.
    EXPECT_FALSE(ui::runReportOrShowError(r, *data.db));
    ASSERT_EQ(boxes.shown().size(), 1u);
    // The box title carries the error number, 53 for a missing report file, as in the test that
    // catches the Error directly.
    EXPECT_EQ(boxes.last().request.title, "Error: 53");
    EXPECT_EQ(boxes.last().request.text, "Report file not found: nothere.rpt");
}

}  // namespace

TEST_F(Reports, ColumnsHoldTheirTextWholeAcrossThePage)
{
    // The definition's widths are far too narrow for a date and a price.
    ReportDefinition def;
    def.file = "sold.rpt";
    def.title = "Sold";
    def.columns = {{"Sold", "Sold", 3, DisplayFormat::Date},
                   {"Description", "Description", 6},
                   {"Extension", "Price", 3, DisplayFormat::Currency}};
    def.query.select = "Sale.Sold, Sale.Description, Sale.Price";
    def.query.from = "Sale";
    data.db->exec("CREATE TABLE Sale (Sold DATETIME, Description TEXT, Price CURRENCY)");
    data.db->exec("INSERT INTO Sale VALUES (?, ?, ?)", {Value(DateTime(dates::make(2026, 12, 15))),
                                                        Value("NAK GOLD KING BOX"), Value(*Currency::parse("68.74"))});
    // The renderer is built directly from the definition with an empty request, bypassing the
    // catalogue.
    ui::ReportRenderer renderer(def, ReportRequest{}, *data.db, "");
    renderer.writePdf(data.folder / "sold.pdf");

    // Column positions and widths are fractions of the printable width: the first starts at 0 and
    // the last ends at 1.0.
    const auto& columns = renderer.columns();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_DOUBLE_EQ(columns[0].left, 0);
    EXPECT_NEAR(columns[2].left + columns[2].width, 1.0, 1e-9) << "the report takes the page's width";
    // Measured as the renderer measures: its font on a PDF page of the same
    // resolution and margins.
    QPdfWriter page(QString::fromStdString((data.folder / "measure.pdf").string()));
    page.setResolution(300);
    page.setPageSize(QPageSize(QPageSize::Letter));
    // setUpPage gives this writer the renderer's own margins, so the paint width below matches the
    // one the renderer laid out on.
    renderer.setUpPage(page);
    const double width = page.pageLayout().paintRectPixels(300).width();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8.5);
    const QFontMetricsF metrics(font, &page);
    // A column's fraction times the printable pixel width must fit its widest text, so widths grow
    // well past the definition's 3, 6 and 3.
    EXPECT_GE(columns[0].width * width, metrics.horizontalAdvance("12/15/2026"));
    EXPECT_GE(columns[1].width * width, metrics.horizontalAdvance("NAK GOLD KING BOX"));
    EXPECT_GE(columns[2].width * width, metrics.horizontalAdvance("$68.74"));
}

TEST_F(Reports, APreviewOpensAtThePagesWidth)
{
    // The saved settings are restored after the run; empty settings make the preview open a dialog
    // instead of writing a PDF.
    const auto saved = ui::printSettings();
    ui::setPrintSettings({});
    // CustomZoom and zero pages are starting values the test checks against, so a dialog with no
    // preview widget fails both checks.
    QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
    int pages = 0;
    // The callback reads the preview widget's state and then closes the dialog, which lets
    // runReport return.
    testsupport::whenModalShown([&](QWidget* modal) {
        if (auto* view = modal->findChild<QPrintPreviewWidget*>()) {
            zoom = view->zoomMode();
            pages = view->pageCount();
        }
        modal->close();
    });
    ReportRequest r;
    r.reportFile = "widgets.rpt";
    r.destination = ReportDestination::Preview;
    runReport(r, *data.db, nullptr, catalogue);
    ui::setPrintSettings(saved);

    EXPECT_EQ(zoom, QPrintPreviewWidget::FitToWidth);
    EXPECT_EQ(pages, 1);
}
