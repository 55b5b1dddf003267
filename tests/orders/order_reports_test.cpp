// The order listings of the Reports menu, drawn to PDF on a small fixture,
// and run from the menu through the screen registry.

#include "common/error_number.h"
#include "order_fixture.h"
#include "orders/order_reports.h"
#include "platform/report.h"
#include "platform/ui/report_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace ordertests;

// Writes two customers, three orders and three detail lines straight into the tables. It then
// registers the order report definitions in catalogue, which runReport needs in order to find
// them.
class ReportData : public OrderData {
public:
    ReportData()
    {
        customer(1, {{"C_Name", "Zeller's Market"}});
        customer(2, {{"C_Name", "Abbott Fuel"}});
        // Order 700 falls a day after kToday; 701 and 702 fall on kToday.
        order(700, 1, platform::dates::make(2026, 12, 15));
        order(701, 2, kToday);
        order(702, 2, kToday);  // no lines
        detail(700, 1, "Cola Can", 10, 2.5, 0.35);
        detail(701, 2, "Berry Gum", 4, 1.25, 0);
        detail(701, 1, "Apple Chew", -2, 3.0, 0);
        orders::registerOrderReports(catalogue);
    }
    void order(int number, int customer, platform::Date date)
    {
        platform::insertRow(*db, "Order_Header",
                            {{"Order_Number", number}, {"C_Number", customer}, {"Order_Date", date},
                             {"Reference", std::to_string(number)}});
    }
    void detail(int order, int line, const char* description, double shipped, double price, double tax)
    {
        // The item number is 100 plus the line number, and ordered always equals shipped.
        platform::insertRow(*db, "Order_Detail",
                            {{"Order_Number", order}, {"Line_Number", line}, {"Item_Number", 100 + line},
                             {"Description", description}, {"Quantity_Ordered", shipped},
                             {"Quantity_Shipped", shipped}, {"Price", price}, {"Sales_Tax", tax}});
    }
    platform::ui::ReportRun pdf(const char* report)
    {
        auto request = orders::orderReportRequest(folder.path(), report);
        // Each report goes to a PDF named after the report in the fixture folder. The run it
        // returns also holds the printed page lines that tests search.
        request.destination = platform::ReportDestination::PdfFile;
        request.pdfFile = folder / (std::string(report) + ".pdf");
        auto run = platform::ui::runReport(request, *db, nullptr, catalogue);
        EXPECT_TRUE(std::filesystem::exists(request.pdfFile));
        return run;
    }
    // The printed lines holding `text`, in page order.
    static std::vector<std::string> linesWith(const platform::ui::ReportRun& run, const std::string& text)
    {
        std::vector<std::string> found;
        for (const auto& page : run.pages)
            std::copy_if(page.begin(), page.end(), std::back_inserter(found),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
        return found;
    }
    platform::ReportCatalogue catalogue;
};

TEST(OrderReports, OutstandingOrdersListsEveryOpenOrderWithItsTotal)
{
    ReportData t;
    const auto data = platform::reportRows(orders::orderReportRequest(t.folder.path(), orders::kOutstandingOrdersReport),
                                           *t.db, t.catalogue);
    // Order 702, which has no lines, is still listed.
    ASSERT_EQ(data.rows.size(), 3u);
    // By date, then number.
    const int order[] = {701, 702, 700};
    // Each total is shipped times price plus tax: 701 is 4 × 1.25 − 2 × 3.0 = −1, 702 has no lines
    // so 0, and 700 is 10 × 2.5 + 0.35 = 25.35.
    const double total[] = {4 * 1.25 - 6.0, 0, 25.35};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(data.value(i, "Order_Number").toInt32(), order[i]);
        EXPECT_DOUBLE_EQ(data.value(i, "Order_Total").toDouble(), total[i]) << order[i];
    }
    EXPECT_EQ(data.value(2, "C_Name").toText(), "Zeller's Market");

    const auto run = t.pdf(orders::kOutstandingOrdersReport);
    EXPECT_EQ(run.rowCount, 3u);
    // Abbott Fuel has orders 701 and 702, so two printed lines name it.
    ASSERT_EQ(t.linesWith(run, "Abbott Fuel").size(), 2u);
    EXPECT_NE(t.linesWith(run, "Zeller's Market")[0].find("25.35"), std::string::npos);
}

TEST(OrderReports, DetailListingGroupsTheLinesByOrderInLineOrder)
{
    ReportData t;
    const auto run = t.pdf(orders::kOrderDetailReport);
    // One row per detail line, so order 702 adds none.
    EXPECT_EQ(run.rowCount, 3u);
    ASSERT_FALSE(run.pages.empty());
    const auto& page = run.pages[0];
    // Gives the first line on the page holding the text, or page.end() when none does.
    auto at = [&](const std::string& text) {
        return std::find_if(page.begin(), page.end(), [&](const auto& l) { return l.find(text) != std::string::npos; });
    };
    // Order 700 before 701, and 701's line 1 before its line 2; the order
    // without lines has no group.
    EXPECT_LT(at("700  Zeller's Market"), at("701  Abbott Fuel"));
    EXPECT_LT(at("701  Abbott Fuel"), at("Apple Chew"));
    EXPECT_LT(at("Apple Chew"), at("Berry Gum"));
    EXPECT_EQ(at("702"), page.end());
    EXPECT_NE(at("Cola Can")->find("25.35"), std::string::npos);
}

TEST(OrderReports, AMissingDefinitionIsError53)
{
    ReportData t;
    platform::ReportCatalogue empty;
    auto request = orders::orderReportRequest(t.folder.path(), orders::kOrderDetailReport);
    // The detail listing needs the definition ord_detl.rpt. An empty catalogue lacks it, so
    // runReport fails with error 53.
    EXPECT_EQ(request.reportName(), "ord_detl.rpt");
    EXPECT_EQ(testsupport::errorNumber([&] { platform::ui::runReport(request, *t.db, nullptr, empty); }), 53);
}

}  // namespace
