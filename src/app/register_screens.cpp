#include "app/register_screens.h"

#include "import/clients/ui/register_screens.h"
#include "import/engine/ui/register_screens.h"
#include "import/fullupdate/ui/register_screens.h"
#include "items/ui/register_screens.h"
#include "mfrfiles/ui/register_screens.h"
#include "msaconv/ui/register_screens.h"
#include "multicat/ui/register_screens.h"
#include "orders/ui/register_screens.h"
#include "parties/ui/register_screens.h"
#include "shell/ui/screen_registry.h"
#include "shell/ui/settings_screens.h"
#include "stock/ui/register_screens.h"

namespace app {

// Each subsystem's screens are added here as they are built, one call per
// subsystem (its ui library offers a register function). A screen that no
// call registers is answered by the registry with "not available yet".
void registerScreens(shell::ui::ScreenRegistry& registry)
{
    shell::ui::registerSettingsScreens(registry);
    importengine::ui::registerScreens(registry);
    importclients::ui::registerScreens(registry);
    fullupdate::ui::registerScreens(registry);
    items::ui::registerScreens(registry);
    mfrfiles::ui::registerScreens(registry);
    multicat::ui::registerScreens(registry);
    msaconv::ui::registerScreens(registry);
    parties::ui::registerScreens(registry);
    orders::ui::registerScreens(registry);
    stock::ui::registerScreens(registry);
}

}  // namespace app
