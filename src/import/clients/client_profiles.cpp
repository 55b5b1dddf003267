#include "import/clients/client_profiles.h"

namespace importclients {

using importengine::ScreenSetup;

namespace {

ScreenSetup twoEntries(std::string sales, std::string stock)
{
    ScreenSetup s;
    s.entries = {std::move(sales), std::move(stock)};
    s.selected = 0;
    return s;
}

ScreenSetup perrowSetup() { return twoEntries("Weekly Movement (Sales.CSV)", "Inventory Qty (Inv.CSV)"); }

}  // namespace

ClientProfile importCsvProfile()
{
    ClientProfile p;
    p.screen.formName = "ImportCSV";
    p.screen.caption = "Import Data From .CSV files";
    p.screen.ownSetup = [](int type) -> std::optional<ScreenSetup> {
        if (type == 12)
            return perrowSetup();
        return std::nullopt;
    };
    p.ownType = 12;
    p.sales = ClientRoutine::PerrowSales;
    p.stock = ClientRoutine::PerrowOnHand;
    p.editableList = true;
    return p;
}

ClientProfile importQuesselProfile()
{
    ClientProfile p;
    p.screen.formName = "ImportQuessel";
    p.screen.caption = "Import Data - Quessel";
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
    p.ownType = 13;
    p.sales = ClientRoutine::QuesselInvoices;
    p.stock = ClientRoutine::QuesselOnHand;
    p.ignoreItemsMenu = true;
    return p;
}

ClientProfile importCsvZendryProfile()
{
    ClientProfile p;
    p.screen.formName = "ImportCSVZendry";
    p.screen.caption = "Import Data From .CSV files  -  Zendry";
    p.screen.ownSetup = [](int type) -> std::optional<ScreenSetup> {
        if (type == 15)
            return twoEntries("Weekly Movement (Sales.txt)", "Inventory Qty (Inv.txt)");
        return std::nullopt;
    };
    p.ownType = 15;
    p.sales = ClientRoutine::ZendrySales;
    p.stock = ClientRoutine::ZendryOnHand;
    return p;
}

ClientRoutine clientRoutine(const ClientProfile& profile, int importType, int entryIndex)
{
    if (importType != profile.ownType)
        return ClientRoutine::None;
    return entryIndex == 0 ? profile.sales : profile.stock;
}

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
