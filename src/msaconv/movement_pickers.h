#pragma once
// The three pickers of the item movement report: what each lists, the key
// it keeps, and the detail lines of the row under the cursor.

#include "platform/database.h"

#include <optional>
#include <string>
#include <vector>

namespace msaconv {

enum class MovementPickerKind { Customer, Vendor, ItemBySort, ItemByDescription };

struct MovementPickerSpec {
    const char* caption;
    const char* query;  // fixed text over one table
    const char* shown;
    const char* key;
    const char* table;
};
const MovementPickerSpec& movementPicker(MovementPickerKind kind);

// The detail lines of the row whose key is `key` (a null field shows as one
// blank); nothing when there is no such row.
std::optional<std::vector<std::string>> pickerDetails(platform::Database& db, MovementPickerKind kind,
                                                      const platform::Value& key);

}  // namespace msaconv
