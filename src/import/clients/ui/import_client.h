#pragma once
// The client import screens: ImportCSV (Perrow, Data Import Type 12),
// ImportQuessel (13), ImportCSVZendry (15) and the MSA screens
// ImportMorvath (14), ImportDrumlee (16) and ImportPalvero (17), each the
// import screen with its profile (see import/clients/client_profiles.h).
// Their own routines leave Process Data enabled, so a run can be repeated
// at once.

#include "import/clients/client_profiles.h"
#include "import/clients/msa_sources.h"
#include "import/engine/ui/import_ust.h"

#include <functional>

class QAction;

namespace importengine::ui {
class ScreenPort;
}

namespace importclients::ui {

class ImportClient : public importengine::ui::ImportUST {
    Q_OBJECT

public:
    ImportClient(QWidget* parent, ClientProfile profile);

    // On ImportQuessel: "Ignore Item Warnings", checked at every opening
    // and kept checked; on ImportDrumlee: "Suppress Blank Customer
    // Warnings", checked at every opening, each click toggling it; nullptr
    // elsewhere.
    QAction* mnuItemIgnore = nullptr;

protected:
    bool runOwnRoutine() override;

private:
    void runSales(importengine::SalesSource source);
    void runOnHand(importengine::OnHandLayout layout);
    void runQuesselInvoices();
    void runMsaSales(MsaClient client);
    // The run with the status frame shown; the log is finished after it.
    void runShown(const std::function<bool(importengine::ui::ScreenPort&)>& run);
    bool ignoreItemWarnings() const;

    ClientProfile client_;
};

class ImportCSV : public ImportClient {
    Q_OBJECT
public:
    explicit ImportCSV(QWidget* parent = nullptr) : ImportClient(parent, importCsvProfile()) {}
};

class ImportQuessel : public ImportClient {
    Q_OBJECT
public:
    explicit ImportQuessel(QWidget* parent = nullptr) : ImportClient(parent, importQuesselProfile()) {}
};

class ImportCSVZendry : public ImportClient {
    Q_OBJECT
public:
    explicit ImportCSVZendry(QWidget* parent = nullptr) : ImportClient(parent, importCsvZendryProfile()) {}
};

class ImportMorvath : public ImportClient {
    Q_OBJECT
public:
    explicit ImportMorvath(QWidget* parent = nullptr) : ImportClient(parent, importMorvathProfile()) {}
};

class ImportDrumlee : public ImportClient {
    Q_OBJECT
public:
    explicit ImportDrumlee(QWidget* parent = nullptr) : ImportClient(parent, importDrumleeProfile()) {}
};

class ImportPalvero : public ImportClient {
    Q_OBJECT
public:
    explicit ImportPalvero(QWidget* parent = nullptr) : ImportClient(parent, importPalveroProfile()) {}
};

}  // namespace importclients::ui
