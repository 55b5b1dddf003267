#include "import/clients/ui/import_client.h"

#include "import/clients/comma_sources.h"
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
    if (client_.ignoreItemsMenu) {
        mnuItemIgnore = new QAction("Ignore Item Warnings", this);
        mnuItemIgnore->setObjectName("mnuItemIgnore");
        mnuItemIgnore->setCheckable(true);
        mnuItemIgnore->setChecked(true);
        mnuOption->insertAction(mnuPurge, mnuItemIgnore);
        connect(mnuItemIgnore, &QAction::triggered, mnuItemIgnore, [this] { mnuItemIgnore->setChecked(true); });
    }
}

bool ImportClient::ignoreItemWarnings() const { return mnuItemIgnore && mnuItemIgnore->isChecked(); }

bool ImportClient::runOwnRoutine()
{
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
    }
    return true;
}

void ImportClient::runSales(importengine::SalesSource source)
{
    const shell::Globals& g = shell::globals();
    Frame1->setVisible(true);
    ScreenPort port(*this, Label2);
    const auto result =
        importengine::runSalesImport({g.mainDbPath, ImportPath, std::move(source), {}, g.dataPath}, port);
    Frame1->setVisible(false);
    if (result.outcome == importengine::RunOutcome::Posted)
        Frame3->setVisible(false);
}

void ImportClient::runOnHand(importengine::OnHandLayout layout)
{
    const shell::Globals& g = shell::globals();
    Frame1->setVisible(true);
    ScreenPort port(*this, Label2);
    const auto result = importengine::runOnHandImport({g.mainDbPath, ImportPath, std::move(layout), g.dataPath}, port);
    Frame1->setVisible(false);
    if (result.posted)
        Frame3->setVisible(false);
}

void ImportClient::runQuesselInvoices()
{
    const QuesselRequest request{shell::globals().mainDbPath, ImportPath, ignoreItemWarnings()};
    Frame1->setVisible(true);
    ScreenPort port(*this, Label2);
    const MasterBuild master = createInvoiceMasterQuessel(request, port);
    if (master != MasterBuild::Failed) {
        const auto result = verifyQuessel(request, master == MasterBuild::Built, port);
        if (result.outcome == importengine::RunOutcome::Posted)
            Frame3->setVisible(false);
    }
    Frame1->setVisible(false);
}

}  // namespace importclients::ui
