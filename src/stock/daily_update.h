#pragma once
// The daily update: finished orders become sales lines, their shipped
// quantities leave the stock, and the orders are deleted; then the receiving
// log is emptied and the payment log cleared through the cutoff.

#include "platform/database.h"
#include "platform/progress.h"
#include "platform/value.h"

#include <cstddef>
#include <cstdint>

namespace stock {

struct DailyUpdateResult {
    std::int64_t orders = 0;
    std::int64_t lines = 0;
};

// Posts every order dated on or before `cutoff` (whatever time of day its
// date may carry). Each order posts whole or not at all: its Item_Tracking
// rows, its stock changes and its deletion. A sale lowers
// Inventory_Onhand by the shipped quantity and a credit returned to stock
// raises it; a credit kept out of stock, a zero line and a line whose item is
// not in the catalogue change no stock, though each still gets its row.
//
// An order that cannot be posted stops the run with an error that names it;
// the orders posted before it stay posted and the logs are left as they are.
// Progress: "Order Number: n" as the status of each order, and steps done
// out of the orders selected. `clearPaymentLog`: AR_Log rows dated on or
// before the cutoff go too.
//
// Orders reach the disk in groups of `ordersPerCommit`: one flush to disk
// serves a group, where a flush per order would be the run's whole cost. A
// run killed part-way leaves every order of the unfinished group open, to be
// posted by the next run; the logs are cleared with the last group.
DailyUpdateResult dailyUpdate(platform::Database& db, platform::Date cutoff,
                              platform::Progress& progress = platform::nullProgress(), bool clearPaymentLog = true,
                              std::size_t ordersPerCommit = 250);

}  // namespace stock
