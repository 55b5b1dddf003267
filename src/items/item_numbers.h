#pragma once
// Item numbers of new items: the free numbers proposed above a start
// number, the check of a number typed for a new item, and the creation of
// an item with its history row. The number assignment screen (ItemAdd)
// and the catalogue adds build on these.

#include "platform/messages.h"
#include "platform/table_writes.h"
#include "shell/free_numbers.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {
class Database;
}

namespace items {

inline constexpr const char* kNewItemDescription = "New Item";
inline constexpr const char* kNewItemProgramme = "QV";

// The start number of the proposals: Settings.CustAdd_RangeEnd of the
// first row ("Inventory:" on the options screen); no value reads as 0.
shell::StartNumber itemStartSetting(platform::Database& db);

// The first `count` item numbers above `start` (and above 0) that no item
// holds, ascending, none above 999999.
std::vector<std::int32_t> freeItemNumbers(platform::Database& db, std::int64_t start,
                                          std::size_t count = shell::kProposals);
// The smallest of them; nothing when no number up to 999999 is free.
std::optional<std::int32_t> nextFreeItemNumber(platform::Database& db, std::int64_t start);

bool itemNumberInUse(platform::Database& db, std::int32_t number);

// A number typed for a new item: nothing typed closes the screen without
// an item; anything but 1 to 6 plain digits is refused with its message.
struct NewItemNumber {
    enum class Kind { Empty, Refused, Valid };
    Kind kind = Kind::Empty;
    std::int32_t number = 0;            // Valid
    platform::MessageRequest refusal;   // Refused
};
NewItemNumber readNewItemNumber(std::string_view text);

// "This item number already exists!", titled "Duplicate Item Number".
platform::MessageRequest duplicateItemNumberMessage();

// Adds item `number` with `fields` (the table's defaults for the rest) and
// its history row, in one transaction: both rows or neither. A number an
// item holds already is refused with the duplicate-key error (3022).
void createItem(platform::Database& db, std::int32_t number, const platform::FieldValues& fields);
// Adds the item under the smallest free number above `start`: the number
// is chosen inside the transaction that adds the rows, which holds the
// write lock from the choice to the insert, so two workstations never
// choose the same number. The number given; nothing (and no rows) when no
// number up to 999999 is free.
std::optional<std::int32_t> createItemAtNextFree(platform::Database& db, std::int64_t start,
                                                 const platform::FieldValues& fields);
// The item of the number assignment screen: "New Item" of programme "QV".
void createNewItem(platform::Database& db, std::int32_t number);

}  // namespace items
