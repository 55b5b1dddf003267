/*
 * Registers the three MULTICAT screens by form name. Each one opens modally, has its presets
 * applied before it shows and hands nothing back when it closes. The report screen and the earlier
 * screen share prepare, and the other-tobacco screen takes only the programme text.
 */
#include "multicat/ui/register_screens.h"

#include "multicat/ui/tracking_multicat.h"
#include "multicat/ui/tracking_multicat_tmp.h"
#include "multicat/ui/tracking_multicat_tob.h"
#include "shell/ui/screen_registry.h"

namespace multicat::ui {

using shell::ui::ScreenRequest;
using shell::ui::ScreenResult;

namespace {

void prepare(TrackingMulticat& screen, const ScreenRequest& request)
{
    // A missing preset gives an empty programme text and an empty caption suffix.
    screen.setProgramme(request.preset("Combo1").textOr(""));
    const platform::Value& combined = request.preset("COMBINED_FILE");
    // The file counts as combined only when the preset is neither null nor empty and converts to
    // true.
    screen.setCombinedFile(!combined.isNull() && !combined.isEmpty() && combined.toBool(),
                           request.preset("captionSuffix").textOr(""));
}

}  // namespace

void registerScreens(shell::ui::ScreenRegistry& registry)
{
    registry.add("Tracking_Multicat", [](const ScreenRequest& request, QWidget* parent) {
        // The result step is empty, so the menu gets nothing back from this screen.
        return shell::ui::runModal<TrackingMulticat>(parent, request, prepare, [](TrackingMulticat&, ScreenResult&) {});
    });
    // The other-tobacco file: always combined, whatever the request says.
    registry.add("Tracking_Multicat_TOB", [](const ScreenRequest& request, QWidget* parent) {
        return shell::ui::runModal<TrackingMulticatTob>(
            parent, request,
            [](TrackingMulticatTob& screen, const ScreenRequest& r) {
                screen.setProgramme(r.preset("Combo1").textOr(""));
                screen.setCombinedFile(true);
            },
            [](TrackingMulticatTob&, ScreenResult&) {});
    });
    // The earlier MULTICAT screen: no menu opens it; presets as the report
    // screen's.
    registry.add("Tracking_Multicat_tmp", [](const ScreenRequest& request, QWidget* parent) {
        return shell::ui::runModal<TrackingMulticatTmp>(
            parent, request, [](TrackingMulticatTmp& screen, const ScreenRequest& r) { prepare(screen, r); },
            [](TrackingMulticatTmp&, ScreenResult&) {});
    });
}

}  // namespace multicat::ui
