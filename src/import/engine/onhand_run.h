#pragma once
// The fixed-column on-hand imports (processInventory, qvinv.txt, and
// processInventoryCorlin, wcsceb.dat): the stock of every item is replaced
// by the file's quantities.
//
// The whole file is read and checked before any stock changes: a bad line
// stops the run with the stock as it was. Then one transaction clears the
// stock of every item and sets the file's quantities. A blank line at the
// end of the file is no line.

#include "import/engine/import_port.h"
#include "import/engine/layout.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace importengine {

struct OnHandLayout {
    std::string fileName;
    FieldSpec item;
    FieldSpec quantity;
    bool clearQuarterly = false;  // the clear covers Inventory_Quarterly too
    bool keepFile = false;        // the file stays after the run
};

OnHandLayout qvinvLayout();   // processInventory
OnHandLayout corlinLayout();  // processInventoryCorlin

struct OnHandRequest {
    std::filesystem::path mainDbPath;
    std::filesystem::path importFolder;
    OnHandLayout layout;
};

struct OnHandResult {
    bool posted = false;
    double total = 0;  // the quantities of the lines that found their item
};

OnHandResult runOnHandImport(const OnHandRequest& request, ImportPort& port);

std::string onHandSuccessText(double total);
std::string skuNotFoundText(std::int32_t item);

}  // namespace importengine
