/*
 * Turns a Data Import Type number into the import screen's layout and, when Process Data is
 * pressed, into the routine to run. remapImportType or screenMode first folds types 5 and 7 into
 * 4. The resulting ImportTypeMode then feeds both screenSetup and dispatchImport; the dispatch
 * request also carries the chosen entry. A ScreenProfile can replace the setup of the types it
 * serves and can turn the remap off.
 */
#include "import/engine/dispatch.h"

#include "platform/files.h"

namespace importengine {

// Any other number passes through unchanged, including numbers screenSetup has no case for.
ImportTypeMode remapImportType(int wandport)
{
    if (wandport == 5)
        return {4, false};
    if (wandport == 7)
        return {4, true};
    return {wandport, false};
}

ScreenSetup screenSetup(const ImportTypeMode& mode)
{
    ScreenSetup s;
    // Every listed type starts with its first entry chosen; only the default case starts with
    // none.
    s.selected = 0;
    switch (mode.importType) {
    case 1:
        s.entries = {"Weekly Movement", "Inventory Qty"};
        break;
    case 2:
        s.entries = {"Weekly Movement (qvxfer.xls)"};
        s.showFrame2 = true;
        s.workbook = "qvxfer.xls";
        s.sheet = "qvxfer";
        s.gridColumns = {0, 1, 2, 5, 8, 16};  // the columns the import reads
        s.processCaption = "Verify Data";
        break;
    case 3:
        s.entries = {"Weekly Movement", "Inventory Qty"};
        s.showLabel6 = true;
        s.showDate = true;
        break;
    case 4:
        s.entries = {"Weekly Sales Movement", "Inventory Qty"};
        s.showLabel6 = true;
        s.label6Caption = mode.peachtreeSimple ? "Peachtree Simple Import (sales.csv  /  item.csv)" : "Peachtree Import";
        break;
    case 6:
        s.entries = {"Weekly Movement (qvsales.xls)", "Inventory Qty (qvinv.xls)"};
        s.showDate = true;
        s.caption = "Import Data From Excel 5.0 Files";
        s.showLabel6 = true;
        s.workbook = "qvsales.xls";
        s.focusDate = true;
        break;
    case 8:
        s.entries = {"Weekly Movement"};
        break;
    case 10:
        s.entries = {"Sales: (ORDERS)", "Inventory: (INVENTOR)"};
        s.showLabel6 = true;
        s.showDate = true;
        s.focusDate = true;
        break;
    default:
        // Types with no case of their own, such as 0, 9, or 5 and 7 when not remapped, get the
        // three text-file entries.
        s.entries = {"brellin.txt", "qvxfer.txt", "usxfer.txt"};
        s.selected = -1;
        break;
    }
    return s;
}

ImportTypeMode screenMode(int wandport, const ScreenProfile& profile)
{
    return profile.remapPeachtree ? remapImportType(wandport) : ImportTypeMode{wandport, false};
}

ScreenSetup screenSetup(const ImportTypeMode& mode, const ScreenProfile& profile)
{
    if (profile.ownSetup) {
        // An ownSetup that returns no value for the type falls back to the import screen's own
        // setup.
        if (auto own = profile.ownSetup(mode.importType))
            return *own;
    }
    return screenSetup(mode);
}

ImportAction dispatchImport(const DispatchRequest& r)
{
    const int type = r.mode.importType;
    // Types 2, 8 and 10 pick their routine before the entry text is looked at. Type 10 goes by
    // index, so any entry but the first runs the inventory check.
    if (type == 2)
        return ImportAction::VerifyVantry;
    if (type == 8)
        return ImportAction::VerifyHalvern;
    if (type == 10)
        return r.entryIndex != 0 ? ImportAction::VerifyOstrandInventory : ImportAction::VerifyOstrand;
    // A text shorter than "Inventory Qty" compares unequal, so nothing chosen falls through to the
    // sales routines below.
    if (r.entryText.substr(0, 13) == "Inventory Qty") {
        switch (type) {
        case 3: return ImportAction::InventoryCorlin;
        case 4: return r.mode.peachtreeSimple ? ImportAction::InventoryPeachWendle : ImportAction::InventoryPeach;
        case 6: return ImportAction::InventoryTessup;
        default: return ImportAction::Inventory;
        }
    }
    // Type 6 with its sales entry or with nothing chosen runs the Tessup sales routine; every
    // other remaining case runs the staged sales run.
    if (type == 6)
        return ImportAction::Tessup;
    return ImportAction::SalesRun;
}

std::string_view actionName(ImportAction action)
{
    switch (action) {
    case ImportAction::VerifyVantry: return "verifyVantry";
    case ImportAction::VerifyHalvern: return "verifyHalvern";
    case ImportAction::VerifyOstrandInventory: return "verifyOstrandInventory";
    case ImportAction::VerifyOstrand: return "verifyOstrand";
    case ImportAction::InventoryCorlin: return "processInventoryCorlin";
    case ImportAction::InventoryPeachWendle: return "processInventoryPeachWendle";
    case ImportAction::InventoryPeach: return "processInventoryPeach";
    case ImportAction::InventoryTessup: return "processInventoryTessup";
    case ImportAction::Inventory: return "processInventory";
    case ImportAction::Tessup: return "processTessup";
    case ImportAction::SalesRun: return "runSalesImport";
    }
    // Reached only by a value outside the enumerators, and gives an empty name.
    return {};
}

TessupSheets tessupSheets(const std::optional<std::string>& firstLine)
{
    TessupSheets s;
    if (!firstLine)
        return s;
    // Only the first tilde splits the line: "a~b~c" gives 'a'$ and 'b~c'$. Empty sides are kept,
    // so "~" gives ''$ for both.
    const auto tilde = firstLine->find('~');
    if (tilde == std::string::npos)
        return s;
    s.sales = "'" + firstLine->substr(0, tilde) + "'$";
    s.inventory = "'" + firstLine->substr(tilde + 1) + "'$";
    return s;
}

std::string sheetName(const std::string& table)
{
    std::string name = table;
    // The dollar sign is dropped before the quotes are checked. A name without surrounding quotes
    // keeps everything else, and a lone quote is too short to strip.
    if (name.ends_with("$"))
        name.pop_back();
    if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'')
        name = name.substr(1, name.size() - 2);
    return name;
}

std::string workbookNotFoundText(std::string_view workbook, const std::filesystem::path& dataPath)
{
    return "File: " + std::string(workbook) + " was not found in folder: " + platform::pathToUtf8(dataPath);
}

}  // namespace importengine
