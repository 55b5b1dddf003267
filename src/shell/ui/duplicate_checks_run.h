#pragma once
// The "&Utilities" menu's checks for duplicated ALT item numbers and UPCs:
// the listing of the duplicated values when there are any, then the count.

#include "shell/duplicate_checks.h"

class QWidget;

namespace shell::ui {

class ScreenRegistry;

void runDuplicateCheck(DuplicateCheck check, QWidget* parent);

// Registers the two checks ("verifyUniqueAltItem", "verifyUniqueUpc") and
// their reports.
void registerDuplicateChecks(ScreenRegistry& registry);

}  // namespace shell::ui
