/*
 * Registers the parties screens by name with the shell's screen registry, and the party reports
 * with the report catalogue. Most screens open through openShowingErrors with nothing preset. The
 * vendor lookup and the cross-reference have their own openers: each reads presets from the
 * request, runs its dialog modally and reports back in a ScreenResult.
 */
#include "parties/ui/register_screens.h"

#include "parties/party_reports.h"
#include "parties/ui/cust_main.h"
#include "parties/ui/inv_terms.h"
#include "parties/ui/labels.h"
#include "parties/ui/name_lookup.h"
#include "parties/ui/salesman_form.h"
#include "parties/ui/tax_codes.h"
#include "parties/ui/vend_main.h"
#include "parties/ui/vend_xref.h"
#include "platform/error_message.h"
#include "platform/report.h"
#include "shell/ui/screen_registry.h"

namespace parties::ui {

namespace {

using shell::ui::ScreenRequest;
using shell::ui::ScreenResult;

ScreenResult openVendorLookup(const ScreenRequest& request, QWidget* parent)
{
    ScreenResult result;
    try {
        // Built with no vendor data, so the lookup does not move a vendor screen.
        V_Lookup lookup(parent);
        const platform::Value& whereFrom = request.preset("whereFrom");
        // A preset that is missing or not numeric counts as 0, the vendor screen's case.
        lookup.whereFrom = whereFrom.isNumeric() ? whereFrom.toInt32() : 0;
        lookup.exec();
        result.opened = true;
        // vendnum is handed back after exec() returns, however the lookup closed. An error is
        // shown and the result is returned without opened or vendnum set.
        result.values["vendnum"] = platform::Value(lookup.vendnum);
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    }
    return result;
}

// The cross-reference of the item shown on the item master, handed over as
// the texts of its number and description boxes.
ScreenResult openVendorXref(const ScreenRequest& request, QWidget* parent)
{
    ScreenResult result;
    try {
        // The presets' text values, converted to QString for the screen.
        VendXref screen(QString::fromStdString(request.preset("txtItem").textOr()),
                        QString::fromStdString(request.preset("txtDesc").textOr()), parent);
        screen.exec();
        result.opened = true;
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    }
    return result;
}

}  // namespace

void registerScreens(shell::ui::ScreenRegistry& registry)
{
    // Reports are registered first, then each screen under the name the shell opens it by.
    registerPartyReports(platform::ReportCatalogue::instance());
    registry.add("CustMain", [](const ScreenRequest&, QWidget* parent) { return shell::ui::openShowingErrors<CustMain>(parent); });
    registry.add("VendMain", [](const ScreenRequest&, QWidget* parent) { return shell::ui::openShowingErrors<VendMain>(parent); });
    registry.add("V_Lookup", openVendorLookup);
    registry.add("VendXref", openVendorXref);
    // The four plain screens are added from one list of name and factory pairs.
    for (const auto& [name, open] : std::initializer_list<std::pair<const char*, shell::ui::ScreenFactory>>{
             {"SalesmanForm", [](const ScreenRequest&, QWidget* p) { return shell::ui::openShowingErrors<SalesmanForm>(p); }},
             {"InvTerms", [](const ScreenRequest&, QWidget* p) { return shell::ui::openShowingErrors<InvTerms>(p); }},
             {"TaxCodes", [](const ScreenRequest&, QWidget* p) { return shell::ui::openShowingErrors<TaxCodes>(p); }},
             {"Labels", [](const ScreenRequest&, QWidget* p) { return shell::ui::openShowingErrors<Labels>(p); }}})
        registry.add(name, open);
}

}  // namespace parties::ui
