/*
 * Runs one duplicate check against a read-only connection: it counts the duplicated values, prints
 * their report when there are any, then shows the count in a message titled for the check.
 * Registration maps two screen names onto these runs.
 */
#include "shell/ui/duplicate_checks_run.h"

#include "platform/database.h"
#include "platform/error_message.h"
#include "platform/messages.h"
#include "platform/ui/report_renderer.h"
#include "shell/globals.h"
#include "shell/ui/screen_registry.h"

namespace shell::ui {

void runDuplicateCheck(DuplicateCheck check, QWidget* parent)
{
    int count = 0;
    try {
        platform::Database db(globals().mainDbPath, platform::Database::Mode::ReadOnly);
        count = duplicateCount(db, check);
        // With a count of zero no report is run; a report that fails ends the check without the
        // count message.
        if (count > 0 && !platform::ui::runReportOrShowError(duplicateReportRequest(check), db, parent))
            return;
    } catch (const platform::Error& e) {
        // Any platform error while opening, counting or reporting is shown, and the count message
        // is skipped.
        platform::showErrorMessage(e);
        return;
    }
    platform::messages().show(duplicateCheckDone(count), duplicateCheckTitle(check));
}

void registerDuplicateChecks(ScreenRegistry& registry)
{
    registerDuplicateReports(platform::ReportCatalogue::instance());
    const std::pair<const char*, DuplicateCheck> checks[] = {{"verifyUniqueAltItem", DuplicateCheck::AltItem},
                                                            {"verifyUniqueUpc", DuplicateCheck::Upc}};
    for (const auto& [name, check] : checks)
        registry.add(name, [check](const ScreenRequest&, QWidget* parent) {
            runDuplicateCheck(check, parent);
            return ScreenResult{true, {}};
        });
}

}  // namespace shell::ui
