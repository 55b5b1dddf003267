/*
 * Registers the Tracking and qvLast screens with the screen registry and maps a request's named
 * presets onto each screen before it runs modally. Neither screen puts anything into its result.
 */
#include "mfrfiles/ui/register_screens.h"

#include "mfrfiles/ui/qv_last.h"
#include "mfrfiles/ui/tracking.h"
#include "platform/files.h"
#include "shell/ui/screen_registry.h"

namespace mfrfiles::ui {

using shell::ui::ScreenRequest;
using shell::ui::ScreenResult;

namespace {

std::string textPreset(const ScreenRequest& request, const std::string& key)
{
    // A preset that has no text comes through as "".
    return request.preset(key).textOr("");
}

bool flagPreset(const ScreenRequest& request, const std::string& key)
{
    const platform::Value& v = request.preset(key);
    // Null and empty presets read as false before toBool, so a blank preset never turns a flag on.
    return !v.isNull() && !v.isEmpty() && v.toBool();
}

void prepareQvLast(QvLast& dialog, const ScreenRequest& request)
{
    dialog.multicat = flagPreset(request, "multicat");
    dialog.multicat_TOB = flagPreset(request, "multicat_TOB");
    dialog.opener.strShortFileName = textPreset(request, "strShortFileName");
    // The paths arrive as UTF-8 text and are converted into filesystem paths.
    dialog.opener.strFileName = platform::pathFromUtf8(textPreset(request, "strFileName"));
    dialog.opener.strFileName2 = platform::pathFromUtf8(textPreset(request, "strFileName2"));
    dialog.opener.strProgram = textPreset(request, "strProgram");
    // The heading and lines change only when their preset is present, so absent presets keep the
    // dialog's initial texts; a "_Visible" preset can show a line as well as hide it.
    if (request.presets.count("Label3"))
        dialog.setHeading(textPreset(request, "Label3"));
    for (std::size_t i = 0; i < kSummaryLines; ++i) {
        const std::string name = "Label2_" + std::to_string(i);
        if (request.presets.count(name))
            dialog.setLine(i, textPreset(request, name));
        if (request.presets.count(name + "_Visible"))
            dialog.setLineVisible(i, flagPreset(request, name + "_Visible"));
    }
}

}  // namespace

void registerScreens(shell::ui::ScreenRegistry& registry)
{
    registry.add("Tracking", [](const ScreenRequest& request, QWidget* parent) {
        return shell::ui::runModal<Tracking>(
            parent, request,
            [](Tracking& screen, const ScreenRequest& r) { screen.setProgramme(textPreset(r, "Combo1")); },
            [](Tracking&, ScreenResult&) {});
    });
    registry.add("qvLast", [](const ScreenRequest& request, QWidget* parent) {
        return shell::ui::runModal<QvLast>(parent, request, prepareQvLast, [](QvLast&, ScreenResult&) {});
    });
}

}  // namespace mfrfiles::ui
