/*
 * Puts each stock screen into the registry under its name. Plain screens go through addPlain.
 * I_QAdjust and I_QAdjust2 are built from the request's options. IndInv takes its received date
 * and heading label from the request's presets. openBuilt reports a screen as opened only when
 * building, preparing and exec all finish without a platform::Error.
 */
#include "stock/ui/register_screens.h"

#include "shell/ui/screen_registry.h"
#include "stock/ui/clear.h"
#include "stock/ui/db_purge.h"
#include "stock/ui/frm_reseq.h"
#include "stock/ui/frm_resort.h"
#include "stock/ui/i_qadj_opt.h"
#include "stock/ui/i_qadjust.h"
#include "stock/ui/i_qadjust2.h"
#include "stock/ui/ind_inv.h"
#include "stock/ui/period_clearing.h"
#include "stock/ui/qtclear.h"
#include "stock/ui/update_choose.h"
#include "stock/ui/wand_inv.h"

#include "platform/error_message.h"
#include "platform/report.h"
#include "stock/stock_reports.h"

#include <QLabel>

namespace stock::ui {

namespace {

using shell::ui::ScreenRequest;
using shell::ui::ScreenResult;

// Builds the screen from the request, lets `prepare` set its members, and
// shows it; a database that cannot be opened is shown as an error.
template <class Make, class Prepare>
ScreenResult openBuilt(QWidget* parent, Make make, Prepare prepare)
{
    // opened is set only after exec returns. An error thrown by make, prepare or exec leaves it
    // false, and the error is shown instead.
    ScreenResult result;
    try {
        auto screen = make(parent);
        prepare(*screen);
        screen->exec();
        result.opened = true;
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    }
    return result;
}

template <class Screen>
void addWithOptions(shell::ui::ScreenRegistry& registry, const char* name)
{
    // The inner lambdas capture request by reference. This holds because openBuilt calls them
    // before this callback returns.
    registry.add(name, [](const ScreenRequest& request, QWidget* parent) {
        return openBuilt(
            parent, [&](QWidget* p) { return std::make_unique<Screen>(optionsFrom(request), p); },
            [&](Screen& screen) {
                // Checked at compile time: only a screen type with a firstTime member gets the
                // "firstTime" preset.
                if constexpr (requires { screen.firstTime; })
                    screen.firstTime = request.preset("firstTime").toBool();
            });
    });
}

}  // namespace

void registerScreens(shell::ui::ScreenRegistry& registry)
{
    shell::ui::addPlain<Clear>(registry, "Clear");
    shell::ui::addPlain<qtclear>(registry, "qtclear");
    shell::ui::addPlain<dbPurge>(registry, "dbPurge");
    shell::ui::addPlain<frmReseq>(registry, "frmReseq");
    shell::ui::addPlain<frmResort>(registry, "frmResort");
    shell::ui::addPlain<wkclear>(registry, "wkclear");
    shell::ui::addPlain<moclear>(registry, "moclear");
    shell::ui::addPlain<yrclear>(registry, "yrclear");
    shell::ui::addPlain<UpdateChoose>(registry, "UpdateChoose");

    // Registering the screens also adds the stock reports to the report catalogue.
    registerStockReports(platform::ReportCatalogue::instance());
    registry.add("I_QAdjOpt", [](const ScreenRequest&, QWidget* parent) {
        return shell::ui::openShowingErrors<I_QAdjOpt>(parent);
    });
    addWithOptions<I_QAdjust2>(registry, "I_QAdjust2");
    addWithOptions<I_QAdjust>(registry, "I_QAdjust");
    registry.add("IndInv", [](const ScreenRequest& request, QWidget* parent) {
        return openBuilt(
            parent, [](QWidget* p) { return std::make_unique<IndInv>(p); },
            [&](IndInv& screen) {
                // With no "receiveDate" preset, receiveDate keeps its default value.
                const platform::Value& date = request.preset("receiveDate");
                if (!date.isEmpty())
                    screen.receiveDate = date.toDateTime().date;
                screen.Label9->setText(QString::fromStdString(request.preset("Label9").textOr()));
            });
    });
    registry.add("WandInv", [](const ScreenRequest&, QWidget* parent) {
        return shell::ui::openShowingErrors<WandInv>(parent);
    });
}

}  // namespace stock::ui
