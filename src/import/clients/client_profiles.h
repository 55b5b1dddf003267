#pragma once
// The client import screens as profiles of the import screen: each has its
// form name and caption, its own Data Import Type with the file list of
// that type, and the two routines its own type runs (the first entry: the
// sales routine; any other: the stock routine). Every other type the
// screen prepares and runs as the import screen does.

#include "import/engine/dispatch.h"

#include <optional>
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
    MorvathSales,
    DrumleeSales,
    PalveroSales,
    MorvathOnHand,
    DrumleeOnHand,
    PalveroOnHand,
};

// A checkable item of the Options menu above "&Purge Records"
// (mnuItemIgnore), checked at every opening.
struct OptionItem {
    std::string text;
    bool toggles = false;  // each click turns it on or off; else it stays checked
};

struct ClientProfile {
    importengine::ScreenProfile screen;
    int ownType = 0;
    ClientRoutine sales = ClientRoutine::None, stock = ClientRoutine::None;
    bool editableList = false;  // Combo1 takes typed text as well as its entries
    std::optional<OptionItem> optionItem;
    // The screen runs its own two routines whatever the Data Import Type.
    bool ownRoutinesForEveryType = false;
};

ClientProfile importCsvProfile();        // ImportCSV, Data Import Type 12
ClientProfile importQuesselProfile();    // ImportQuessel, Data Import Type 13
ClientProfile importCsvZendryProfile();  // ImportCSVZendry, Data Import Type 15
ClientProfile importMorvathProfile();    // ImportMorvath, Data Import Type 14
ClientProfile importDrumleeProfile();    // ImportDrumlee, Data Import Type 16
ClientProfile importPalveroProfile();    // ImportPalvero, Data Import Type 17

// The routine Process Data runs on the screen; the entry is the list's
// selection (-1: none).
ClientRoutine clientRoutine(const ClientProfile& profile, int importType, int entryIndex);
std::string_view routineName(ClientRoutine routine);

}  // namespace importclients
