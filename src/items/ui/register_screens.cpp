/*
 * Registers the item catalogue's screens with the shell registry and its reports with the report
 * catalogue. Most entries go through runShowingErrors, which takes two callables: one builds the
 * screen from the request's presets, and one copies fields of the closed screen into the result's
 * values. Both run inside one try, so an error while building or running is shown and the entry
 * reports nothing opened. registerScreens adds the dormant screens, then the reports, then the
 * screens the menus open.
 */
#include "items/ui/register_screens.h"

#include "items/item_master.h"
#include "items/ui/add_item.h"
#include "items/ui/add_item_grid.h"
#include "items/ui/cig_info.h"
#include "items/ui/cig_totals.h"
#include "items/ui/comp_pricing.h"
#include "items/ui/inv_inquiry.h"
#include "items/ui/inv_lookup.h"
#include "items/ui/inv_main.h"
#include "items/ui/inv_maint.h"
#include "items/ui/inv_promo.h"
#include "items/ui/inv_qty_disc.h"
#include "items/ui/inv_select.h"
#include "items/ui/item_add.h"
#include "items/ui/item_dialogs.h"
#include "items/ui/item_mesg.h"
#include "items/ui/promo_code1.h"
#include "items/ui/promo_desc.h"
#include "items/ui/q_cust_maint.h"
#include "items/ui/q_inv_maint.h"
#include "items/ui/q_inv_maint_msa.h"
#include "shell/ui/screen_registry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include <memory>

namespace items::ui {

using platform::Value;
using shell::ui::ScreenRequest;
using shell::ui::ScreenResult;

namespace {

// Builds the screen (which opens the main database itself), shows it
// modally and collects what it hands back; when the database cannot be
// opened or read, the error is shown and nothing opens.
template <class Make, class Collect>
ScreenResult runShowingErrors(Make make, Collect collect)
{
    ScreenResult result;
    try {
        auto screen = make();
        screen->exec();
        // opened is set before collect runs. An error thrown while collecting is still shown, but
        // opened stays true and any values already written stay in the result.
        result.opened = true;
        collect(*screen, result);
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    }
    return result;
}

std::int32_t presetItem(const ScreenRequest& r)
{
    const Value& item = r.preset("txtItem");
    // A preset that is missing or not numeric gives item 0, the same rule the dormant
    // registrations use.
    return item.isNumeric() ? item.toInt32() : 0;
}

// Converts a preset's text to a QString for the screens whose constructors or fields take a
// QString.
QString presetText(const ScreenRequest& r, const char* name) { return QString::fromStdString(r.preset(name).textOr()); }

template <class T>
void addPlainScreen(shell::ui::ScreenRegistry& registry, const char* name)
{
    registry.add(name, [](const ScreenRequest&, QWidget* parent) {
        // A plain screen gets no presets and collects nothing, so the caller gets back only the
        // opened flag.
        return runShowingErrors([&] { return std::make_unique<T>(parent); }, [](T&, ScreenResult&) {});
    });
}

// The item editors that no menu or control opens, registered by their form
// names so that an entry point added later (and the program's smoke test)
// reaches them. InvSelect hands back its eight range boxes by their names.
void registerDormantScreens(shell::ui::ScreenRegistry& registry)
{
    registry.add("InvPromo", [](const ScreenRequest& r, QWidget* parent) {
        return runShowingErrors(
            [&] { return std::make_unique<InvPromo>(presetItem(r), r.preset("txtDesc").textOr(), parent); },
            [](InvPromo&, ScreenResult&) {});
    });
    registry.add("InvQtyDisc", [](const ScreenRequest& r, QWidget* parent) {
        return runShowingErrors(
            [&] { return std::make_unique<InvQtyDisc>(presetItem(r), r.preset("txtDesc").textOr(), parent); },
            [](InvQtyDisc&, ScreenResult&) {});
    });
    registry.add("ItemMesg", [](const ScreenRequest& r, QWidget* parent) {
        return runShowingErrors([&] { return std::make_unique<ItemMesg>(presetItem(r), parent); },
                                [](ItemMesg&, ScreenResult&) {});
    });
    registry.add("CigInfo", [](const ScreenRequest& r, QWidget* parent) {
        return runShowingErrors(
            [&] { return std::make_unique<CigInfo>(presetItem(r), r.preset("txtDesc").textOr(), parent); },
            [](CigInfo&, ScreenResult&) {});
    });
    addPlainScreen<CigTotals>(registry, "CigTotals");
    addPlainScreen<InvMain>(registry, "InvMain");
    registry.add("InvSelect", [](const ScreenRequest&, QWidget* parent) {
        return runShowingErrors([&] { return std::make_unique<InvSelect>(parent); },
                                [](InvSelect& screen, ScreenResult& result) {
                                    // Each from box and then its matching to box is written under
                                    // its object name. toBoxes is indexed with the same i, so it
                                    // must have as many entries as fromBoxes.
                                    for (std::size_t i = 0; i < screen.fromBoxes.size(); ++i)
                                        for (QLineEdit* box : {screen.fromBoxes[i], screen.toBoxes[i]})
                                            result.values[box->objectName().toStdString()] =
                                                Value(box->text().toStdString());
                                });
    });
}

}  // namespace

void registerScreens(shell::ui::ScreenRegistry& registry)
{
    // The dormant screens are added first, before the reports and the screens the menus open.
    registerDormantScreens(registry);
    // The reports go to the process-wide report catalogue, not to the registry passed in.
    items::registerItemReports(platform::ReportCatalogue::instance());
    registry.add("InvMaint", [](const ScreenRequest&, QWidget* parent) {
        // InvMaint is opened through the shell's openShowingErrors instead of runShowingErrors,
        // and nothing is collected from it.
        return shell::ui::openShowingErrors<InvMaint>(parent);
    });

    registry.add("InvLookup", [](const ScreenRequest& r, QWidget* parent) {
        return runShowingErrors([&] { return std::make_unique<InvLookup>(parent, presetItem(r)); },
                                [](InvLookup& lookup, ScreenResult& result) {
                                    // Item 0 stands for "no item shown", so Item_Number is left
                                    // out and the caller finds no value under that name.
                                    if (lookup.itemShown != 0)
                                        result.values["Item_Number"] = Value(lookup.itemShown);
                                });
    });
    registry.add("InvLookupn", [](const ScreenRequest&, QWidget* parent) {
        return runShowingErrors([&] { return std::make_unique<InvLookupn>(parent); },
                                [](InvLookupn& lookup, ScreenResult& result) {
                                    // The found item comes back only when the lookup was accepted.
                                    // A cancelled lookup hands back nothing, even when itemFound
                                    // is non-zero.
                                    if (lookup.result() == QDialog::Accepted && lookup.itemFound != 0)
                                        result.values["Item_Number"] = Value(lookup.itemFound);
                                });
    });
    registry.add("ItemAdd", [](const ScreenRequest&, QWidget* parent) {
        return runShowingErrors([&] { return std::make_unique<ItemAdd>(parent); },
                                [](ItemAdd& add, ScreenResult& result) {
                                    // Both flags are always handed back; Item_Number is added only
                                    // when an item was created (non-zero).
                                    result.values["addFlag"] = Value::boolean(add.addFlag);
                                    result.values["itemAddCancelled"] = Value::boolean(add.itemAddCancelled);
                                    if (add.itemCreated != 0)
                                        result.values["Item_Number"] = Value(add.itemCreated);
                                });
    });
    registry.add("AltDesc", [](const ScreenRequest& r, QWidget* parent) {
        return runShowingErrors([&] { return std::make_unique<AltDesc>(presetItem(r), parent); },
                                [](AltDesc&, ScreenResult&) {});
    });
    registry.add("msaCatLookup", [](const ScreenRequest& r, QWidget* parent) {
        return runShowingErrors(
            [&] {
                auto picker = std::make_unique<msaCatLookup>(parent);
                // fromWhere is set after construction and before exec, so the picker's constructor
                // cannot see it; only code that runs during exec can.
                picker->fromWhere = r.preset("fromWhere").textOr();
                return picker;
            },
            [](msaCatLookup& picker, ScreenResult& result) { result.values["msaCode"] = Value(picker.msaCode); });
    });
    registry.add("PriceClass", [](const ScreenRequest&, QWidget* parent) {
        // PriceClass and SalesCat share ClassGrid, and only the Kind passed in tells them apart.
        return runShowingErrors([&] { return std::make_unique<ClassGrid>(ClassGrid::Kind::ItemClasses, parent); },
                                [](ClassGrid&, ScreenResult&) {});
    });
    registry.add("SalesCat", [](const ScreenRequest&, QWidget* parent) {
        return runShowingErrors(
            [&] { return std::make_unique<ClassGrid>(ClassGrid::Kind::SalesCategories, parent); },
            [](ClassGrid&, ScreenResult&) {});
    });
    registry.add("PromoDesc", [](const ScreenRequest& r, QWidget* parent) {
        PromoDesc::Shown shown;
        shown.item = presetItem(r);
        shown.code = presetText(r, "Text3");
        shown.description = presetText(r, "txtPromoDesc");
        shown.msaCode = presetText(r, "txtMSAPromo");
        const Value& check = r.preset("CheckMSA");
        // CheckMSA counts as set only when the preset is present, non-null and true. A missing
        // preset gives false.
        shown.component = !check.isEmpty() && !check.isNull() && check.toBool();
        return runShowingErrors([&] { return std::make_unique<PromoDesc>(shown, parent); },
                                [](PromoDesc& dialog, ScreenResult& result) {
                                    result.values["okUpdate"] = Value::boolean(dialog.okUpdate);
                                    // When okUpdate is false it is the only value handed back, so
                                    // callers must check it before reading the other names.
                                    if (!dialog.okUpdate)
                                        return;
                                    result.values["Text3"] = Value(dialog.saved.code.toStdString());
                                    result.values["txtPromoDesc"] = Value(dialog.saved.description.toStdString());
                                    result.values["txtMSAPromo"] = Value(dialog.saved.msaCode.toStdString());
                                    result.values["CheckMSA"] = Value::boolean(dialog.saved.component);
                                    // mnuCompPrice carries componentSetup, which is separate from
                                    // the saved component flag written just above.
                                    result.values["mnuCompPrice"] = Value::boolean(dialog.componentSetup);
                                });
    });
    registry.add("CompPricing", [](const ScreenRequest& r, QWidget* parent) {
        return runShowingErrors(
            [&] { return std::make_unique<CompPricing>(presetItem(r), presetText(r, "txtDesc"), parent); },
            [](CompPricing&, ScreenResult&) {});
    });
    addPlainScreen<PromoCode1>(registry, "PromoCode1");
    addPlainScreen<Q_InvMaint>(registry, "Q_InvMaint");
    // Registered as plain, so the msaCode and class and category range fields the screen exposes
    // are not handed back to the caller.
    addPlainScreen<Q_InvMaintMSA>(registry, "Q_InvMaintMSA");
    addPlainScreen<Q_CustMaint>(registry, "Q_CustMaint");
    registry.add("addItem", [](const ScreenRequest& r, QWidget* parent) {
        return runShowingErrors(
            [&] {
                auto add = std::make_unique<addItem>(parent);
                add->fromWhere = r.preset("fromWhere").textOr();
                add->sDescription = r.preset("sDescription").textOr();
                // sPack and sPrice are applied only when their presets are numeric; otherwise
                // addItem keeps its own starting values.
                if (r.preset("sPack").isNumeric())
                    add->sPack = r.preset("sPack").toInt32();
                if (r.preset("sPrice").isNumeric())
                    add->sPrice = r.preset("sPrice").toDouble();
                return add;
            },
            [](addItem&, ScreenResult&) {});
    });
    registry.add("addItemGrid", [](const ScreenRequest& r, QWidget* parent) {
        return runShowingErrors(
            [&] {
                auto add = std::make_unique<addItemGrid>(parent);
                add->fromWhere = r.preset("fromWhere").textOr();
                return add;
            },
            [](addItemGrid&, ScreenResult&) {});
    });
    registry.add("InvInquiry", [](const ScreenRequest& r, QWidget* parent) {
        return runShowingErrors(
            [&] {
                auto inquiry = std::make_unique<InvInquiry>(presetItem(r), presetText(r, "txtDesc"), parent);
                const Value& tab = r.preset("SSTab1");
                // A numeric SSTab1 preset picks the tab shown first; with no numeric preset, the
                // tab widget keeps the tab it starts on.
                if (tab.isNumeric())
                    inquiry->SSTab1->setCurrentIndex(tab.toInt32());
                return inquiry;
            },
            [](InvInquiry&, ScreenResult&) {});
    });
}

}  // namespace items::ui
