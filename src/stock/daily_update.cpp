#include "stock/daily_update.h"

#include "platform/error.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace stock {

namespace {

namespace dates = platform::dates;
using platform::Value;

// The orders to post between two order numbers, both included: those dated
// before the day after the cutoff. Its three parameters: first, last, day
// after.
const std::string kPosted = " Order_Number BETWEEN ? AND ? AND Order_Date < ?";

// The lines whose quantity leaves or returns to stock: sales, and credits
// returned to stock.
const std::string kStockLine = " AND (d.Quantity_Shipped > 0 OR d.Credit_ReturnToStock <> 0)";

// Posts the orders of kPosted together, in the caller's transaction; returns
// the number of lines. The same statements serve one order (first = last)
// and a group of them.
std::int64_t postOrders(platform::Database& db, std::int64_t first, std::int64_t last, const Value& dayAfter)
{
    const platform::Params range{Value(first), Value(last), dayAfter};
    // The order's day without a time of day: the sales record keeps days.
    const int lines = db.exec(
        "INSERT INTO Item_Tracking (C_Number, Promo_Number, Item_Number, Quantity_Shipped, Quantity_Ordered,"
        " Invoice_Date, Invoice_Number, Price, Delivery_Code, Credit_ReturnToStock)"
        " SELECT h.C_Number, COALESCE(d.Promo_Number, 0), d.Item_Number, COALESCE(d.Quantity_Shipped, 0),"
        " COALESCE(d.Quantity_Ordered, 0), date(h.Order_Date), COALESCE(h.Invoice_Number, 0), COALESCE(d.Price, 0),"
        " COALESCE(d.Delivery_Code, ''), COALESCE(d.Credit_ReturnToStock, 0)"
        " FROM Order_Header h JOIN Order_Detail d ON d.Order_Number = h.Order_Number WHERE h." +
            kPosted.substr(1) + " ORDER BY h.Order_Number, d.Line_Number",
        range);
    // All lines of one item in one change, so an item on several lines is
    // read and written once.
    const std::string itemLines = " FROM Order_Detail d WHERE d.Order_Number IN (SELECT Order_Number FROM Order_Header"
                                  " WHERE" + kPosted + ")" + kStockLine;
    db.exec("UPDATE Inventory SET Inventory_Onhand = COALESCE(Inventory_Onhand, 0) - (SELECT SUM(d.Quantity_Shipped)" +
                itemLines + " AND d.Item_Number = Inventory.Item_Number) WHERE Item_Number IN (SELECT d.Item_Number" +
                itemLines + ")",
            {Value(first), Value(last), dayAfter, Value(first), Value(last), dayAfter});
    db.exec("DELETE FROM Order_Detail WHERE Order_Number IN (SELECT Order_Number FROM Order_Header WHERE" + kPosted +
                ")",
            range);
    db.exec("DELETE FROM Order_Header WHERE" + kPosted, range);
    return lines;
}

void clearLogs(platform::Database& db, const Value& dayAfter, bool clearPaymentLog)
{
    db.exec("DELETE FROM Receiving_Log");
    if (clearPaymentLog)
        db.exec("DELETE FROM AR_Log WHERE AR_Date < ?", {dayAfter});
}

}  // namespace

DailyUpdateResult dailyUpdate(platform::Database& db, platform::Date cutoff, platform::Progress& progress,
                              bool clearPaymentLog, std::size_t ordersPerCommit)
{
    // Before the day after the cutoff: an order stamped with a time on the
    // cutoff day is of that day.
    const Value dayAfter(dates::addDays(cutoff, 1));
    std::vector<std::int64_t> orders;
    for (const auto& row :
         db.query("SELECT Order_Number FROM Order_Header WHERE Order_Date < ? ORDER BY Order_Number", {dayAfter}))
        orders.push_back(row.at(0).toInt64());

    progress.status(" ");
    DailyUpdateResult result;
    const auto total = static_cast<std::int64_t>(orders.size());
    const std::size_t perCommit = std::max<std::size_t>(1, ordersPerCommit);
    for (std::size_t first = 0; first < orders.size(); first += perCommit) {
        const std::size_t end = std::min(orders.size(), first + perCommit);
        const bool lastGroup = end == orders.size();
        try {
            platform::Transaction group(db);
            const std::int64_t lines = postOrders(db, orders[first], orders[end - 1], dayAfter);
            if (lastGroup)
                clearLogs(db, dayAfter, clearPaymentLog);
            group.commit();
            // Counted once committed: a group that went back is counted
            // as its orders post one by one below.
            result.lines += lines;
        } catch (const platform::Error&) {
            // The group went back whole. Its orders go again one at a time,
            // so that those before the failing one are posted and the run
            // stops at that one, naming it.
            for (std::size_t i = first; i < end; ++i) {
                progress.status("Order Number: " + std::to_string(orders[i]));
                try {
                    platform::Transaction single(db);
                    result.lines += postOrders(db, orders[i], orders[i], dayAfter);
                    single.commit();
                } catch (const platform::Error& e) {
                    throw platform::Error(e.number(), "Order Number " + std::to_string(orders[i]) +
                                                          " could not be posted: " + e.description());
                }
            }
            if (lastGroup) {
                platform::Transaction tx(db);
                clearLogs(db, dayAfter, clearPaymentLog);
                tx.commit();
            }
        }
        for (std::size_t i = first; i < end; ++i) {
            progress.status("Order Number: " + std::to_string(orders[i]));
            progress.step(++result.orders, total);
        }
    }
    if (orders.empty()) {
        platform::Transaction tx(db);
        clearLogs(db, dayAfter, clearPaymentLog);
        tx.commit();
    }
    return result;
}

}  // namespace stock
