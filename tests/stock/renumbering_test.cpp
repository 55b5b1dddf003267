// Sort-number renumbering: the orders, the progress texts, and a failure
// part-way that leaves every sort number as it was.

#include "stock_fixture.h"

#include "common/error_number.h"
#include "stock/renumbering.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace stocktests;
using stock::SortOrder;
using ::testing::ElementsAre;

// Each test gets a fresh StockData and a RecordingProgress whose statuses, steps and lines hold
// what renumberItems reported while it ran.
class RenumberTest : public ::testing::Test {
protected:
    // Item, sort number in order of the walk.
    std::vector<std::pair<int, int>> sequences()
    {
        // Reading pairs ordered by Sequence lets one expectation check both the walk order and
        // each new sort number; both columns are narrowed to int.
        std::vector<std::pair<int, int>> out;
        for (const auto& r : data.db->query("SELECT Item_Number, Sequence FROM Inventory ORDER BY Sequence"))
            out.emplace_back(static_cast<int>(r.at(0).toInt64()), static_cast<int>(r.at(1).toInt64()));
        return out;
    }

    StockData data;
    platform::RecordingProgress progress;
};

// Items go in out of order with sort numbers 5, 7 and 40, so the walk must follow Sequence, not
// insertion: item 10 (5) gets 100, item 20 (7) gets 200, item 30 (40) gets 300, each status naming
// the old number before the final update status.
TEST_F(RenumberTest, ThePresentOrderIsSpacedOutBy100)
{
    data.item(30, "C", 40);
    data.item(10, "A", 5);
    data.item(20, "B", 7);
    EXPECT_EQ(stock::renumberItems(*data.db, SortOrder::Sequence, progress), 3);
    EXPECT_EQ(sequences(), (std::vector<std::pair<int, int>>{{10, 100}, {20, 200}, {30, 300}}));
    EXPECT_THAT(progress.statuses, ElementsAre("Processing Item: 10 Seq:5", "Processing Item: 20 Seq:7",
                                               "Processing Item: 30 Seq:40", "Updating Records ... please wait"));
    EXPECT_EQ(progress.steps.back(), (platform::RecordingProgress::Step{3, 3}));
    EXPECT_THAT(progress.lines, ElementsAre("Phase 1 complete"));
}

TEST_F(RenumberTest, ClassThenDescriptionOrDescriptionAlone)
{
    // The fourth argument acts as the class here: class 1 holds mango and Banana, class 2 holds
    // zebra and Apple, so the expected order is Banana, mango, Apple, zebra.
    data.item(1, "zebra", 1, 2);
    data.item(2, "Apple", 2, 2);
    data.item(3, "mango", 3, 1);
    data.item(4, "Banana", 4, 1);
    stock::renumberItems(*data.db, SortOrder::ClassThenDescription, progress);
    EXPECT_EQ(sequences(), (std::vector<std::pair<int, int>>{{4, 100}, {3, 200}, {2, 300}, {1, 400}}));
    // The second run starts from the first run's numbers and still yields description order Apple,
    // Banana, mango, zebra, so earlier sort numbers do not steer it.
    stock::renumberItems(*data.db, SortOrder::Description, progress);
    EXPECT_EQ(sequences(), (std::vector<std::pair<int, int>>{{2, 100}, {4, 200}, {3, 300}, {1, 400}}));
}

TEST_F(RenumberTest, OnlyTheSortNumberChanges)
{
    data.item(1, "Plain", 9, 3, 12.5);
    // Item 2 has a null description and a null sort number, so nulls must both survive and sort.
    data.add("Inventory", {{"Item_Number", 2}, {"Description", Value::null()}, {"Sequence", Value::null()},
                           {"Price1", 1.25}});
    const auto before = data.db->query("SELECT * FROM Inventory ORDER BY Item_Number");
    stock::renumberItems(*data.db, SortOrder::Sequence, progress);
    const auto after = data.db->query("SELECT * FROM Inventory ORDER BY Item_Number");
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t r = 0; r < before.size(); ++r)
        for (std::size_t c = 0; c < before[r].size(); ++c) {
            // Sequence is the only column allowed to differ; a column that is null before and
            // after also passes.
            if (before[r].names()[c] == "Sequence")
                continue;
            EXPECT_TRUE(before[r].at(c) == after[r].at(c) || (before[r].at(c).isNull() && after[r].at(c).isNull()))
                << before[r].names()[c];
        }
    // An empty sort number comes first.
    EXPECT_EQ(sequences(), (std::vector<std::pair<int, int>>{{2, 100}, {1, 200}}));
}

TEST_F(RenumberTest, AnEmptyItemTableCompletesAndChangesNothing)
{
    EXPECT_EQ(stock::renumberItems(*data.db, SortOrder::Description, progress), 0);
    EXPECT_THAT(progress.lines, ElementsAre("Phase 1 complete"));
}

// Sort numbers 3, 6, ..., 30 put item 6 sixth in the walk, so five updates have run when the
// trigger fails; all ten still equal Item_Number * 3 afterwards, and no transaction is left open.
TEST_F(RenumberTest, AFailurePartWayLeavesEverySortNumberAsItWas)
{
    for (int i = 1; i <= 10; ++i)
        data.item(i, "Item", i * 3);
    data.failOn("BEFORE UPDATE OF Sequence ON Inventory", "OLD.Item_Number = 6");
    EXPECT_NE(testsupport::errorNumber([&] { stock::renumberItems(*data.db, SortOrder::Sequence, progress); }), 0);
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM Inventory WHERE Sequence = Item_Number * 3"), 10);
    EXPECT_FALSE(data.db->inTransaction());
}

}  // namespace
