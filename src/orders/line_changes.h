#pragma once
// Changing a stored line of the order on the screen (its description,
// prices, quantities and open stock promotion) and the order's date (line
// 0). No pricing rule runs again: prices are taken as typed, and the sales
// tax of a taxable line is worked out again from the new price and quantity.
// The line keeps its number, item, delivery code and taxable flag.

#include "orders/open_promo.h"
#include "orders/order_setup.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orders {

// The line number that stands for the order header in Change Line.
inline constexpr std::int32_t kHeaderLine = 0;

// "Line Number Not Found" / "Invalid Line Number".
platform::MessageRequest lineNotFoundMessage();

// The line of the order with that number; nothing when there is none.
std::optional<platform::Row> findOrderLine(platform::Database& db, std::int32_t order, std::int32_t lineNumber);

// The boxes of the change-line screen, by their index in its Text1 array.
enum ChangeBox : int {
    kItemBox = 0,         // locked
    kSizeBox = 1,         // locked
    kDescriptionBox = 2,
    kPriceBox = 3,
    kCostBox = 4,         // hidden: the stored cost
    kOrderedBox = 5,      // hidden: the quantity ordered
    kShippedBox = 6,
    kCigPriceBox = 7,     // the discounted cigarette price ("WZT", category 1)
};
inline constexpr int kChangeBoxes = 8;

// What the change-line screen shows of a line. A missing number shows as
// 0 and a missing text as empty, so a line with gaps can still be saved.
struct ChangeLineForm {
    std::int32_t lineNumber = 0;
    std::array<std::string, kChangeBoxes> text;
    bool taxable = false;
    bool showPromotion = false;  // the line is of a promoted item (code 2 or 3)
    std::string promotionCaption;  // "Promotion: " and the line's Promotion
    bool showCigPrice = false;
    OpenPromoList promoList;  // "None" selected unless the line's promotion is listed
};
ChangeLineForm changeLineForm(const platform::Row& line, const std::string& pricingOption,
                              const std::vector<platform::Row>& openPromo);

// "Line Number:  " and the number.
std::string lineNumberCaption(std::int32_t lineNumber);

// Leaving a price or quantity box: a number becomes its text rounded to two
// decimals (halves away from zero); any other text stays as typed, for O&K
// to refuse, so a slip never turns into a price or quantity of 0.
std::string roundedBoxText(std::string_view text);

// What the clerk leaves in the screen on O&K.
struct ChangedLine {
    std::array<std::string, kChangeBoxes> text;
    bool taxable = false;
    std::string promoEntry;  // the entry selected in the promotion list
};

// The first box that holds no number, in the order O&K checks them
// (ordered, shipped, price, cost, discounted price), with its message
// ("Invalid Data:  Quantity Shipped" ... titled "Invalid Entry").
struct BoxRefusal {
    int box = 0;
    platform::MessageRequest message;
};
std::optional<BoxRefusal> checkChangedLine(const ChangedLine& typed);

// Stores the changed line in one transaction: prices and cost as absolute
// values, quantities rounded to two decimals, the tax of a taxable line at
// the header's rate (the default rate when that is 0), 0 otherwise, and the
// open promotion chosen ("None" and "N/A" keep the line's own). `asRead` is
// the line as the screen was filled: when another workstation changed or
// deleted it meanwhile nothing is written and the message says so (after a
// change, saving again stores the clerk's values over the new ones).
struct LineSave {
    std::optional<platform::MessageRequest> refusal;
    std::optional<platform::Row> stored;  // the line as now stored, after a refusal for a change
};
LineSave saveChangedLine(platform::Database& db, const platform::Row& asRead, const ChangedLine& typed,
                         const LookupSets& lookups);

// The order date as the header-date screen shows it: mm/dd/yyyy.
std::string orderDateBoxText(platform::Date d);
// O&K of the header-date screen: the date, or "Invalid Order Date" / "Invalid Entry".
std::variant<platform::Date, platform::MessageRequest> readOrderDate(std::string_view typed);
// Stores the order's new date; a message when the order is gone.
std::optional<platform::MessageRequest> changeOrderDate(platform::Database& db, std::int32_t order,
                                                        platform::Date date);

}  // namespace orders
