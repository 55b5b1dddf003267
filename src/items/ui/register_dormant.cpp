/*
 * Registers the item editors that nothing else opens, each under its form name. Each handler
 * builds its screen from the request's presets, runs it modally and reports whether it opened.
 * InvSelect also hands back the text of its range boxes, keyed by each box's object name.
 */
#include "items/ui/register_dormant.h"

#include "items/ui/cig_info.h"
#include "items/ui/cig_totals.h"
#include "items/ui/inv_main.h"
#include "items/ui/inv_promo.h"
#include "items/ui/inv_qty_disc.h"
#include "items/ui/inv_select.h"
#include "items/ui/item_mesg.h"
#include "platform/error_message.h"
#include "shell/ui/screen_registry.h"

#include <QLineEdit>

namespace items::ui {

using shell::ui::ScreenRequest;
using shell::ui::ScreenResult;

namespace {

std::int32_t itemOf(const ScreenRequest& request)
{
    const platform::Value& v = request.preset("txtItem");
    // A missing or non-numeric txtItem preset gives item 0.
    return v.isNumeric() ? v.toInt32() : 0;
}

template <class Make>
ScreenResult show(Make make)
{
    ScreenResult result;
    // An error thrown while the screen is built or run is shown, and opened stays false; opened is
    // set only after exec returns.
    try {
        auto screen = make();
        screen->exec();
        result.opened = true;
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    }
    return result;
}

}  // namespace

void registerDormantEditors(shell::ui::ScreenRegistry& registry)
{
    registry.add("InvPromo", [](const ScreenRequest& r, QWidget* parent) {
        return show([&] { return std::make_unique<InvPromo>(itemOf(r), r.preset("txtDesc").textOr(), parent); });
    });
    registry.add("InvQtyDisc", [](const ScreenRequest& r, QWidget* parent) {
        return show([&] { return std::make_unique<InvQtyDisc>(itemOf(r), r.preset("txtDesc").textOr(), parent); });
    });
    registry.add("ItemMesg", [](const ScreenRequest& r, QWidget* parent) {
        return show([&] { return std::make_unique<ItemMesg>(itemOf(r), parent); });
    });
    registry.add("CigInfo", [](const ScreenRequest& r, QWidget* parent) {
        return show([&] { return std::make_unique<CigInfo>(itemOf(r), r.preset("txtDesc").textOr(), parent); });
    });
    registry.add("InvSelect", [](const ScreenRequest&, QWidget* parent) {
        ScreenResult result;
        // The screen lives on the stack and runs directly, not through show, so its boxes can
        // still be read after exec returns.
        InvSelect screen(parent);
        screen.exec();
        result.opened = true;
        // toBoxes is read at the same index as fromBoxes, so it needs at least as many entries.
        // Each box writes one value under its object name, and a later box with the same name
        // overwrites an earlier one.
        for (std::size_t i = 0; i < screen.fromBoxes.size(); ++i) {
            result.values[screen.fromBoxes[i]->objectName().toStdString()] =
                platform::Value(screen.fromBoxes[i]->text().toStdString());
            result.values[screen.toBoxes[i]->objectName().toStdString()] =
                platform::Value(screen.toBoxes[i]->text().toStdString());
        }
        return result;
    });
    shell::ui::addPlain<InvMain>(registry, "InvMain");
    registry.add("CigTotals", [](const ScreenRequest&, QWidget* parent) {
        return show([&] { return std::make_unique<CigTotals>(parent); });
    });
}

}  // namespace items::ui
