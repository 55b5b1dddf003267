/*
 * Tests the duplicate checks on the Inventory fields Item_Message and Upc_Number. It first checks
 * the report rows and counts computed straight from the database, then checks the registered
 * screen entries that request the listing and show the total. Each test fills a fresh main
 * database through testsupport::MainData and captures the requested reports and messages through
 * RecordingReports and ScriptedMessages.
 */
#include "common/main_data.h"
#include "platform/db.h"
#include "shell/duplicate_checks.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using shell::DuplicateCheck;

TEST(DuplicateChecks, TheReportsListExactlyTheDuplicatedValues)
{
    testsupport::MainData data;
    int n = 0;
    // Adds an Inventory row with the next item number and the given alternate item and UPC.
    auto item = [&](Value alt, Value upc) {
        platform::insertRow(*data.db, "Inventory",
                            {{"Item_Number", Value(++n)}, {"Item_Message", alt}, {"Upc_Number", upc}});
    };
    for (int i = 0; i < 3; ++i)
        item(Value("K-77"), Value(0.0));
    item(Value("k-77"), Value(0.0));
    item(Value("B-1"), Value(123456789012345.0));
    item(Value("B-1"), Value(123456789012345.0));
    item(Value("C-9"), Value(55.0));
    item(Value(""), Value::null());
    item(Value(""), Value::null());
    item(Value::null(), Value(56.0));
    item(Value::null(), Value(57.0));

    platform::ReportCatalogue catalogue;
    shell::registerDuplicateReports(catalogue);
    // Alternate items group without regard to case: three K-77 and one k-77 count 4 under K-77.
    // Empty text counts as a value, while null alternates are left out. For UPC, the four zeros,
    // the nulls and the single values are left out, leaving one group.
    struct Case {
        DuplicateCheck check;
        std::vector<std::pair<std::string, long long>> rows;
    };
    // clang-format off
    const Case cases[] = {
        {DuplicateCheck::AltItem, {{"", 2}, {"B-1", 2}, {"K-77", 4}}},
        {DuplicateCheck::Upc, {{"123456789012345", 2}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto rows = platform::reportRows(shell::duplicateReportRequest(c.check), *data.db, catalogue);
        std::vector<std::pair<std::string, long long>> got;
        for (const auto& row : rows.rows)
            got.emplace_back(row[0].textOr(), row[1].toInt64());
        EXPECT_EQ(got, c.rows) << shell::duplicateCheckTitle(c.check);
        // duplicateCount gives the number of duplicated values, one per report row, not the number
        // of items involved.
        EXPECT_EQ(shell::duplicateCount(*data.db, c.check), static_cast<int>(c.rows.size()));
    }
    EXPECT_EQ(shell::duplicateCheckDone(3), "Processing Complete. Total Duplicates: 3");
}

}  // namespace

#include "platform/messages.h"
#include "platform/ui/report_renderer.h"
#include "shell/ui/duplicate_checks_run.h"
#include "shell/ui/screen_registry.h"

namespace {

TEST(DuplicateChecks, TheUtilitiesEntriesListTheDuplicatesThenGiveTheCount)
{
    testsupport::MainData data;
    platform::ScriptedMessages messages;
    platform::ui::RecordingReports reports;
    auto& registry = shell::ui::ScreenRegistry::instance();
    shell::ui::registerDuplicateChecks(registry);
    for (int n : {1, 2, 3})
        platform::insertRow(*data.db, "Inventory",
                            {{"Item_Number", Value(n)}, {"Item_Message", Value("A")}, {"Upc_Number", Value(9.0)}});
    platform::insertRow(*data.db, "Inventory", {{"Item_Number", Value(4)}, {"Item_Message", Value("B")}});

    // Three items share alternate A, so the listing is requested once and the message counts one
    // duplicate.
    registry.open("verifyUniqueAltItem", nullptr);
    ASSERT_EQ(reports.requests.size(), 1u);
    EXPECT_EQ(reports.requests[0].reportName(), "dupaltitem.rpt");
    EXPECT_EQ(messages.last().request.text, "Processing Complete. Total Duplicates: 1");
    EXPECT_EQ(messages.last().request.title, "Check For Duplicate ALT ITEM");

    // Setting each UPC to its item number makes every UPC unique, so the UPC check requests no
    // listing and reports 0.
    data.db->exec("UPDATE Inventory SET Upc_Number = Item_Number");
    registry.open("verifyUniqueUpc", nullptr);
    EXPECT_EQ(reports.requests.size(), 1u) << "nothing duplicated: no listing";
    EXPECT_EQ(messages.last().request.text, "Processing Complete. Total Duplicates: 0");
    EXPECT_EQ(messages.last().request.title, "Check For Duplicate UPC");
}

}  // namespace
