#pragma once
// The purge of the sales record by a range of days, which the import screens
// and the MULTICAT file conversion offer through the dbPurge screen.

#include "platform/database.h"
#include "platform/value.h"

#include <optional>
#include <string_view>

namespace stock {

// Deletes every Item_Tracking row dated from `first` to `last`, both days
// included whatever time of day a row may carry, in one transaction: all of
// the range goes or none of it. A first day after the last deletes nothing.
// Returns the number of rows deleted.
int purgeTracking(platform::Database& db, platform::Date first, platform::Date last);

// The day a date box holds, by the platform's date rules; nothing when the
// text is no date ("13/45/2026", "").
std::optional<platform::Date> typedDate(std::string_view text);

}  // namespace stock
