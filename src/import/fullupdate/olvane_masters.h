#pragma once
// The customer and item steps of the full update: PARTNERS.TXT upserts
// customers by telephone number, ITEMS.TXT items by alternate item number.
//
// Each step is one transaction: a failure leaves the masters as they were.
// Keys are trimmed before the lookup as they are when stored, so a run
// repeated on the same file finds what the first run added; a line without
// a key is passed over (it would otherwise add or overwrite a customer or
// item with an empty key).

#include "import/engine/import_port.h"
#include "import/fullupdate/olvane_state.h"

#include <cstdint>
#include <string>

namespace platform {
class Database;
}

namespace fullupdate {

struct UpdateCounts {
    std::int64_t added = 0;
    std::int64_t changed = 0;
};

// processUpdatedCustomers / processUpdatedItems on the file of the import
// folder; numbers new rows on from state.lastCustomer / state.lastItem.
// Errors (a value that does not convert or fit, a file read error) are
// thrown as platform::Error after the rollback, naming the line.
UpdateCounts processUpdatedCustomers(platform::Database& db, OlvaneState& state, importengine::ImportPort& port);
UpdateCounts processUpdatedItems(platform::Database& db, OlvaneState& state, importengine::ImportPort& port);

// The highest customer and item numbers in use; 0 for a table without rows.
std::int32_t highestCustomer(platform::Database& db);
std::int32_t highestItem(platform::Database& db);

// The first customer whose C_Phone, and the first item whose Item_Message,
// equals the key with its outer blanks removed (letter case ignored); an
// empty key matches nothing.
std::optional<std::int32_t> customerByPhone(platform::Database& db, const std::string& phone);
std::optional<std::int32_t> itemByAltNumber(platform::Database& db, const std::string& code);

}  // namespace fullupdate
