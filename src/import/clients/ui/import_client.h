#pragma once
// The client import screens: ImportCSV (Perrow, Data Import Type 12),
// ImportQuessel (13) and ImportCSVZendry (15), each the import screen with
// its profile (see import/clients/client_profiles.h). Their own routines
// leave Process Data enabled, so a run can be repeated at once.

#include "import/clients/client_profiles.h"
#include "import/engine/ui/import_ust.h"

class QAction;

namespace importclients::ui {

class ImportClient : public importengine::ui::ImportUST {
    Q_OBJECT

public:
    ImportClient(QWidget* parent, ClientProfile profile);

    // On ImportQuessel: "Ignore Item Warnings", checked at every opening
    // and kept checked; nullptr elsewhere.
    QAction* mnuItemIgnore = nullptr;

protected:
    bool runOwnRoutine() override;

private:
    void runSales(importengine::SalesSource source);
    void runOnHand(importengine::OnHandLayout layout);
    void runQuesselInvoices();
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

}  // namespace importclients::ui
