#pragma once
// Numbers of the masters (customers, vendors, items): what a typed number
// must look like to be stored, the start box of the add dialogs, and the
// free numbers proposed above a start number.

#include "platform/value.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Database;
}

namespace shell {

// Master numbers run from 1 to 999999.
inline constexpr std::int32_t kHighestNumber = 999999;
inline constexpr std::size_t kMostDigits = 6;

// A number typed into an add dialog.
struct NumberEntry {
    enum class Kind {
        Empty,      // nothing typed
        NotNumber,  // no number at all ("abc")
        Invalid,    // a number, but not 1 to 6 plain digits
        Valid,
    };
    Kind kind = Kind::Empty;
    std::int32_t number = 0;  // Valid only
};
// Blanks around the entry are ignored. Only plain digits make a number:
// "1.5", "-5", "1,5" and "&H1F" read as numbers elsewhere, but storing them
// would store another number than the one typed, so they are Invalid, as
// are 0 and more than six characters.
NumberEntry readNumberEntry(std::string_view text);

// The start box of an add dialog: the text it shows and the whole number it
// stands for. A value that is not a number shows "0" and starts at 0; a
// number is rounded to a whole one, halves to even.
struct StartNumber {
    std::string text;
    std::int64_t start = 0;
};
StartNumber readStartNumber(const platform::Value& value);

// The `count` smallest numbers above both `start` and 0 that no key holds
// and that do not exceed 999999. `nextKey` yields the keys in ascending
// order and nothing after the last; reading stops as soon as enough are
// found.
inline constexpr std::size_t kProposals = 10;
std::vector<std::int32_t> freeNumbers(std::int64_t start, const std::function<std::optional<std::int64_t>()>& nextKey,
                                      std::size_t count = kProposals);
// The same over the keys of a table (its name and key field from schema/).
std::vector<std::int32_t> freeNumbers(platform::Database& db, std::string_view table, std::string_view keyField,
                                      std::int64_t start, std::size_t count = kProposals);

}  // namespace shell
