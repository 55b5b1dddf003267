#pragma once
// The item lists of order entry, from which the clerk picks an item instead
// of typing its number: the list of every item and the list of promoted
// items (both by description, with an information panel), and the
// function-key list that offers twelve items a page. Each hands back an
// item number, which item entry then looks up as if it had been typed.

#include "platform/database.h"
#include "platform/messages.h"
#include "platform/seek_list.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orders {

// Every item, with its promotion text where it has one, by description; read
// a screenful at a time.
std::unique_ptr<platform::SeekList> allItemsList(platform::Database& db);
// Only the items that have a promotion row, whatever their promotion code.
std::unique_ptr<platform::SeekList> promotedItemsList(platform::Database& db);
// "No promotions were found" / "No Promotions Available".
platform::MessageRequest noPromotionsMessage();

// The information panel of a list on its highlighted item.
struct ItemInfo {
    std::string number;
    std::string description;
    std::string size;
    std::string retail;          // "Retail: " and Retail1 as currency
    bool showPromotion = false;  // the item's promotion code is above 0
    std::string promotion;       // "Promotion: " and the promotion text
    std::string msaDescription;  // empty when the list has no such field
};
// `blankForMissing`: a missing description, size or MSA description shows
// as one blank (the all-items list) rather than empty (the promoted list).
ItemInfo itemInfo(const platform::Row& item, bool blankForMissing);

// --- the function-key list

inline constexpr int kFKeyRows = 12;

struct FKeyRow {
    std::string description;
    std::string size;
    std::string item;
    std::string promotion;
};

// The items the function-key list offers, by description: every item with
// "Show Promotions in Item Lookup" ticked, else only those of promotion code 0.
class FKeyList {
public:
    FKeyList(platform::Database& db, bool showPromotions);

    bool showsPromotions() const { return showPromotions_; }
    std::size_t size() const { return list_.count(); }

    // Positions at the first item whose description is not less than the
    // typed text (taken as a value, apostrophes and all), or at the first
    // item for an empty text. "No match was found." (titled "No Match") when
    // every description sorts before it; the list then starts at the first.
    std::optional<platform::MessageRequest> getFirst(std::string_view strSelect);
    // The next page: up to twelve items from the position on, which moves
    // past them. Empty once the end was reached.
    std::vector<FKeyRow> load12();

private:
    bool showPromotions_;
    platform::SeekList list_;
    std::size_t pos_ = 0;
};

// The row number typed under "Select:": 1 to 12, or "Invalid entry".
std::variant<int, platform::MessageRequest> readRowChoice(std::string_view typed);
// A row that holds no item: "Invalid choice." / "Invalid Selection".
platform::MessageRequest invalidChoiceMessage();

}  // namespace orders
