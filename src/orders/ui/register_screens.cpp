/*
 * Registers the order entry screens in the screen registry under their names. Three of them open
 * through openShowingErrors. ssheet runs modally without an order. The two order reports each open
 * the main database and run through runReportOrShowError. An error raised inside a factory is
 * shown, and its result says the screen was not opened.
 */
#include "orders/ui/register_screens.h"

#include "orders/order_reports.h"
#include "orders/ui/frm_order_entry.h"
#include "orders/ui/invoice_texts.h"
#include "orders/ui/ssheet.h"
#include "platform/report.h"
#include "platform/ui/report_renderer.h"
#include "shell/globals.h"
#include "shell/ui/screen_registry.h"

namespace orders::ui {

void registerScreens(shell::ui::ScreenRegistry& registry)
{
    registry.add("frmOrderEntry", [](const shell::ui::ScreenRequest&, QWidget* parent) {
        return shell::ui::openShowingErrors<frmOrderEntry>(parent);
    });
    registry.add("InvoiceInfo", [](const shell::ui::ScreenRequest&, QWidget* parent) {
        return shell::ui::openShowingErrors<InvoiceInfo>(parent);
    });
    registry.add("InvMessage", [](const shell::ui::ScreenRequest&, QWidget* parent) {
        return shell::ui::openShowingErrors<InvMessage>(parent);
    });
    // Without the order entry screen's order: Create PO then says so.
    registry.add("ssheet", [](const shell::ui::ScreenRequest&, QWidget* parent) {
        // opened stays false when constructing or running ssheet throws.
        shell::ui::ScreenResult result;
        try {
            ssheet screen(nullptr, parent);
            screen.exec();
            result.opened = true;
        } catch (const platform::Error& e) {
            platform::showErrorMessage(e);
        }
        return result;
    });

    // The Reports menu of order entry runs these by their report file names;
    // a failure is shown and the order screen stays as it was.
    registerOrderReports(platform::ReportCatalogue::instance());
    for (const char* report : {kOutstandingOrdersReport, kOrderDetailReport})
        registry.add(report, [report](const shell::ui::ScreenRequest&, QWidget* parent) {
            shell::ui::ScreenResult result;
            try {
                // The database is opened for each run and closed when the factory returns.
                platform::Database db(shell::globals().mainDbPath);
                result.opened = platform::ui::runReportOrShowError(
                    orderReportRequest(shell::globals().dataPath, report), db, parent);
            } catch (const platform::Error& e) {
                platform::showErrorMessage(e);
            }
            return result;
        });
}

}  // namespace orders::ui
