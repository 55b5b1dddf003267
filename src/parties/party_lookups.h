#pragma once
// What the customer and vendor lookups search for. Every entry is a bound
// value of a criterion, never part of a statement, so a name or phone
// number with an apostrophe is searched like any other text.

#include "parties/party_numbers.h"

#include "platform/messages.h"
#include "platform/recordset.h"
#include "platform/seek_list.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace parties {

// The name lists of C_Lookup and V_Lookup: key and name, by name.
platform::ListQuery nameListQuery(Party party);

// The three searches of the customer number lookup.
enum class CustomerSearch { Number, Phone, AltNumber };

// The outcome of reading an entry: a criterion to find, a message to show
// at once (the entry cannot be searched), or no customer can hold it.
struct SearchPlan {
    std::optional<platform::Criteria> criteria;  // set: search with it
    std::optional<platform::MessageRequest> refusal;  // set: show it, stay open
    // Neither set: nothing can match; show notFound().
};

// "C_Number = " the entry when it reads as a number ("Non-numeric Entry."
// otherwise; a number that is not 1 to 6 plain digits finds nothing);
// C_Phone equal to the entry; the ALT customer number equal to the entry,
// which is C_Terms under Data Import Type 8 and C_AltNumber otherwise.
SearchPlan customerSearch(CustomerSearch search, std::string_view entry, std::optional<int> importType);
// "Customer not found!", titled by the search.
platform::MessageRequest customerNotFound(CustomerSearch search);

// The vendor number lookup: "Primary_Vendor = " the entry. An empty entry
// finds nothing.
SearchPlan vendorSearch(std::string_view entry);
platform::MessageRequest vendorNotFound();

// The criterion that finds the row of a number ("C_Number = " n).
platform::Criteria numberCriteria(Party party, std::int32_t number);

// Under Data Import Type 8 the ALT customer number is held in C_Terms.
inline constexpr int kTermsAltNumberImportType = 8;
const char* altNumberField(std::optional<int> importType);

}  // namespace parties
