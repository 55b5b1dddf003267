#pragma once
// Closing a week, a month or a year in the running sales histories of items,
// customers, salespeople and tax codes.

#include "platform/database.h"

namespace stock {

enum class HistoryPeriod { Week, Month, Year };

// Week: Week12 .. Week02 take the week before's figure and Week01 is 0;
// the salespeople's week-to-date totals are 0.
// Month: each item's Month_Begin is its on-hand quantity and its month
// figures are 0 (history rows without an item are left alone); the month-to-
// date totals of salespeople, customers and tax codes are 0.
// Year: Units_Last_Year takes Units_YTD, and the year-to-date figures of
// items, salespeople, customers and tax codes are 0.
// All of a clearing's updates are one transaction.
void clearHistory(platform::Database& db, HistoryPeriod period);

}  // namespace stock
