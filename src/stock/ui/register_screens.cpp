#include "stock/ui/register_screens.h"

#include "shell/ui/screen_registry.h"
#include "stock/ui/clear.h"
#include "stock/ui/db_purge.h"
#include "stock/ui/frm_reseq.h"
#include "stock/ui/frm_resort.h"
#include "stock/ui/period_clearing.h"
#include "stock/ui/qtclear.h"

namespace stock::ui {

namespace {

template <class Screen>
void add(shell::ui::ScreenRegistry& registry, const char* name)
{
    registry.add(name, [](const shell::ui::ScreenRequest& request, QWidget* parent) {
        return shell::ui::runModal<Screen>(
            parent, request, [](Screen&, const shell::ui::ScreenRequest&) {}, [](Screen&, shell::ui::ScreenResult&) {});
    });
}

}  // namespace

void registerScreens(shell::ui::ScreenRegistry& registry)
{
    add<Clear>(registry, "Clear");
    add<qtclear>(registry, "qtclear");
    add<dbPurge>(registry, "dbPurge");
    add<frmReseq>(registry, "frmReseq");
    add<frmResort>(registry, "frmResort");
    add<wkclear>(registry, "wkclear");
    add<moclear>(registry, "moclear");
    add<yrclear>(registry, "yrclear");
}

}  // namespace stock::ui
