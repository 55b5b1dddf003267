#pragma once
// The client import screens as profiles of the import screen: each has its
// form name and caption, its own Data Import Type with the file list of
// that type, and the two routines its own type runs (the first entry: the
// sales routine; any other: the stock routine). Every other type the
// screen prepares and runs as the import screen does.

#include "import/engine/dispatch.h"

#include <string>

namespace importclients {

enum class ClientRoutine {
    None,  // not the screen's own type: the import screen's dispatch
    PerrowSales,
    PerrowOnHand,
    QuesselInvoices,
    QuesselOnHand,
    ZendrySales,
    ZendryOnHand,
};

struct ClientProfile {
    importengine::ScreenProfile screen;
    int ownType = 0;
    ClientRoutine sales = ClientRoutine::None, stock = ClientRoutine::None;
    bool editableList = false;     // Combo1 takes typed text as well as its entries
    bool ignoreItemsMenu = false;  // "Ignore Item Warnings" on the Options menu, always checked
};

ClientProfile importCsvProfile();        // ImportCSV, Data Import Type 12
ClientProfile importQuesselProfile();    // ImportQuessel, Data Import Type 13
ClientProfile importCsvZendryProfile();  // ImportCSVZendry, Data Import Type 15

// The routine Process Data runs on the screen; the entry is the list's
// selection (-1: none).
ClientRoutine clientRoutine(const ClientProfile& profile, int importType, int entryIndex);
std::string_view routineName(ClientRoutine routine);

}  // namespace importclients
