#pragma once
// The import screen's rules without the window: how it prepares itself for
// a Data Import Type, and which routine Process Data runs for the type, the
// chosen entry and the screen's state.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace importengine {

// Types 5 and 7 run as 4; 7 also means the simple Peachtree layouts.
struct ImportTypeMode {
    int importType = 0;
    bool peachtreeSimple = false;
};
ImportTypeMode remapImportType(int wandport);

// How ImportUST looks for a Data Import Type (already remapped).
struct ScreenSetup {
    std::vector<std::string> entries;  // of the file list Combo1
    int selected = -1;                 // the entry chosen at start (-1: none)
    bool showLabel6 = false;
    std::string label6Caption;         // empty: unchanged
    bool showDate = false;             // Text2 with today's date
    std::string caption;               // empty: "Import Data From ASCII files"
    bool showFrame2 = false;           // the workbook columns heading
    std::string workbook;              // bound from the data folder (empty: none)
    std::string sheet;                 // its sheet (empty: the Tessup sales sheet of import.inf)
    std::vector<int> gridColumns;      // the grid's visible columns, from 0 (empty: all)
    std::string processCaption;        // empty: "&Process Data"
    bool focusDate = false;            // Form_Activate puts the focus in Text2
};
ScreenSetup screenSetup(const ImportTypeMode& mode);

// A screen built on the import screen: its form and caption, whether it
// reads Data Import Types 5 and 7 as 4, and the file lists of the types it
// serves with routines of its own; every other type it prepares and runs as
// the import screen does.
struct ScreenProfile {
    std::string formName = "ImportUST";
    std::string caption = "Import Data From ASCII files";
    bool remapPeachtree = true;
    std::function<std::optional<ScreenSetup>(int importType)> ownSetup;
    // The Ostrand files (type 10) read the client screens' way: the item by
    // the last three characters of a numeric field, price 0.
    bool ostrandLastThree = false;
    // sales.csv (type 4) read the client screens' way: a blank item is a
    // warning, item 0 is looked up like any other, empty lines are skipped,
    // and the warnings question gives no totals.
    bool clientPeachtreeSales = false;
};
ImportTypeMode screenMode(int wandport, const ScreenProfile& profile);
ScreenSetup screenSetup(const ImportTypeMode& mode, const ScreenProfile& profile);

// The routine Process Data runs.
enum class ImportAction {
    VerifyVantry,
    VerifyHalvern,
    VerifyOstrandInventory,
    VerifyOstrand,          // after week-ending check A
    InventoryCorlin,
    InventoryPeachWendle,
    InventoryPeach,
    InventoryTessup,
    Inventory,
    Tessup,                 // after week-ending check B
    SalesRun,               // the built-in staged sales run
};

struct DispatchRequest {
    ImportTypeMode mode;
    int entryIndex = -1;    // -1: nothing chosen
    std::string entryText;  // "" when nothing is chosen
};

ImportAction dispatchImport(const DispatchRequest& request);
std::string_view actionName(ImportAction action);

// The sheet names of the Tessup workbooks, from the first line of
// import.inf: "sales~inventory"; a line without "~" (or no file) keeps the
// defaults "'msa sales'$" and "'msa inv'$".
struct TessupSheets {
    std::string sales = "'msa sales'$";
    std::string inventory = "'msa inv'$";
};
TessupSheets tessupSheets(const std::optional<std::string>& firstLine);
// The sheet's own name in such a table name: "'msa sales'$" -> "msa sales".
std::string sheetName(const std::string& table);

// The workbook of types 2 and 6 missing from the data folder: the text of
// the "File not found" box.
std::string workbookNotFoundText(std::string_view workbook, const std::filesystem::path& dataPath);

}  // namespace importengine
