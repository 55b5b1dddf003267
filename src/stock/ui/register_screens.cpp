#include "stock/ui/register_screens.h"

#include "shell/ui/screen_registry.h"
#include "stock/ui/clear.h"
#include "stock/ui/db_purge.h"
#include "stock/ui/frm_reseq.h"
#include "stock/ui/frm_resort.h"
#include "stock/ui/period_clearing.h"
#include "stock/ui/qtclear.h"
#include "stock/ui/update_choose.h"

namespace stock::ui {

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
}

}  // namespace stock::ui
