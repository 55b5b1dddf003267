#pragma once
// The Quessel weekly movement: invoice_master.csv (one line per invoice)
// fills the table invoice_master; invoice_detail.csv (one line per invoice
// line) is checked against the items, the invoice headers and the
// customers, and after the user's Yes its good lines are posted into the
// sales record in one transaction. Both files have fixed columns in spite
// of their names; a line counts only when its first ten characters read as
// a number. And the Quessel stock file skusqtyonhand.csv.

#include "import/engine/import_port.h"
#include "import/engine/onhand_run.h"
#include "import/engine/sales_run.h"

#include <filesystem>

namespace importclients {

struct QuesselRequest {
    std::filesystem::path mainDbPath;
    std::filesystem::path importFolder;
    bool ignoreItemWarnings = true;  // "Ignore Item Warnings": item lines held back, still counted
};

enum class MasterBuild {
    Built,        // invoice_master holds the file's invoices
    FileMissing,  // told; invoice_master is left empty
    Failed,       // told; invoice_master is as it was
};

// createInvoiceMasterQuessel: empties invoice_master and fills it from
// invoice_master.csv, all or nothing. The file stays.
MasterBuild createInvoiceMasterQuessel(const QuesselRequest& request, importengine::ImportPort& port);

// verifyQuessel and its posting. Without the invoice master's file no line
// can be posted, so invoice_detail.csv is then kept.
importengine::SalesRunResult verifyQuessel(const QuesselRequest& request, bool masterFileFound,
                                           importengine::ImportPort& port);

// verifyQuesselInventory and its posting.
importengine::OnHandLayout quesselOnHandLayout(bool ignoreItemWarnings);

}  // namespace importclients
