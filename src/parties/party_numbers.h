#pragma once
// Customer and vendor numbers: what a typed number must look like, and the
// free numbers the add dialogs propose above a start number.

#include "platform/messages.h"
#include "shell/free_numbers.h"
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

// The numbering rules the masters share.
using shell::kHighestNumber;
using shell::kMostDigits;
using shell::NumberEntry;
using shell::readNumberEntry;
using shell::readStartNumber;
using shell::StartNumber;
// The message that refuses an Invalid entry `typed`: more than six
// characters, or a number outside 1 to 999999 or not written in plain digits.
platform::MessageRequest invalidNumberMessage(Party party, std::string_view typed);
// The start setting of the party (Settings.CustAdd_RangeBegin or
// VendAdd_RangeBegin of the first row), as the start box takes it.
StartNumber startSetting(platform::Database& db, Party party);

using shell::freeNumbers;
using shell::kProposals;
// The same over the party's table.
std::vector<std::int32_t> freeNumbers(platform::Database& db, Party party, std::int64_t start);

// Is the number held by a row of the party's table?
bool numberInUse(platform::Database& db, Party party, std::int32_t number);

}  // namespace parties
