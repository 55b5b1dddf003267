/*
 * Implements the session state of order entry. The constructor reads the marker flags, settings
 * and lookup sets once, and the members then track which order and customer are on the screen.
 * startNew and recallOrderSetup each put an order on the screen by setting currentOrder,
 * currentCustomer and lastLine, and clear takes it off again. state and commandContext derive the
 * screen state and command enabling from currentOrder, itemSelect and refFlag.
 */
#include "orders/order_entry.h"

#include "orders/recall_list.h"
#include "platform/long_date.h"
#include "platform/value.h"

namespace orders {

LinesQuery orderLinesQuery(std::int32_t orderNumber)
{
    // Sales_Tax is stored as ten-thousandths of a dollar: the extension is
    // computed in that unit and read back as a currency amount.
    return LinesQuery{
        "SELECT Order_Detail.*, Quantity_Shipped * Price * 10000 + COALESCE(Sales_Tax, 0) AS Expr1 "
        "FROM Order_Detail WHERE Order_Number = ? ORDER BY Line_Number",
        {orderNumber},
        {{"Expr1", platform::FieldType::Currency}},
    };
}

double pieceCount(platform::Database& db, std::int32_t orderNumber)
{
    const platform::Value total = db.scalar(
        "SELECT SUM(Quantity_Shipped) AS hashT FROM Order_Detail WHERE Order_Number = ?", {orderNumber});
    // SUM gives Null when the order has no lines, and that becomes 0 here.
    return total.isNull() ? 0.0 : total.toDouble();
}

platform::MessageRequest pieceCountMessage(double pieces)
{
    // The \r puts the count on a second line of the message.
    return {"Total pieces for this order\r(including credits):  " + platform::numbers::toText(pieces),
            "Order: Total Piece Count", platform::Buttons::OK, platform::Icon::Information};
}

platform::MessageRequest customerMissingMessage(std::int32_t customer)
{
    return {"FATAL ERROR - Customer " + std::to_string(customer) + " Not Found.", "Invalid Customer Number"};
}

OrderEntry::OrderEntry(platform::Database& db, const std::filesystem::path& dataPath, platform::Date today)
    : flags(readMarkers(dataPath)),
      settings(readOrderEntrySettings(db)),
      lookups(readLookupSets(db)),
      invoiceDate(today),
      db_(db)
{
    // clear leaves no order on the screen and does not touch lastLine, which keeps its initial 0.
    clear();
}

ScreenState OrderEntry::state() const
{
    // A currentOrder of 0 means no order, so order number 0 is never treated as an order on the
    // screen.
    if (currentOrder == 0)
        return ScreenState::NoOrder;
    return itemSelect ? ScreenState::AwaitingQuantity : ScreenState::AwaitingItem;
}

CommandContext OrderEntry::commandContext(bool itemBoxFocused) const
{
    return CommandContext{currentOrder != 0, flags.refFlag, itemBoxFocused};
}

void OrderEntry::clear()
{
    setItemSelected(false);
    currentOrder = 0;
    currentCustomer = 0;
    newOrder = false;
    custPricing.clear();
    custAuthorized.clear();
}

OrderHeader OrderEntry::startNew(std::int32_t customer, bool cash)
{
    // startNewOrder writes the header row. The session takes up the order and customer only after
    // it returns, so if it throws, the previous state stays.
    const OrderHeader h = startNewOrder(
        db_, lookups, customer, NewOrderInputs{invoiceDate, settings.pricingOption, cash, flags.refFlag});
    currentOrder = h.orderNumber;
    currentCustomer = h.customer;
    newOrder = true;
    setItemSelected(false);
    // The new order has no lines, so its first line takes number 1.
    lastLine = 0;
    return h;
}

std::optional<OrderHeader> OrderEntry::recallOrderSetup(std::int32_t orderNumber)
{
    const auto header = readOrderHeader(db_, orderNumber);
    if (!header)
        return std::nullopt;
    currentOrder = header->orderNumber;
    currentCustomer = header->customer;
    lastLine = highestLine(db_, currentOrder);
    setItemSelected(false);
    // This runs after currentCustomer is set, because readCustomerSets queries by it.
    readCustomerSets();
    return header;
}

std::optional<platform::Row> OrderEntry::customerRow()
{
    // The customer is looked up by currentCustomer.
    return db_.queryFirst("SELECT * FROM Customer WHERE C_Number = ?", {currentCustomer});
}

void OrderEntry::readCustomerSets()
{
    custPricing = db_.query("SELECT * FROM Cust_Pricing WHERE C_Number = ?", {currentCustomer});
    custAuthorized = db_.query("SELECT * FROM Cust_Authorized WHERE C_Number = ?", {currentCustomer});
}

std::optional<platform::MessageRequest> OrderEntry::setReference(const std::string& reference)
{
    // The reference is kept in the session even when the database write gives back a message.
    invoiceRef = reference;
    return setOrderReference(db_, currentOrder, reference);
}

}  // namespace orders
