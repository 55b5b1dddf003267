#pragma once
// The open stock promotion chooser of a line entered with the code P: the
// list it offers and what its O&K writes into the line.

#include "platform/database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orders {

inline constexpr const char* kOpenPromoTitle = "Open Stock Promotion";
inline constexpr const char* kNoPromotion = "None";
inline constexpr const char* kPromotionNotApplicable = "N/A";

struct OpenPromoList {
    std::vector<std::string> entries;
    int selected = 0;
    bool enabled = true;  // the list and O&K; only Cancel is left otherwise
};

// "None" and one "000007: text" entry per open promotion, in the order of
// the set; the entry of `currentPromoNumber` is preselected. "N/A" alone,
// disabled, when there are none or the item is priced from its components
// (promotion code 3).
OpenPromoList openPromoList(const std::vector<platform::Row>& openPromo, std::int64_t promoCode,
                            std::int64_t currentPromoNumber);

struct OpenPromoChoice {
    std::int32_t number = 0;
    std::string text;  // the promotion's OpenPromotion; empty when it is not in the set
};

// O&K with `entry` selected: nothing for "None" and "N/A", else the
// promotion whose number forms the entry's first 6 characters.
std::optional<OpenPromoChoice> openPromoChosen(const std::string& entry,
                                               const std::vector<platform::Row>& openPromo);

}  // namespace orders
