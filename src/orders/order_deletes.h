#pragma once
// Deleting one line of the order on the screen, or the whole order with its
// lines. Neither gives back the units a line took from a special, touches
// stock or renumbers the remaining lines.

#include "platform/database.h"
#include "platform/messages.h"

#include <cstdint>
#include <string>

namespace orders {

// The question of the line confirmation screen.
inline constexpr const char* kDeleteLineQuestion = "Are you sure that you want to delete this line number ?";

// The line as the confirmation screen shows it; a missing value shows empty.
struct DeleteLineForm {
    std::string lineNumber;
    std::string itemNumber;
    std::string size;
    std::string description;
    std::string quantityOrdered;
};
DeleteLineForm deleteLineForm(const platform::Row& line);

// "Are you sure that you want to the current order ?" titled "Confirm Order
// Delete", Yes and No; the words are the screen's own.
platform::MessageRequest orderDeleteQuestion();

// Deletes the line; false when it was not there (any more).
bool deleteOrderLine(platform::Database& db, std::int32_t order, std::int32_t lineNumber);

// Deletes the order's lines and then its header row, in one transaction: all
// of it or nothing. An order without lines loses its header all the same.
void deleteOrder(platform::Database& db, std::int32_t order);

}  // namespace orders
