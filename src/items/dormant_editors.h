#pragma once
// The rules of the small item editors that no menu opens (the item's
// special price, its quantity breaks, its message, the older promotion
// dialog and the cigarette totals code table), kept apart from their
// screens.

#include "platform/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Database;
}

namespace items {

// --- InvPromo: one special price per item --------------------------------

int specialCount(platform::Database& db, std::int32_t item);
// Adds the item's special, from today to today, when it has none; false
// when it has one already (nothing is added).
bool addItemSpecial(platform::Database& db, std::int32_t item, platform::Date today);
// Deletes every special of the item, in one statement.
void deleteItemSpecials(platform::Database& db, std::int32_t item);
// The question before the delete: a special that ends today or later is
// named a current promotion first. `endDate` is the shown row's.
std::string deleteSpecialQuestion(const platform::Value& endDate, platform::Date today);
inline constexpr const char* kConfirmDeleteTitle = "Confirm Delete";

// --- InvQtyDisc ----------------------------------------------------------

inline constexpr const char* kDeleteBreakpointsQuestion = "Are you sure that you want to delete the selected breakpoints?";
// The SELECT of the item's breakpoints, by ascending break quantity.
std::string qtyDiscountQuery();

// --- CigInfo: the older promotion dialog ---------------------------------

struct CigInfoEdit {
    std::optional<int> code;  // the code chosen in the list; none: nothing chosen
    std::string description;  // txtPromoDesc
    std::string mfrCode;      // Text2, the manufacturer's promotion code
};

// What OK refuses: the message and its title.
struct CigInfoProblem {
    std::string text;
    std::string title;
};
std::optional<CigInfoProblem> cigInfoProblem(const CigInfoEdit& edit);

// Stores what OK and the closing store, in one transaction: the item's
// promotion code, then what the promotion dialog's OK writes
// (applyPromotion: code 0 removes the promotion row, another adds one when
// missing, any code but 3 removes the components); an existing row takes
// the description and the manufacturer's code. Nothing chosen: nothing
// changes.
void cigInfoStore(platform::Database& db, std::int32_t item, const CigInfoEdit& edit);

}  // namespace items
