/*
 * Builds the Reports menu of the stock adjustment screens from a fixed table. Each entry becomes a
 * named action that, when triggered, runs its report file from the data folder over the given
 * database. The on-hand entries set sort field 0 to their order.
 */
#include "stock/ui/adjustment_reports.h"

#include "platform/report.h"
#include "platform/ui/report_renderer.h"
#include "shell/globals.h"
#include "stock/stock_reports.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace stock::ui {

namespace {

struct ReportEntry {
    const char* name;
    const char* caption;
    const char* file;
    const char* sort;  // sort field 0, or nullptr
};

// The first four entries are always added; the description and ALT orders follow only when
// requested.
const ReportEntry kEntries[] = {
    {"mnuRptReceiving", "&Print Receiving Report", kReceivingReport, nullptr},
    {"mnuRptWorksheet", "Inventory &Worksheet", kInventoryWorksheet, nullptr},
    {"mnuRptSort", "Inventory On Hand by &Sort Number", kOnHandReport, "+{inventory.sequence}"},
    {"mnuRptItem", "Inventory On Hand by &Item Number", kOnHandReport, "+{inventory.item_number}"},
    {"mnuRptDesc", "Inventory On Hand by &Description", kOnHandReport, "+{inventory.description}"},
    {"mnuRptAlt", "Inventory On Hand by &ALT Item Number", kOnHandReport, "+{inventory.item_message}"},
};

}  // namespace

QMenu* addAdjustmentReports(QMenuBar* bar, QWidget* screen, platform::Database& db,
                                          bool byDescriptionAndAlt)
{
    QMenu* menu = bar->addMenu("&Reports");
    menu->setObjectName("mnuReports");
    // With false, the count of 4 stops after the by-item-number entry.
    const std::size_t count = byDescriptionAndAlt ? std::size(kEntries) : 4;
    for (std::size_t i = 0; i < count; ++i) {
        const ReportEntry& e = kEntries[i];
        QAction* action = menu->addAction(e.caption);
        action->setObjectName(e.name);
        // The lambda copies the entry but holds db by reference. With screen as the context the
        // connection is dropped along with the screen, so db must live at least as long as the
        // screen.
        QObject::connect(action, &QAction::triggered, screen, [screen, &db, e] {
            platform::ReportRequest request;
            // The path is built at click time from the data folder set then.
            request.reportFile = (shell::globals().dataPath / e.file).string();
            request.windowTitle = "Inventory Control Reports";
            if (e.sort)
                request.setSortField(0, e.sort);
            platform::ui::runReportOrShowError(request, db, screen);
        });
    }
    return menu;
}

}  // namespace stock::ui
