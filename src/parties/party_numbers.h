#pragma once
// Customer and vendor numbers: what a typed number must look like, and the
// free numbers the add dialogs propose above a start number.

#include "platform/messages.h"
#include "platform/value.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Database;
}

namespace parties {

// The two masters share their numbering; what differs is named here.
enum class Party { Customer, Vendor };

struct PartyTable {
    const char* table;          // "Customer"
    const char* keyField;       // "C_Number"
    const char* nameField;      // "C_Name"
    const char* rangeSetting;   // the Settings field the proposals start above
};
const PartyTable& partyTable(Party party);

// Customer and vendor numbers run from 1 to 999999.
inline constexpr std::int32_t kHighestNumber = 999999;
inline constexpr std::size_t kMostDigits = 6;

// A number typed into an add dialog.
struct NumberEntry {
    enum class Kind {
        Empty,      // nothing typed: the dialog closes without adding
        NotNumber,  // no number at all ("abc"): the same
        Invalid,    // a number, but not 1 to 6 plain digits: refused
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
// The message that refuses an Invalid entry.
platform::MessageRequest invalidNumberMessage(Party party);

// The start box of an add dialog: the text it shows and the whole number it
// stands for. A value that is not a number shows "0" and starts at 0; a
// number is rounded to a whole one, halves to even.
struct StartNumber {
    std::string text;
    std::int64_t start = 0;
};
StartNumber readStartNumber(const platform::Value& value);
// The start setting of the party (Settings.CustAdd_RangeBegin or
// VendAdd_RangeBegin of the first row), as the start box takes it.
StartNumber startSetting(platform::Database& db, Party party);

// The ten smallest numbers above both `start` and 0 that no key holds and
// that do not exceed 999999. `nextKey` yields the keys in ascending order
// and nothing after the last; reading stops as soon as ten are found.
inline constexpr std::size_t kProposals = 10;
std::vector<std::int32_t> freeNumbers(std::int64_t start, const std::function<std::optional<std::int64_t>()>& nextKey);
// The same over the party's table.
std::vector<std::int32_t> freeNumbers(platform::Database& db, Party party, std::int64_t start);

// Is the number held by a row of the party's table?
bool numberInUse(platform::Database& db, Party party, std::int32_t number);

}  // namespace parties
