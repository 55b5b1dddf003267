#pragma once
// Keyset paging: the rows after a given row in a list's order, found by a
// seek on the order's index instead of by counting rows from the top, so a
// page costs the same wherever it lies and however long the list is.

#include "platform/database.h"

#include <string>
#include <vector>

namespace platform {

// `keys` is the list's order: column expressions of our own (never user
// text), ascending, the last one unique to a row (a rowid). `last` holds
// their values in the row the page starts after (as read, Null included;
// Null sorts first). The condition selects the rows that sort after that
// row; its values are appended to `params`.
std::string keysAfter(const std::vector<std::string>& keys, const std::vector<Value>& last, Params& params);

// "k1, k2, ...": the keys as a select list.
std::string keyColumns(const std::vector<std::string>& keys);
// " ORDER BY k1, k2, ..." of the same keys.
std::string orderByKeys(const std::vector<std::string>& keys);

}  // namespace platform
