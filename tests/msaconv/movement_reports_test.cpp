// Every item movement report renders to a PDF file over a small sales record
// and its total reads back as the sum of the selected lines.

#include "common/main_data.h"
#include "msaconv/movement_queries.h"
#include "msaconv/movement_reports.h"
#include "platform/report.h"
#include "platform/table_writes.h"
#include "platform/ui/report_renderer.h"
#include "platform/value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using msaconv::MovementEntries;
using msaconv::MovementLevel;
using msaconv::MovementVersion;

// SetUp registers the report definitions in the shared catalogue before storing the data, so each
// test can look definitions up by file name.
class MovementReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        msaconv::registerMovementReports(platform::ReportCatalogue::instance());
        auto& db = *data.db;
        platform::insertRow(db, "Customer", {{"C_Number", 1}, {"C_Name", "Corner"}, {"C_State", "NY"}});
        platform::insertRow(db, "Customer", {{"C_Number", 2}, {"C_Name", "Depot"}, {"C_State", "OH"}});
        platform::insertRow(db, "Vendor", {{"Primary_Vendor", 3}, {"V_Description", "Maker"}});
        platform::insertRow(db, "Inventory", {{"Item_Number", 10}, {"Description", "Kings"}, {"Sequence", 5},
                                              {"Primary_Vendor", 3}});
        platform::insertRow(db, "Inventory", {{"Item_Number", 11}, {"Description", "Lights"}, {"Sequence", 6},
                                              {"Primary_Vendor", 3}});
        // Within 1 to 7 April, customer 1 ships 4 + (-1.5) = 2.5 and customer 2 ships 6, for 8.5
        // in all. The 100 shipped on day 8 must never count.
        sale(1, 10, 4, 1);
        sale(1, 11, -1.5, 2);
        sale(2, 10, 6, 7);
        sale(2, 10, 100, 8);  // after the period
    }
    // Every sale has price 2.5; the totals checked below are quantities shipped, not amounts.
    void sale(int customer, int item, double quantity, int day)
    {
        platform::insertRow(*data.db, "Item_Tracking",
                            {{"C_Number", customer}, {"Item_Number", item}, {"Quantity_Shipped", quantity},
                             {"Price", 2.5}, {"Invoice_Date", platform::dates::make(2013, 4, day)}});
    }
    testsupport::MainData data;
};

// The expected totals follow from the sales above: All gives 8.50, customer 1 gives 2.50 and
// customer 2 gives 6.00, whatever file the flags pick.
TEST_F(MovementReports, EveryReportRendersToPdfWithItsTotal)
{
    struct Case {
        MovementVersion version;
        MovementLevel level;
        bool component, nys, credit;
        std::string customer;
        const char* total;
    };
    using V = MovementVersion;
    using L = MovementLevel;
    // clang-format off
    const std::vector<Case> cases{
        {V::Customer, L::Summary, false, false, false, "All", "8.50"},
        {V::Customer, L::Summary, true, false, false, "All", "8.50"},
        {V::Customer, L::Detail, false, false, false, "1", "2.50"},
        {V::Customer, L::Detail, true, false, false, "All", "8.50"},
        {V::Customer, L::Totals, false, false, false, "2", "6.00"},
        {V::Customer, L::Totals, true, false, false, "All", "8.50"},
        {V::Customer, L::Summary, false, true, false, "All", "8.50"},
        {V::Customer, L::Detail, false, false, true, "All", "8.50"},
        {V::Item, L::Summary, false, false, false, "All", "8.50"},
        {V::Item, L::Detail, false, false, false, "2", "6.00"},
        {V::Item, L::Totals, false, false, false, "All", "8.50"},
        {V::Item, L::Totals, true, false, false, "All", "8.50"},
        {V::VendorSummary, L::Totals, true, false, false, "All", "8.50"},
        {V::VendorSummary, L::Summary, true, false, false, "1", "2.50"},
    };
    // clang-format on
    std::vector<std::string> files;
    for (const Case& c : cases) {
        MovementEntries e;
        e.version = c.version;
        e.level = c.level;
        e.component = c.component;
        e.nys = c.nys;
        e.credit = c.credit;
        e.customer = c.customer;
        e.start = "4/1/2013";
        e.end = "4/7/2013";
        auto request = msaconv::movementRequest(msaconv::movementRun(e));
        files.push_back(request.reportFile);
        SCOPED_TRACE(request.reportFile);
        request.destination = platform::ReportDestination::PdfFile;
        // The PDF goes into the test's data folder under the report file's name, so each case
        // writes its own file.
        request.pdfFile = data.folder / (request.reportFile + ".pdf");
        const auto run = platform::ui::runReport(request, *data.db);
        EXPECT_TRUE(std::filesystem::exists(request.pdfFile));

        const auto& definition = platform::ReportCatalogue::instance().get(request.reportFile);
        // The bands are rebuilt from the catalogue definition and the request's rows, so their
        // cells can be read; the PDF itself is only checked for existence.
        const auto bands = platform::reportBands(definition, platform::reportRows(request, *data.db));
        const auto footer = std::find_if(bands.begin(), bands.end(), [](const platform::ReportBand& b) {
            return b.kind == platform::ReportBand::Kind::ReportFooter;
        });
        ASSERT_NE(footer, bands.end());
        // The total only has to appear somewhere in the footer's cells, whatever its column.
        EXPECT_NE(std::find(footer->cells.begin(), footer->cells.end(), c.total), footer->cells.end());
        const auto header = platform::reportHeaderLines(definition, request);
        ASSERT_GE(header.size(), 2u);
        // With default entries, the second header line starts with the sort range, or with "Item:
        // " for versions whose text starts with the item.
        EXPECT_EQ(header[1].rfind("Sort Range: 0 to 999999", 0) == 0 || header[1].rfind("Item: ", 0) == 0, true)
            << header[1];
    }
    // Equal sorted lists mean the fourteen cases reach every file that movementReportFiles names,
    // each exactly once.
    std::sort(files.begin(), files.end());
    auto all = msaconv::movementReportFiles();
    std::sort(all.begin(), all.end());
    EXPECT_EQ(files, all);
}

// Item 10 is made of two components: each of its sales lines comes once per
// component, yet counts once. The sale prints its quantity on its first line,
// the components' lines show only the components.
TEST_F(MovementReports, ASaleOfAnItemWithComponentsCountsOnce)
{
    // Item 10 gets component 20 (quantity 1) and component 21 (quantity 2). Each sale of item 10
    // therefore joins to two rows.
    platform::insertRow(*data.db, "Inventory_Components", {{"Item_Number", 10}, {"Component_Number", 20}, {"Quantity", 1}});
    platform::insertRow(*data.db, "Inventory_Components", {{"Item_Number", 10}, {"Component_Number", 21}, {"Quantity", 2}});
    struct Case {
        MovementVersion version;
        MovementLevel level;
    };
    using V = MovementVersion;
    using L = MovementLevel;
    // All five runs tick component. Only the Customer and VendorSummary versions are tried here.
    for (const Case& c : std::vector<Case>{{V::Customer, L::Summary},
                                           {V::Customer, L::Detail},
                                           {V::Customer, L::Totals},
                                           {V::VendorSummary, L::Totals},
                                           {V::VendorSummary, L::Summary}}) {
        MovementEntries e;
        e.version = c.version;
        e.level = c.level;
        e.component = true;
        e.start = "4/1/2013";
        e.end = "4/7/2013";
        const auto request = msaconv::movementRequest(msaconv::movementRun(e));
        SCOPED_TRACE(request.reportFile);
        const auto& definition = platform::ReportCatalogue::instance().get(request.reportFile);
        const auto bands = platform::reportBands(definition, platform::reportRows(request, *data.db));

        std::vector<std::vector<std::string>> details;
        std::vector<std::string> totals;
        // Group headers are skipped. Group footers and the report footer give their cell at
        // columns.size() - 3, which is the Shipped column, since the last three columns are
        // Shipped, Component and Comp Qty.
        for (const auto& band : bands) {
            if (band.kind == platform::ReportBand::Kind::Detail)
                details.push_back(band.cells);
            else if (band.kind != platform::ReportBand::Kind::GroupHeader)
                totals.push_back(band.cells.at(definition.columns.size() - 3));
        }
        // Customer 1: 4 of item 10 and -1.5 of item 11; customer 2: 6 of
        // item 10. The vendor reports hold all three sales under one vendor.
        const std::vector<std::string> expectedTotals =
            c.version == V::Customer ? std::vector<std::string>{"2.50", "6.00", "8.50"}
                                     : std::vector<std::string>{"8.50", "8.50"};
        // Customer files give a footer per customer (2.50, 6.00) and then the report footer. The
        // vendor files give one vendor footer and the report footer, both 8.50.
        EXPECT_EQ(totals, expectedTotals);

        // Shipped, Component, Comp Qty: the last three columns of each line.
        std::vector<std::vector<std::string>> tails;
        // Keeps only the last three cells of each detail line.
        for (const auto& cells : details)
            tails.emplace_back(cells.end() - 3, cells.end());
        using Tail = std::vector<std::string>;
        // The two sales of item 10 each give a line for component 20 carrying the quantity, plus a
        // line for 21 with Shipped blank. Item 11 has no components, so its component cells are
        // blank. Three sales thus make five lines, and the blanks keep the sum at 8.5.
        const std::vector<Tail> expected{{"4.00", "20", "1.00"}, {"", "21", "2.00"}, {"-1.50", "", ""},
                                         {"6.00", "20", "1.00"}, {"", "21", "2.00"}};
        EXPECT_EQ(tails, expected);
        // A component's line repeats nothing of its sale.
        for (std::size_t i : {1, 4})
            for (std::size_t col = 0; col + 3 < details.at(i).size(); ++col)
                EXPECT_EQ(details[i][col], "") << "line " << i << " column " << col;
    }
}

// With item 10 made of two components, every one of the fourteen files, with
// "Show Component Totals" ticked and not, counts each sales line once: in its
// total and in the quantities its lines print.
TEST_F(MovementReports, EveryFileCountsASaleOfAShipperOnceTickedOrNot)
{
    // Both components have quantity 10, so any run that multiplied or repeated a sale's quantity
    // through the join would print far more than 8.50.
    platform::insertRow(*data.db, "Inventory_Components", {{"Item_Number", 10}, {"Component_Number", 20}, {"Quantity", 10}});
    platform::insertRow(*data.db, "Inventory_Components", {{"Item_Number", 10}, {"Component_Number", 21}, {"Quantity", 10}});
    struct Case {
        MovementVersion version;
        MovementLevel level;
        bool nys, credit;
    };
    using V = MovementVersion;
    using L = MovementLevel;
    // clang-format off
    const Case cases[] = {
        {V::Customer, L::Summary, false, false}, {V::Customer, L::Detail, false, false},
        {V::Customer, L::Totals, false, false},  {V::Customer, L::Summary, true, false},
        {V::Customer, L::Detail, false, true},   {V::Customer, L::Totals, true, true},
        {V::Item, L::Summary, false, false},     {V::Item, L::Detail, false, false},
        {V::Item, L::Totals, false, false},      {V::VendorSummary, L::Totals, false, false},
        {V::VendorSummary, L::Summary, false, false},
    };
    // clang-format on
    std::set<std::string> files;
    // Each of the eleven cases runs unticked and ticked, 22 runs in all, to reach every file.
    for (const Case& c : cases) {
        for (const bool ticked : {false, true}) {
            MovementEntries e;
            e.version = c.version;
            e.level = c.level;
            e.nys = c.nys;
            e.credit = c.credit;
            e.component = ticked;
            e.start = "4/1/2013";
            e.end = "4/7/2013";
            const auto request = msaconv::movementRequest(msaconv::movementRun(e));
            files.insert(request.reportFile);
            SCOPED_TRACE(request.reportFile + (ticked ? " ticked" : " unticked"));
            const auto& definition = platform::ReportCatalogue::instance().get(request.reportFile);
            // The Shipped column is found by field name, because its position differs between
            // files. If no column has that field, the index equals the column count, which the
            // assertion rejects.
            const auto shipped = static_cast<std::size_t>(
                std::find_if(definition.columns.begin(), definition.columns.end(),
                             [](const platform::ReportColumn& col) { return col.field == "Quantity_Shipped"; }) -
                definition.columns.begin());
            ASSERT_LT(shipped, definition.columns.size());
            double printed = 0;
            int lines = 0;
            std::string total;
            for (const auto& band : platform::reportBands(definition, platform::reportRows(request, *data.db))) {
                if (band.kind == platform::ReportBand::Kind::Detail) {
                    ++lines;
                    // Component lines leave Shipped empty, so they add nothing to the printed sum.
                    if (const std::string& cell = band.cells.at(shipped); !cell.empty()) {
                        const auto quantity = platform::numbers::parse(cell);
                        ASSERT_TRUE(quantity) << cell;
                        printed += *quantity;
                    }
                } else if (band.kind == platform::ReportBand::Kind::ReportFooter) {
                    total = band.cells.at(shipped);
                }
            }
            // Both the footer total and the sum of printed quantities must come to 8.5, so a
            // repeated sale would fail one check or the other.
            EXPECT_EQ(total, "8.50");
            EXPECT_DOUBLE_EQ(printed, 8.5);
            // A file shows component lines only when it has a record key and a joined column. Then
            // the two sales of item 10 each add one extra line: 3 + 2 = 5.
            const bool componentLines = !definition.recordKey.empty() &&
                                        std::any_of(definition.columns.begin(), definition.columns.end(),
                                                    [](const platform::ReportColumn& col) { return col.joined; });
            EXPECT_EQ(lines, componentLines ? 5 : 3) << "a line per sale, and per further component where shown";
        }
    }
    // The set of files reached by the 22 runs must equal the full list.
    auto all = msaconv::movementReportFiles();
    EXPECT_EQ(files, std::set<std::string>(all.begin(), all.end()));
}

}  // namespace
