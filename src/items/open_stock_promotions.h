#pragma once
// The open-stock promotions: promotions that are no item of their own, each
// a number (a number space of its own, 1 to 999999; a sales line's 0 means
// "no promotion") and a description. Order lines carry their numbers.

#include "platform/messages.h"

#include <optional>
#include <string_view>

namespace platform {
class Database;
}

namespace items {

// Why a new promotion is refused, and which box is emptied and focused.
struct OpenPromoRefusal {
    enum class Box { Number, Description };
    platform::MessageRequest message;
    Box box = Box::Number;
};

// "&Add New Promo": checks the number and the description (blanks count as
// a description) and adds the row, category 1, description as typed.
// Returns the refusal when it adds nothing.
std::optional<OpenPromoRefusal> addOpenPromotion(platform::Database& db, std::string_view number,
                                                 std::string_view description);

// A number typed into the grid's number column: refused unless 1 to 6
// plain digits.
std::optional<platform::MessageRequest> openPromoNumberProblem(std::string_view number);

}  // namespace items
