#pragma once
// The full update's "&Process Data": the confirmation of the chosen entry,
// then the steps in their order (customers, items, stock, sales check,
// sales posting), each in its own transaction.
//
// A step that fails is rolled back and shown in its message box, and the
// run stops there: nothing after it runs, and no input file is deleted, so
// the whole run can be repeated once the fault is mended (the customer and
// item steps find what they added, the stock step replaces the stock). The
// files of the steps that completed are deleted at the end of a run that
// failed nowhere; sales.txt only once its lines are posted. The run holds
// sales.txt from its check until then, so that a second workstation does not
// post it meanwhile.

#include "import/engine/import_port.h"
#include "import/fullupdate/olvane_state.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fullupdate {

enum class OlvaneChoice { All, SalesOnly, InventoryOnly };

// The entries of the choice list (Data Import Type 9 only).
std::vector<std::string> olvaneEntries();
// By list index: 0 all, 2 inventory only, any other (no entry) sales only.
OlvaneChoice olvaneChoice(int index);
// "File Data Path: '<folder>...'" for the entry chosen.
std::string olvanePathCaption(int index, const std::filesystem::path& importPath);

// The question of the choice; true for Yes.
bool confirmOlvane(OlvaneChoice choice, importengine::ImportPort& port);

struct OlvaneRunResult {
    bool failed = false;
};
OlvaneRunResult runOlvane(OlvaneChoice choice, OlvaneState& state, const std::filesystem::path& mainDbPath,
                          importengine::ImportPort& port);

}  // namespace fullupdate
