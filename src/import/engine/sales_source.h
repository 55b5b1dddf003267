#pragma once
// A sales source of the staged run: its layout, its file, its check list
// and the options in which sources really differ. The built-in sources are
// defined here; later sources add their own definitions beside them.

#include "import/engine/layout.h"

#include <optional>
#include <string>
#include <vector>

namespace importengine {

// What the run checks on the staged lines before it posts them.
enum class StagedCheck {
    CustomerKnown,     // every customer is in Customer with a name
    ItemKnown,         // every item is in Inventory with a description
    NotAlreadyPosted,  // lines the sales record holds already: ask first
};

struct SalesSource {
    SalesLayout layout;
    std::string fileName;  // in the import folder
    std::vector<StagedCheck> checks{StagedCheck::CustomerKnown, StagedCheck::ItemKnown,
                                    StagedCheck::NotAlreadyPosted};
    // The file stays in the import folder after a successful run.
    bool keepFile = false;
    // The three-file export: inv.ust and cust.ust bring new items and
    // customers, added with the lines.
    bool withMasters = false;
};

// The three-file export's sales lines (ianal.ust) with inv.ust and cust.ust.
SalesSource threeFileSource();
// One-file fixed-column exports: qvxfer.txt of Data Import Type 1; the
// Corlin wcscemw.dat (dated by the week-ending box, kept after the run); the
// common layout of brellin.txt, qvxfer.txt and usxfer.txt.
SalesSource qvxferSource();
SalesSource corlinSalesSource();
SalesSource commonSalesSource(std::string fileName);

// The source the built-in run reads: no entry chosen, the three files;
// else by Data Import Type (1: qvxfer.txt, 3: wcscemw.dat, any other type:
// the entry's file). Nothing for a type whose reader is not built in here
// (4, the comma-separated sales file).
std::optional<SalesSource> builtInSalesSource(int importType, bool singleFileImport, const std::string& entry);

}  // namespace importengine
