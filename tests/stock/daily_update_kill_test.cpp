// A daily update killed (SIGKILL) anywhere in its run leaves a sound database
// in which every order is either fully posted or fully open: its sales rows,
// its stock change and its deletion go together.

#include "daily_fixture.h"

#include "common/kill_points.h"
#include "stock/daily_update.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace {

#ifndef _WIN32

using namespace stocktests;

constexpr int kOrders = 40;
constexpr int kLinesPerOrder = 4;
constexpr int kItems = 6;
constexpr double kOnHand = 1000;
const platform::Date kCutoff = day(2026, 3, 31);
// Small groups, so that kills fall between committed groups as well.
constexpr std::size_t kOrdersPerCommit = 3;

// Order n: lines of items 1..kItems, with a credit returned to stock and one
// kept out of it among them.
std::vector<Line> linesOf(int order)
{
    std::vector<Line> lines;
    for (int l = 0; l < kLinesPerOrder; ++l) {
        const int item = 1 + (order + l) % kItems;
        if (l == 1)
            lines.push_back({item, -2, true});
        else if (l == 2 && order % 3 == 0)
            lines.push_back({item, -1, false});
        else
            lines.push_back({item, static_cast<double>(1 + (order * l) % 5)});
    }
    return lines;
}

// The stock change of one order, by item.
std::map<int, double> stockChangeOf(int order)
{
    std::map<int, double> change;
    for (const Line& l : linesOf(order))
        if (l.shipped > 0 || l.returnToStock)
            change[l.item] -= l.shipped;
    return change;
}

// Returns the number of orders posted.
int expectWholeOrders(const std::filesystem::path& file)
{
    int posted = 0;
    platform::Database db(file);
    EXPECT_TRUE(db.integrityCheck().empty());
    std::map<int, double> onHand;
    for (int item = 1; item <= kItems; ++item)
        onHand[item] = kOnHand;
    for (int n = 1; n <= kOrders; ++n) {
        SCOPED_TRACE("order " + std::to_string(n));
        const auto open = db.scalar("SELECT COUNT(*) FROM Order_Header WHERE Order_Number = ?", {n}).toInt64();
        const auto lines = db.scalar("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number = ?", {n}).toInt64();
        const auto rows = db.scalar("SELECT COUNT(*) FROM Item_Tracking WHERE Invoice_Number = ?", {n}).toInt64();
        if (open == 1) {
            EXPECT_EQ(lines, kLinesPerOrder);
            EXPECT_EQ(rows, 0);
        } else {
            EXPECT_EQ(open, 0);
            EXPECT_EQ(lines, 0);
            EXPECT_EQ(rows, kLinesPerOrder);
            ++posted;
            for (const auto& [item, change] : stockChangeOf(n))
                onHand[item] += change;
        }
    }
    for (const auto& [item, expected] : onHand)
        EXPECT_EQ(db.scalar("SELECT Inventory_Onhand FROM Inventory WHERE Item_Number = ?", {item}).toDouble(),
                  expected)
            << "item " << item;
    return posted;
}

TEST(DailyUpdateKill, ARunKilledAnywherePostsEveryOrderWhollyOrNotAtAll)
{
    DailyData data;
    for (int item = 1; item <= kItems; ++item)
        data.item(item, "Item " + std::to_string(item), item * 10, 1, kOnHand);
    for (int n = 1; n <= kOrders; ++n)
        data.order(n, 7, day(2026, 3, 1 + n % 28), n, linesOf(n));
    data.db.reset();
    const std::filesystem::path master = data.folder / "master.db";
    std::filesystem::copy_file(data.path, master);

    // A whole run, counting its file operations.
    long total = 0;
    {
        testsupport::installCountingVfs();
        platform::Database db(data.path);
        testsupport::killPoints = {};
        stock::dailyUpdate(db, kCutoff, platform::nullProgress(), true, kOrdersPerCommit);
        total = testsupport::killPoints.count;
        testsupport::removeCountingVfs();
    }
    ASSERT_GT(total, kOrders);
    EXPECT_EQ(expectWholeOrders(data.path), kOrders);

    // Twenty kills, one in each twentieth of the run, at a random point of
    // it; the children run side by side, each on its own copy.
    constexpr long kills = 20;
    std::vector<std::unique_ptr<testsupport::TempFolder>> folders;
    std::vector<std::pair<pid_t, long>> children;
    for (const long at : testsupport::spreadKillPoints(total, kills, 20261214)) {
        folders.push_back(std::make_unique<testsupport::TempFolder>());
        const std::filesystem::path file = folders.back()->path() / "wsdist.db";
        std::filesystem::copy_file(master, file);
        children.emplace_back(testsupport::startChild({0, at, false},
                                                      [file] {
                                                          platform::Database db(file);
                                                          testsupport::killPoints.count = 0;
                                                          stock::dailyUpdate(db, kCutoff, platform::nullProgress(), true, kOrdersPerCommit);
                                                      }),
                              at);
    }
    int stoppedPartWay = 0;
    for (std::size_t k = 0; k < children.size(); ++k) {
        const auto [pid, at] = children[k];
        SCOPED_TRACE("killed before file operation " + std::to_string(at) + " of " + std::to_string(total));
        EXPECT_TRUE(testsupport::killed(pid));
        const int posted = expectWholeOrders(folders[k]->path() / "wsdist.db");
        stoppedPartWay += posted > 0 && posted < kOrders ? 1 : 0;
    }
    // The kills fell between orders as well as inside them.
    EXPECT_GE(stoppedPartWay, kills / 2);
}

#endif

}  // namespace
