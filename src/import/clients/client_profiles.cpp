/*
 * Builds the three client import profiles on top of the import screen's setup. It also maps a
 * screen's import type and list selection to one of its client routines. Each profile names its
 * own type and two routines. clientRoutine returns None for any other type, so the import screen's
 * own dispatch handles that type. routineName gives each routine's verify name.
 */
#include "import/clients/client_profiles.h"

namespace importclients {

using importengine::ScreenSetup;

namespace {

// Two list entries with the first preselected; in clientRoutine, index 0 picks the sales routine.
ScreenSetup twoEntries(std::string sales, std::string stock)
{
    ScreenSetup s;
    s.entries = {std::move(sales), std::move(stock)};
    s.selected = 0;
    return s;
}

ScreenSetup perrowSetup() { return twoEntries("Weekly Movement (Sales.CSV)", "Inventory Qty (Inv.CSV)"); }

ClientProfile profile(std::string form, std::string caption, int ownType, ClientRoutine sales, ClientRoutine stock)
{
    ClientProfile p;
    p.screen.formName = std::move(form);
    p.screen.caption = std::move(caption);
    p.ownType = ownType;
    p.sales = sales;
    p.stock = stock;
    return p;
}

}  // namespace

ClientProfile importCsvProfile()
{
    // Type 12 is both this profile's own type and the only type for which ownSetup supplies
    // entries.
    ClientProfile p = profile("ImportCSV", "Import Data From .CSV files", 12, ClientRoutine::PerrowSales,
                              ClientRoutine::PerrowOnHand);
    // Any other type gets no setup of its own, which leaves that type's list to the import screen.
    p.screen.ownSetup = [](int type) -> std::optional<ScreenSetup> {
        if (type == 12)
            return perrowSetup();
        return std::nullopt;
    };
    p.editableList = true;
    return p;
}

ClientProfile importQuesselProfile()
{
    ClientProfile p = profile("ImportQuessel", "Import Data - Quessel", 13, ClientRoutine::QuesselInvoices,
                              ClientRoutine::QuesselOnHand);
    p.screen.remapPeachtree = false;
    // Type 12 shows the Perrow entries here too, but runs the import
    // screen's routines for them.
    p.screen.ownSetup = [](int type) -> std::optional<ScreenSetup> {
        if (type == 12)
            return perrowSetup();
        if (type == 13)
            return twoEntries("Weekly Movement (invoice_master.csv, invoice_detail.csv)",
                              "Inventory Qty (skusqtyonhand.csv)");
        return std::nullopt;
    };
    p.ignoreItemsMenu = true;
    return p;
}

ClientProfile importCsvZendryProfile()
{
    ClientProfile p = profile("ImportCSVZendry", "Import Data From .CSV files  -  Zendry", 15,
                              ClientRoutine::ZendrySales, ClientRoutine::ZendryOnHand);
    p.screen.ownSetup = [](int type) -> std::optional<ScreenSetup> {
        if (type == 15)
            return twoEntries("Weekly Movement (Sales.txt)", "Inventory Qty (Inv.txt)");
        return std::nullopt;
    };
    return p;
}

// For example, the Quessel profile with type 13 gives QuesselInvoices for entry 0 and
// QuesselOnHand for entry 1 or -1. With type 12 it gives None, even though its list shows the
// Perrow entries.
ClientRoutine clientRoutine(const ClientProfile& profile, int importType, int entryIndex)
{
    if (importType != profile.ownType)
        return ClientRoutine::None;
    return entryIndex == 0 ? profile.sales : profile.stock;
}

// None maps to an empty name; the final return covers any value outside the enumerators.
std::string_view routineName(ClientRoutine routine)
{
    switch (routine) {
    case ClientRoutine::None: return {};
    case ClientRoutine::PerrowSales: return "verifyPerrow";
    case ClientRoutine::PerrowOnHand: return "verifyPerrowInventory";
    case ClientRoutine::QuesselInvoices: return "verifyQuessel";
    case ClientRoutine::QuesselOnHand: return "verifyQuesselInventory";
    case ClientRoutine::ZendrySales: return "verifyZendry";
    case ClientRoutine::ZendryOnHand: return "verifyZendryInventory";
    }
    return {};
}

}  // namespace importclients
