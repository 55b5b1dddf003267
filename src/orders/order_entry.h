#pragma once
// The order being keyed: what order entry holds while its screen is open
// (the switches and lookup sets read at opening, the invoice date of the
// session, the order on the screen and its last line number) and the steps
// that change it. The screen shows this state; later steps (item entry,
// changes, recall) build on it.

#include "orders/new_order.h"
#include "orders/order_commands.h"
#include "orders/order_setup.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace orders {

enum class ScreenState {
    NoOrder,           // nothing on the screen; the item input hidden
    AwaitingItem,      // an order is on the screen, the item box awaits an item
    AwaitingQuantity,  // an item was found, its quantity is awaited
};

// The lines of an order, in line order, each with its extension Expr1
// (Quantity_Shipped x Price + Sales_Tax, a currency amount).
struct LinesQuery {
    std::string sql;
    platform::Params params;
    platform::ColumnTypes types;
};
LinesQuery orderLinesQuery(std::int32_t orderNumber);

// Total of the order's shipped quantities, credits subtracting; 0 without lines.
double pieceCount(platform::Database& db, std::int32_t orderNumber);
// "Total pieces for this order" CR "(including credits):  " n, titled
// "Order: Total Piece Count".
platform::MessageRequest pieceCountMessage(double pieces);

// "FATAL ERROR - Customer n Not Found." / "Invalid Customer Number".
platform::MessageRequest customerMissingMessage(std::int32_t customer);

class OrderEntry {
public:
    // Opening: reads the markers in `dataPath`, the settings and the lookup
    // sets, and sets the invoice date to `today`; no order is on the screen.
    OrderEntry(platform::Database& db, const std::filesystem::path& dataPath, platform::Date today);

    platform::Database& db() { return db_; }

    MarkerFlags flags;
    OrderEntrySettings settings;
    LookupSets lookups;

    platform::Date invoiceDate;
    std::string invoiceRef;

    std::int32_t currentOrder = 0;
    std::int32_t currentCustomer = 0;
    std::int32_t lastLine = 0;
    bool newOrder = false;
    bool itemSelect = false;
    // The item found by item entry, whose quantity is awaited.
    std::optional<platform::Row> currentItem;
    // The line code of the quantity last taken ("M", "D", "P", "T", "U" or empty).
    std::string dChar;

    ScreenState state() const;
    CommandContext commandContext(bool itemBoxFocused = false) const;

    // Releases the order from the screen; nothing is written, and lastLine,
    // the invoice date and the lookup sets stay.
    void clear();

    // A new order for the customer (header row written at once); the order
    // is then on the screen with no lines. cash: the cash/delivered choice.
    OrderHeader startNew(std::int32_t customer, bool cash);

    // Brings the stored order onto the screen in place of the one there:
    // its customer, the customer's sets, and lastLine at its highest line
    // number (0 without lines), so the next line takes the number above it.
    // Nothing changes and nothing comes back when the order is gone (deleted
    // or posted on another workstation since it was listed).
    std::optional<OrderHeader> recallOrderSetup(std::int32_t orderNumber);

    // The customer of the order on the screen; nothing when it is gone.
    std::optional<platform::Row> customerRow();
    // The customer's price levels and authorized items, read when an order
    // comes onto the screen (the line pricing uses the price levels).
    std::vector<platform::Row> custPricing;
    std::vector<platform::Row> custAuthorized;
    // Reads both for currentCustomer.
    void readCustomerSets();

    // Sets the reference of the order on the screen (the reference screen's
    // result, or the order number when it was left blank).
    std::optional<platform::MessageRequest> setReference(const std::string& reference);

    // The item was found (entering) or the input was cleared (leaving).
    void setItemSelected(bool selected)
    {
        itemSelect = selected;
        if (!selected)
            currentItem.reset();
    }

private:
    platform::Database& db_;
};

}  // namespace orders
