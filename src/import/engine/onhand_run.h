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
#include "import/engine/line_checks.h"
#include "platform/workbook.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace importengine {

// The on-hand sources that check every line themselves: a bad item is a
// warning and the line is left out, a quantity that is no number is a
// warning and counts as 0. Nothing changes before the whole file is read.
struct StockRules {
    ItemCodeRule itemRule = ItemCodeRule::Whole;
    FieldSpec description = FieldSpec::fixed({});
    Framing framing;
    bool trimFields = false;
    bool skipEmptyLines = false;   // else an empty line is a line with empty fields
    bool skipEmptyQuantity = false;  // a line whose quantity is empty is no line: not checked, not counted
    bool lineNeedsComma = false;   // a line without one cannot be cut (error 5)
    bool negativeToZero = false;
    bool addQuantities = false;    // the lines of an item add up, else the last one holds
    // The texts; the arguments are the item as shown, the description and
    // the quantity as read.
    using Text = std::function<std::string(const std::string&, const std::string&, const std::string&)>;
    Text itemNotNumeric, itemNotFound, quantityNotNumeric;
    // Review: a warnings file (name) offered after the posting, else the
    // check log before it, with `ask` in the source's words when set.
    std::string warningsFile;
    std::function<bool(ImportPort&, const Problems&)> ask;
    ItemKey itemKey = ItemKey::Number;
    bool quietWarnings = false;       // the check's lines held back, the warnings still counted
    bool zeroItemPassedOver = false;  // item 0 is checked, but never counted or applied
    std::string quantityBoxTitle;     // set: the posting shows the quantity warning in a box so titled
    std::string itemBoxTitle;         // set: likewise the non-numeric item warning, after the quantity's
    bool reportNotFound = false;      // the closing box gives the units whose item was not found
    bool describedErrors = false;     // as LineRules::describedErrors
    bool positiveOnly = false;  // a quantity of 0 or less writes nothing
    std::string doneText, doneTitle;  // the closing box (unset: the success text)
    std::string postingStatus;        // set: the status while the stock is set, in place of each item's
    // A sheet of a workbook in the data folder instead of a file; columns
    // found by their headings (case ignored).
    std::string workbook, sheet, itemHeading, quantityHeading;
};

struct OnHandLayout {
    std::string fileName;
    FieldSpec item;
    FieldSpec quantity;
    bool clearQuarterly = false;  // the clear covers Inventory_Quarterly too
    bool keepFile = false;        // the file stays after the run
    std::optional<StockRules> rules;
};

OnHandLayout qvinvLayout();   // processInventory
OnHandLayout corlinLayout();  // processInventoryCorlin
OnHandLayout peachtreeOnHandLayout(bool simple);  // item.csv
// inventor; the client screens' variant looks items up by the last three
// characters of a numeric field.
OnHandLayout ostrandOnHandLayout(bool clientVariant);
// The Tessup stock sheet of qvinv.xls (named by import.inf).
OnHandLayout tessupOnHandLayout(const std::string& sheet);

struct OnHandRequest {
    std::filesystem::path mainDbPath;
    std::filesystem::path importFolder;
    OnHandLayout layout;
    std::filesystem::path dataFolder;  // of a workbook source
    std::function<platform::SheetRows(const std::filesystem::path&, const std::string&)> readSheet =
        platform::readSheet;
};

struct OnHandResult {
    bool posted = false;
    double total = 0;  // the quantities of the lines that found their item
    double notFound = 0;  // the quantities of the lines that did not
    std::int64_t items = 0;  // the lines applied
};

OnHandResult runOnHandImport(const OnHandRequest& request, ImportPort& port);

std::string onHandSuccessText(double total);
std::string skuNotFoundText(std::int32_t item);
std::string onHandItemsText(double total, std::int64_t items);
std::string onHandNotFoundText(double total, double notFound);

}  // namespace importengine
