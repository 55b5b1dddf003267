#include "stock/daily_update.h"

#include "platform/error.h"

#include <string>
#include <vector>

namespace stock {

namespace {

namespace dates = platform::dates;
using platform::Value;

struct OpenOrder {
    std::int64_t number;
    std::int64_t customer;
    platform::Date date;
    std::int64_t invoice;
};

// The lines whose quantity leaves or returns to stock: sales, and credits
// returned to stock.
constexpr const char* kStockLine = "(Quantity_Shipped > 0 OR Credit_ReturnToStock <> 0)";

std::int64_t postOrder(platform::Database& db, const OpenOrder& order)
{
    const Value number(order.number);
    platform::Transaction tx(db);
    // The order's date without a time of day: the sales record keeps days.
    const int lines = db.exec(
        "INSERT INTO Item_Tracking (C_Number, Promo_Number, Item_Number, Quantity_Shipped, Quantity_Ordered,"
        " Invoice_Date, Invoice_Number, Price, Delivery_Code, Credit_ReturnToStock)"
        " SELECT ?, COALESCE(Promo_Number, 0), Item_Number, COALESCE(Quantity_Shipped, 0),"
        " COALESCE(Quantity_Ordered, 0), ?, ?, COALESCE(Price, 0), COALESCE(Delivery_Code, ''),"
        " COALESCE(Credit_ReturnToStock, 0)"
        " FROM Order_Detail WHERE Order_Number = ? ORDER BY Line_Number",
        {Value(order.customer), Value(order.date), Value(order.invoice), number});
    // All lines of one item in one change, so an item on several lines is
    // read and written once.
    db.exec(std::string("UPDATE Inventory SET Inventory_Onhand = COALESCE(Inventory_Onhand, 0) -"
                        " (SELECT SUM(Quantity_Shipped) FROM Order_Detail d WHERE d.Order_Number = ?"
                        " AND d.Item_Number = Inventory.Item_Number AND ") +
                kStockLine + ") WHERE Item_Number IN (SELECT Item_Number FROM Order_Detail WHERE Order_Number = ? AND " +
                kStockLine + ")",
            {number, number});
    db.exec("DELETE FROM Order_Detail WHERE Order_Number = ?", {number});
    db.exec("DELETE FROM Order_Header WHERE Order_Number = ?", {number});
    tx.commit();
    return lines;
}

}  // namespace

DailyUpdateResult dailyUpdate(platform::Database& db, platform::Date cutoff, platform::Progress& progress,
                              bool clearPaymentLog)
{
    // Before the day after the cutoff: an order stamped with a time on the
    // cutoff day is of that day.
    const Value dayAfter(dates::addDays(cutoff, 1));
    std::vector<OpenOrder> orders;
    for (const auto& row : db.query("SELECT Order_Number, C_Number, Order_Date, Invoice_Number FROM Order_Header"
                                    " WHERE Order_Date < ? ORDER BY Order_Number",
                                    {dayAfter}))
        orders.push_back({row.at(0).toInt64(), row.at(1).toInt64(), row.at(2).toDateTime().date,
                          row.at(3).isNull() ? 0 : row.at(3).toInt64()});

    progress.status(" ");
    DailyUpdateResult result;
    const auto total = static_cast<std::int64_t>(orders.size());
    for (const auto& order : orders) {
        progress.status("Order Number: " + std::to_string(order.number));
        try {
            result.lines += postOrder(db, order);
        } catch (const platform::Error& e) {
            throw platform::Error(e.number(), "Order Number " + std::to_string(order.number) +
                                                  " could not be posted: " + e.description());
        }
        progress.step(++result.orders, total);
    }

    platform::Transaction tx(db);
    db.exec("DELETE FROM Receiving_Log");
    if (clearPaymentLog)
        db.exec("DELETE FROM AR_Log WHERE AR_Date < ?", {dayAfter});
    tx.commit();
    return result;
}

}  // namespace stock
