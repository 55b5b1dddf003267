#pragma once
// Bringing a stored order back onto the screen: the list of the orders to
// choose from, the line number its next line takes, and its reference as the
// screen shows it.

#include "orders/new_order.h"
#include "platform/database.h"

#include <cstdint>
#include <string>

namespace orders {

// One row per order whose customer is in the catalogue, by order number:
// Order_Number, C_Number, Order_Date, Invoice_Number and Expr1 ("n : name").
inline constexpr const char* kRecallListQuery =
    "SELECT Order_Header.Order_Number, Order_Header.C_Number, Order_Header.Order_Date, "
    "Order_Header.Invoice_Number, Order_Header.Order_Number || ' : ' || COALESCE(Customer.C_Name, '') AS Expr1 "
    "FROM Order_Header INNER JOIN Customer ON Order_Header.C_Number = Customer.C_Number "
    "ORDER BY Order_Header.Order_Number";

// The highest line number of the order; 0 when it has no lines.
std::int32_t highestLine(platform::Database& db, std::int32_t order);

// "Invoice Reference:" of the order: its Reference where typed references
// are in use (a blank when it has none), else its invoice number (empty
// when it has none).
std::string referenceCaption(const OrderHeader& header, bool refFlag);

}  // namespace orders
