/*
 * Checks spreadColumns, which turns each column's needed width, and a text column's least width,
 * into widths that fill a page exactly, with a fixed gap between neighbours.
 */
#include "platform/column_widths.h"

#include <gtest/gtest.h>

#include <numeric>

using platform::ColumnNeed;
using platform::spreadColumns;

namespace {

double spanOf(const std::vector<double>& widths, double gap)
{
    // Widths plus one gap between each pair of neighbours: 120, 400 and 80 with a gap of 10 span
    // 600 + 20 = 620.
    return std::accumulate(widths.begin(), widths.end(), 0.0) + gap * static_cast<double>(widths.size() - 1);
}

}  // namespace

TEST(ReportColumns, SpreadAcrossThePageInProportionToWhatTheyHold)
{
    // The page of 620 less two gaps of 10 leaves 600 for needs that total 300, so each need
    // doubles: 60, 200 and 40 become 120, 400 and 80.
    const auto w = spreadColumns({{60}, {200}, {40}}, 10, 620);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_DOUBLE_EQ(spanOf(w, 10), 620);
    EXPECT_DOUBLE_EQ(w[0], 120);
    EXPECT_DOUBLE_EQ(w[1], 400);
    EXPECT_DOUBLE_EQ(w[2], 80);
}

TEST(ReportColumns, ATooWideReportCutsLongTextsFirstAndKeepsDatesAndNumbersWhole)
{
    struct Case {
        const char* what;
        std::vector<ColumnNeed> columns;
        double width;
        std::vector<double> expected;
    };
    // clang-format off
    const Case cases[] = {
        {"the long text gives up what is needed", {{80}, {300, 50}, {60}}, 400, {80, 260, 60}},
        {"two texts share the cut in proportion to what they hold past their least",
         {{80}, {200, 50}, {100, 50}},
         280,
         {80, 125, 75}},
        {"no text cut below its least width; then all in proportion",
         {{100}, {150, 100}, {100}},
         280,
         {93.333333, 93.333333, 93.333333}},
        {"nothing may be cut: all in proportion", {{100}, {100}}, 100, {50, 50}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // With no gap the widths alone fill the page. In the first case 80 + 300 + 60 = 440 is 40
        // too wide, and only the text column (least 50) gives it up: 260. In the second case 380
        // is 100 too wide, shared by 150 and 50 past the least: 75 and 25.
        const auto w = spreadColumns(c.columns, 0, c.width);
        ASSERT_EQ(w.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < w.size(); ++i)
            EXPECT_NEAR(w[i], c.expected[i], 1e-5) << c.what << ", column " << i;
        EXPECT_NEAR(spanOf(w, 0), c.width, 1e-6) << c.what;
    }
}

TEST(ReportColumns, NoColumnsNoWidths)
{
    EXPECT_TRUE(spreadColumns({}, 5, 100).empty());
}
