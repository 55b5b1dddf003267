#pragma once
// A sales source of the staged run: its layout, its file, its check list
// and the options in which sources really differ. The built-in sources are
// defined here; later sources add their own definitions beside them.

#include "import/engine/layout.h"
#include "import/engine/line_checks.h"

#include <functional>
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

// The sources that check every line against the masters themselves: how a
// line names its customer and item, what each problem says, and how the
// problems are put to the user. A line with a problem is not posted.
struct LineRules {
    // Phone: C_Phone against the key without its outer blanks; PhoneAsIs:
    // against the text unchanged; AltNumber: C_AltNumber against the key
    // without its outer blanks, case ignored.
    enum class CustomerKey { Number, Phone, PhoneAsIs, Terms, AltNumber } customerKey = CustomerKey::Number;
    std::vector<std::pair<std::string, std::string>> customerAliases;  // read as another key
    std::string nonNumericCustomer;  // the key a customer that is no number becomes ("": none)
    using ItemKey = ::importengine::ItemKey;
    ItemKey itemKey = ItemKey::Number;
    ItemCodeRule itemRule = ItemCodeRule::Whole;
    bool zeroItemIsBlank = false;  // blank and zero items counted apart, no warning
    bool passOverNonNumericItem = false;  // such a line is no line: no warning, no count
    bool badQuantityIsZero = false;       // the line is posted with quantity 0, as its warning says
    bool priceFromItem = false;    // the item's Price1, else 0
    // The problem texts; the fields given carry the customer and item as
    // the rules above made them.
    using Text = std::function<std::string(const SalesFields&)>;
    Text customerNotFound, itemNotFound, itemNotNumeric, quantityNotNumeric, dateInvalid;
    // Set: the price and invoice come from the file (a price that is no
    // number is this warning and 0, the line still posted; an invoice that
    // is no number is 0). Unset: price 0 (or Price1), invoice 0.
    Text priceNotNumeric;
    // The box the posting shows for a line that failed a check, once the
    // user said Yes (unset, or nothing returned: none).
    enum class Check { Customer, Item, Quantity, Price, Date };
    std::function<std::optional<Problems::Box>(Check, const SalesFields&)> postingBox;
    Text statusText;  // the status line of a record (unset: its fields joined)
    // A failure is told by its description, titled "Error: " and its number
    // (else the engine's error box).
    bool describedErrors = false;
    bool customerBlocks = false, dateBlocks = false;  // those problems refuse the file
    // The customer is named on a row of its own (a customerRow record), the
    // lines below it are its lines. An unknown customer, and a line above
    // the first customer row, is a fatal warning that refuses no file: the
    // user is asked, and the lines below it are left out, each named by
    // `leftOut` in the log.
    bool customerRows = false;
    Text leftOut;
    // Review: a warnings file (name) with the viewer, else the check log.
    std::string warningsFile;
    bool dateUnderQuestion = false;  // the check's question shows the week-ending date
    // The check log's problems also written to this file of the data folder,
    // closed by "End of Warnings", and opened in the desktop's viewer once
    // the run is over when `viewCheckedWarnings`.
    std::string checkedWarningsFile;
    bool viewCheckedWarnings = true;
    bool emptySheetStops = false;  // a sheet without rows: "No Records To Process", nothing asked
    // The status while the checked lines are posted (unset: none).
    std::string postingStatus;
    // How the end of a checked run is told.
    enum class Completion {
        Standard,        // the import engine's success or "Processing complete." box
        TotalQty,        // "Processing complete.  Total line items: N  Total Qty: X"
        SalesProcessing, // "Sales Processing complete."
    } completion = Completion::Standard;
    // The check's questions worded for the source (unset: the check log's).
    // True to post; errors never reach it.
    std::function<bool(ImportPort&, const Problems&)> ask;
};

// A source read from a sheet of a workbook in the data folder; the first
// row holds headings. Columns are counted from 1.
struct SheetSpec {
    std::string workbook, sheet;
    int customer = 0, item = 0, quantity = 0, date = 0, description = 0;
    // Columns found by their heading instead (case ignored), when named.
    std::string customerHeading, itemHeading, quantityHeading;
};

struct SalesSource {
    SalesLayout layout;
    std::string fileName;  // in the import folder
    std::vector<StagedCheck> checks{StagedCheck::CustomerKnown, StagedCheck::ItemKnown,
                                    StagedCheck::NotAlreadyPosted};
    // The file stays in the import folder after a successful run.
    bool keepFile = false;
    // The run claims its file (InputClaim) from before it is read until it
    // is deleted: a second workstation running the same file meanwhile is
    // told that it is in use and posts nothing of it. Not for a workbook.
    bool claimFile = false;
    // The three-file export: inv.ust and cust.ust bring new items and
    // customers, added with the lines.
    bool withMasters = false;
    // Set for the sources that check each line themselves.
    std::optional<LineRules> lineRules;
    // Set for a workbook source; `fileName` is then unused.
    std::optional<SheetSpec> sheet;
};

// The three-file export's sales lines (ianal.ust) with inv.ust and cust.ust.
SalesSource threeFileSource();
// One-file fixed-column exports: qvxfer.txt of Data Import Type 1; the
// Corlin wcscemw.dat (dated by the week-ending box, kept after the run); the
// common layout of brellin.txt, qvxfer.txt and usxfer.txt.
SalesSource qvxferSource();
SalesSource corlinSalesSource();
SalesSource commonSalesSource(std::string fileName);

// The sales.csv export, full or simple layout. The client screens' reading
// warns of a blank item, looks item 0 up like any other, skips empty lines
// and asks about the warnings without totals.
SalesSource peachtreeSalesSource(bool simple, bool clientScreens = false);
// qvxfer.txt of Data Import Type 8: customers by C_Terms, items by UPC.
SalesSource halvernSource();
// orders of Data Import Type 10, dated by the week-ending box. The client
// screens' variant looks items up by the last three characters of a numeric
// field and posts price 0.
SalesSource ostrandSalesSource(bool clientVariant);

// Sheet qvxfer of qvxfer.xls, Data Import Type 2.
SalesSource vantrySource();

// The Tessup sales sheet of qvsales.xls (named by import.inf), dated by the
// week-ending box.
SalesSource tessupSalesSource(const std::string& sheet);

// The source the built-in run reads: no entry chosen, the three files;
// else by Data Import Type (1: qvxfer.txt, 3: wcscemw.dat, any other type:
// the entry's file; 4: sales.csv in the layout `peachtreeSimple` names, read
// the client screens' way when `clientPeachtree`).
std::optional<SalesSource> builtInSalesSource(int importType, bool singleFileImport, const std::string& entry,
                                              bool peachtreeSimple = false, bool clientPeachtree = false);

}  // namespace importengine
