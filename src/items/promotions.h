#pragma once
// An item's promotion: its code (0 none, 2 promotional item, 3 made of
// components), its promotion row and its component rows, as the promotion
// dialog changes them. The code itself and the values of an existing
// promotion row are stored with the item by the item master; what the
// dialog's OK writes at once (the row added or removed, the components
// removed) goes in one transaction.

#include "platform/messages.h"
#include "platform/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Database;
}

namespace items {

// The entries of "Promotion Type:", in this order.
inline constexpr const char* kPromoEntries[] = {"0: No Promotion", "2: Promotional Item",
                                                "3: Multi Flavor Shipper or Other"};
// The code of an entry: its leading digit.
int promoCodeOfEntry(std::string_view entry);
// The entry an item's shown code opens on: 0 and 2 their own, any other
// value (empty or no number included) the third.
int promoEntryIndex(const platform::Value& shownCode);

// What the dialog holds when OK is pressed.
struct PromotionEntry {
    int code = 0;
    std::string description;  // as typed
    std::string msaCode;      // the manufacturer's promotion code, as typed
    bool component = false;   // the shipper-component box
};

// The entry's description and code with blanks around them removed; both
// empty for code 0.
PromotionEntry trimmedPromotion(const PromotionEntry& entry);

// Why OK cannot store the entry (no description, no manufacturer code for
// codes 2 and 3), and which box takes the focus; nothing when it can.
struct PromotionProblem {
    platform::MessageRequest message;
    bool inDescription = true;  // else the manufacturer code box
};
std::optional<PromotionProblem> promotionProblem(const PromotionEntry& entry);

// What OK writes at once for `item`, in one transaction: code 0 removes the
// promotion row; code 2 or 3 adds one (trimmed values) when the item has
// none; any code but 3 removes the item's component rows.
void applyPromotion(platform::Database& db, std::int32_t item, const PromotionEntry& entry);

// The reminder after OK with code 3.
platform::MessageRequest componentReminder();

}  // namespace items
