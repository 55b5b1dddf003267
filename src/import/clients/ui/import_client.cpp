/*
 * ImportClient runs each client import screen from a ClientProfile: the constructor adapts the
 * list combo and adds the optional menu action, and runOwnRoutine maps the profile, import type
 * and selected list entry to one ClientRoutine and dispatches it to a run helper. Each helper
 * builds its request from shell::globals() and ImportPath and passes a lambda to runShown.
 * runShown shows Frame1, gives the lambda a ScreenPort over this screen and Label2, finishes the
 * log with whether the run posted, and hides the frame again.
 */
#include "import/clients/ui/import_client.h"

#include "import/clients/comma_sources.h"
#include "import/clients/msa_sales.h"
#include "import/clients/quessel_invoices.h"
#include "import/engine/ui/screen_port.h"
#include "shell/globals.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

namespace importclients::ui {

using importengine::ui::ScreenPort;

ImportClient::ImportClient(QWidget* parent, ClientProfile profile)
    : ImportUST(parent, profile.screen), client_(std::move(profile))
{
    if (client_.editableList) {
        // Typed text never becomes an entry of the list.
        const int selected = Combo1->currentIndex();
        Combo1->setEditable(true);
        Combo1->setInsertPolicy(QComboBox::NoInsert);
        Combo1->setCurrentIndex(selected);
    }
    if (client_.optionItem) {
        mnuItemIgnore = new QAction(QString::fromStdString(client_.optionItem->text), this);
        mnuItemIgnore->setObjectName("mnuItemIgnore");
        mnuItemIgnore->setCheckable(true);
        // Starts checked on every opening, so ignoreItemWarnings() is true until the user changes
        // it.
        mnuItemIgnore->setChecked(true);
        // The action is placed just before mnuPurge in the option menu.
        mnuOption->insertAction(mnuPurge, mnuItemIgnore);
        // Without toggling, every trigger re-checks the action, so a click can never leave it
        // unchecked.
        if (!client_.optionItem->toggles)
            connect(mnuItemIgnore, &QAction::triggered, mnuItemIgnore, [this] { mnuItemIgnore->setChecked(true); });
    }
}

// Screens without the action always report false.
bool ImportClient::ignoreItemWarnings() const { return mnuItemIgnore && mnuItemIgnore->isChecked(); }

bool ImportClient::runOwnRoutine()
{
    // Only ClientRoutine::None returns false; every routine that runs returns true, whether or not
    // it posted.
    switch (clientRoutine(client_, importType(), Combo1->currentIndex())) {
    case ClientRoutine::None:
        return false;
    case ClientRoutine::PerrowSales:
        runSales(commaSalesSource(CommaClient::Perrow));
        break;
    case ClientRoutine::PerrowOnHand:
        runOnHand(commaOnHandLayout(CommaClient::Perrow));
        break;
    case ClientRoutine::ZendrySales:
        runSales(commaSalesSource(CommaClient::Zendry));
        break;
    case ClientRoutine::ZendryOnHand:
        runOnHand(commaOnHandLayout(CommaClient::Zendry));
        break;
    case ClientRoutine::QuesselInvoices:
        runQuesselInvoices();
        break;
    case ClientRoutine::QuesselOnHand:
        runOnHand(quesselOnHandLayout(ignoreItemWarnings()));
        break;
    case ClientRoutine::MorvathSales:
        runMsaSales(MsaClient::Morvath);
        break;
    case ClientRoutine::DrumleeSales:
        runMsaSales(MsaClient::Drumlee);
        break;
    case ClientRoutine::PalveroSales:
        runMsaSales(MsaClient::Palvero);
        break;
    // All three MSA on-hand routines share one layout; only the option's state is passed.
    case ClientRoutine::MorvathOnHand:
    case ClientRoutine::DrumleeOnHand:
    case ClientRoutine::PalveroOnHand:
        runOnHand(msaOnHandLayout(ignoreItemWarnings()));
        break;
    }
    return true;
}

void ImportClient::runShown(const std::function<bool(ScreenPort&)>& run)
{
    Frame1->setVisible(true);
    ScreenPort port(*this, Label2);
    // The run's result, true only when it posted, is what finishLog receives.
    port.finishLog(run(port));
    Frame1->setVisible(false);
}

void ImportClient::runSales(importengine::SalesSource source)
{
    const shell::Globals& g = shell::globals();
    // The lambda captures by reference and moves the source into the request; runShown calls it
    // once before returning.
    runShown([&](ScreenPort& port) {
        return importengine::runSalesImport({g.mainDbPath, ImportPath, std::move(source), {}, g.dataPath}, port)
                   .outcome == importengine::RunOutcome::Posted;
    });
}

void ImportClient::runOnHand(importengine::OnHandLayout layout)
{
    const shell::Globals& g = shell::globals();
    runShown([&](ScreenPort& port) {
        return importengine::runOnHandImport({g.mainDbPath, ImportPath, std::move(layout), g.dataPath}, port).posted;
    });
}

void ImportClient::runMsaSales(MsaClient client)
{
    const shell::Globals& g = shell::globals();
    const MsaSalesRequest request{g.mainDbPath, ImportPath, g.dataPath, client, ignoreItemWarnings()};
    runShown([&](ScreenPort& port) {
        return importclients::runMsaSales(request, port).outcome == importengine::RunOutcome::Posted;
    });
}

void ImportClient::runQuesselInvoices()
{
    const QuesselRequest request{shell::globals().mainDbPath, ImportPath, ignoreItemWarnings()};
    runShown([&](ScreenPort& port) {
        // A Failed master build stops before verification; FileMissing still verifies, with
        // masterFileFound false.
        const MasterBuild master = createInvoiceMasterQuessel(request, port);
        return master != MasterBuild::Failed &&
               verifyQuessel(request, master == MasterBuild::Built, port).outcome ==
                   importengine::RunOutcome::Posted;
    });
}

}  // namespace importclients::ui
