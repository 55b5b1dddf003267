#pragma once
// The figures of the item inquiry: the item's sales history with its profit
// and percentage columns, its stock position, and the pending order lines
// that hold it. Read only.

#include "platform/value.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Database;
}

namespace items {

// Sales, cost, profit (sales - cost) and profit % ((sales - cost) / sales;
// Null when the sales are 0).
struct ProfitFigures {
    platform::Value sales, cost, profit, percent;
};

struct InquiryHistory {
    std::array<platform::Value, 12> weeks;  // Week01 (12 weeks ago) .. Week12 (last week)
    ProfitFigures monthToDate, yearToDate;
    // Units this year and last, their difference, and the difference as a
    // share of this year's units (Null when those are 0).
    platform::Value unitsYtd, unitsLastYear, unitsDifference, unitsPercent;
};
// Nothing when the item has no history row.
std::optional<InquiryHistory> readInquiryHistory(platform::Database& db, std::int32_t item);

struct StockPosition {
    platform::Value onHand;     // Inventory_Onhand
    platform::Value onOrder;    // the sum of Quantity_Ordered over its order lines; 0 without any
    platform::Value available;  // on hand - on order
    platform::Value quarterly;  // Inventory_Quarterly
};
// Nothing when there is no such item.
std::optional<StockPosition> readStockPosition(platform::Database& db, std::int32_t item);

// The item's order lines whose order and customer exist, by order date:
// Order_Date, Order_Number, Invoice_Number, C_Name, Quantity_Ordered. One
// parameter: the item.
std::string pendingOrdersSql();

}  // namespace items
