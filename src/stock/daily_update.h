#pragma once
// The daily update: finished orders become sales lines, their shipped
// quantities leave the stock, and the orders are deleted; then the receiving
// log is emptied and the payment log cleared through the cutoff.

#include "platform/database.h"
#include "platform/progress.h"
#include "platform/value.h"

#include <cstdint>

namespace stock {

struct DailyUpdateResult {
    std::int64_t orders = 0;
    std::int64_t lines = 0;
};

// Posts every order dated on or before `cutoff` (whatever time of day its
// date may carry). Each order goes in one transaction: its Item_Tracking
// rows, its stock changes and its deletion, all or none. A sale lowers
// Inventory_Onhand by the shipped quantity and a credit returned to stock
// raises it; a credit kept out of stock, a zero line and a line whose item is
// not in the catalogue change no stock, though each still gets its row.
//
// An order that cannot be posted stops the run with an error that names it;
// the orders posted before it stay posted and the logs are left as they are.
// Progress: "Order Number: n" as the status of each order, and steps done
// out of the orders selected. `clearPaymentLog`: AR_Log rows dated on or
// before the cutoff go too.
DailyUpdateResult dailyUpdate(platform::Database& db, platform::Date cutoff,
                              platform::Progress& progress = platform::nullProgress(), bool clearPaymentLog = true);

}  // namespace stock
