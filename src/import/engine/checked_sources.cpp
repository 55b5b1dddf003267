// The sources that check every line against the masters themselves.

#include "import/engine/sales_source.h"

namespace importengine {

namespace {

using F = FieldSpec;
using Fields = SalesFields;

// Names the layout after the file and fixes promotion, invoice and price to the constant "0" for
// every record; no source here sets priceNotNumeric, so price comes from the item or stays 0.
SalesSource checked(std::string file, SalesLayout layout, LineRules rules)
{
    SalesSource s;
    layout.name = file;
    layout.promotion = layout.invoice = layout.price = F::fixed("0");
    s.layout = std::move(layout);
    s.fileName = std::move(file);
    s.lineRules = std::move(rules);
    return s;
}

}  // namespace

SalesSource peachtreeSalesSource(bool simple, bool clientScreens)
{
    SalesLayout l;
    // Client screens skip empty lines and, with zeroItemIsBlank off, look up a zero item like any
    // other number.
    l.framing.skipEmptyLines = clientScreens;
    LineRules r;
    r.zeroItemIsBlank = !clientScreens;
    r.warningsFile = "warnings_sales.txt";
    // The simple file has customer, date, quantity and the item as its last field, with no
    // customerKey set here; the full file is read by CSV position and finds customers by trimmed
    // phone.
    if (simple) {
        l.customer = F::csvEnded(0);
        l.date = F::csvEnded(1);
        l.quantity = F::csvEnded(2);
        l.item = F::lastField();
        r.customerNotFound = [](const Fields& f) { return "CUSTOMER NUMBER NOT FOUND: " + f.customer; };
    } else {
        l.customer = F::csvEnded(0);
        l.label = F::csvEnded(1);
        l.date = F::csvEnded(5);
        l.quantity = F::csvEnded(40);
        l.item = F::csvEnded(42);
        l.description = F::csvEnded(44);
        r.customerKey = LineRules::CustomerKey::Phone;
        r.customerNotFound = [](const Fields& f) { return "CUSTOMER NOT FOUND: " + f.customer + "  " + f.label; };
    }
    r.itemNotFound = [](const Fields& f) { return "ITEM NOT FOUND: " + f.item + "  " + f.description; };
    r.itemNotNumeric = [](const Fields& f) {
        return "NON-NUMERIC ITEM: " + f.item + "  " + f.label + "  " + f.description;
    };
    r.quantityNotNumeric = [](const Fields& f) {
        return "NON-NUMERIC QUANTITY: " + f.quantity + "  " + f.label + "  " + f.description;
    };
    r.dateInvalid = [](const Fields& f) {
        return "INVALID DATE: " + f.date + "  " + f.label + "  " + f.description + "  " + f.quantity;
    };
    return checked("sales.csv", std::move(l), std::move(r));
}

SalesSource halvernSource()
{
    SalesLayout l;
    l.item = F::columns(1, 10);
    l.description = F::columns(22, 30);
    l.customer = F::columns(53, 6);
    l.quantity = F::columns(65, 11);
    l.date = F::columns(76, 8);
    l.label = F::columns(87, 30);
    l.trimFields = true;
    LineRules r;
    r.customerKey = LineRules::CustomerKey::Terms;
    // Both aliases map to customer "100" before the terms lookup.
    r.customerAliases = {{"#0001", "100"}, {"#0002", "100"}};
    r.itemKey = LineRules::ItemKey::Upc;
    // An unknown customer or bad date is an error rather than a warning.
    r.customerBlocks = r.dateBlocks = true;
    r.describedErrors = true;
    r.customerNotFound = [](const Fields& f) {
        return "ERROR: Customer " + f.customer + " - " + f.label + " not found";
    };
    r.itemNotFound = [](const Fields& f) { return "Warning: UPC Number " + f.item + " not found - " + f.description; };
    r.itemNotNumeric = [](const Fields& f) {
        return "Warning: Non-numeric UPC Number: " + f.item + "  " + f.description;
    };
    // The line is left out, and the warning says so.
    r.quantityNotNumeric = [](const Fields& f) {
        return "Warning: Non-numeric qty, line will not be posted  Item: " + f.description + "  Qty: " + f.quantity;
    };
    r.dateInvalid = [](const Fields& f) {
        return "Warning: Invalid Date  Item: " + f.item + "  Qty: " + f.quantity + " Date: " + f.date;
    };
    SalesSource s = checked("qvxfer.txt", std::move(l), std::move(r));
    // Besides the line checks, the staged lines must not already be posted.
    s.checks = {StagedCheck::NotAlreadyPosted};
    return s;
}

SalesSource ostrandSalesSource(bool clientVariant)
{
    SalesLayout l;
    // Each record spans two lines; the date is not read from the file but is the week date.
    l.framing.twoLineRecords = true;
    l.customer = F::columns(1, 8);
    l.item = F::columns(9, 5);
    l.quantity = F::columns(21, 9);
    l.date = F::weekDate();
    l.trimFields = true;
    LineRules r;
    // Any non-numeric customer is looked up as "9999".
    r.nonNumericCustomer = "9999";
    // The client variant reads items by the LastThree rule and leaves prices at 0 instead of
    // taking them from the item.
    r.itemRule = clientVariant ? ItemCodeRule::LastThree : ItemCodeRule::OstrandPrefix;
    r.priceFromItem = !clientVariant;
    r.customerBlocks = r.dateBlocks = true;
    r.dateUnderQuestion = true;
    r.describedErrors = true;
    r.customerNotFound = [](const Fields& f) { return "ERROR: Customer " + f.customer + " not found"; };
    r.itemNotFound = [](const Fields& f) { return "Warning: Item Number " + f.item + " not found "; };
    r.itemNotNumeric = [](const Fields& f) { return "Warning: Non-numeric Item Number: " + f.item; };
    r.quantityNotNumeric = [](const Fields& f) {
        return "Warning: Non-numeric qty, line will not be posted  Item: " + f.item + "  Qty: " + f.quantity;
    };
    r.dateInvalid = [](const Fields& f) { return "Warning: Invalid Date: " + f.date; };
    // Once the user said Yes, each line left out is told again in a box.
    r.postingBox = [rule = r.itemRule](LineRules::Check check, const Fields& f) -> std::optional<Problems::Box> {
        switch (check) {
        case LineRules::Check::Item:
            if (parseItemCode(f.item, rule).value)
                return Problems::Box{"Warning: Item Number " + f.item + " not found ", "ITEM NOT FOUND"};
            return Problems::Box{"Warning: Non-numeric Item Number: " + f.item, "NON-NUMERIC ITEM"};
        case LineRules::Check::Quantity:
            return Problems::Box{"Warning: Non-numeric qty, line will not be posted  Item: " + f.item + "  Qty: " +
                                     f.quantity,
                                 "INVALID QUANTITY"};
        default:
            return std::nullopt;  // customers and dates refuse the file
        }
    };
    SalesSource s = checked("orders", std::move(l), std::move(r));
    s.checks = {StagedCheck::NotAlreadyPosted};
    return s;
}

SalesSource vantrySource()
{
    LineRules r;
    r.itemKey = LineRules::ItemKey::Upc;
    // Lines whose UPC has no numeric value are passed over before itemNotNumeric could be reached,
    // so it returns an empty text.
    r.passOverNonNumericItem = true;
    r.customerBlocks = r.dateBlocks = true;
    r.checkedWarningsFile = "warnings.txt";
    r.emptySheetStops = true;
    r.describedErrors = true;
    r.completion = LineRules::Completion::TotalQty;
    r.customerNotFound = [](const Fields& f) { return "FATAL ERROR: Customer " + f.customer + " not found"; };
    r.itemNotFound = [](const Fields& f) { return "Warning: UPC Number " + f.item + " not found - " + f.description; };
    r.itemNotNumeric = [](const Fields&) { return std::string(); };  // passed over before
    r.quantityNotNumeric = [](const Fields& f) {
        return "Warning: Non-numeric qty, line will not be posted  Item: " + f.item + "  Qty: " + f.quantity;
    };
    r.dateInvalid = [](const Fields& f) {
        return "Warning: Invalid Date  Item: " + f.item + "  Qty: " + f.quantity + " Date: " + f.date;
    };
    SalesSource s = checked("qvxfer.xls", SalesLayout{}, std::move(r));
    SheetSpec sheet;
    sheet.workbook = "qvxfer.xls";
    sheet.sheet = "qvxfer";
    // Fields come from these sheet columns rather than a text layout, which is left empty.
    sheet.customer = 17;
    sheet.item = 1;
    sheet.quantity = 9;
    sheet.date = 3;
    sheet.description = 6;
    s.sheet = sheet;
    s.checks = {StagedCheck::NotAlreadyPosted};
    // The workbook is kept after the run.
    s.keepFile = true;
    return s;
}

SalesSource tessupSalesSource(const std::string& sheet)
{
    LineRules r;
    r.customerKey = LineRules::CustomerKey::PhoneAsIs;
    r.itemKey = LineRules::ItemKey::Upc;
    // A bad quantity keeps the line and warns that it becomes zero; customers come from customer
    // rows, looked up by phone as written.
    r.badQuantityIsZero = true;
    r.dateBlocks = true;
    r.customerRows = true;
    r.completion = LineRules::Completion::SalesProcessing;
    // An unknown customer is counted once, on its own row, and asked about;
    // each of its lines is named where the log says what was left out.
    // Lines above the first customer row have no customer: left out the
    // same way, never posted to customer 0.
    r.customerNotFound = [](const Fields& f) {
        return f.customerRow ? "FATAL: Customer With Phone Number: " + f.customer + " was not found."
                             : "FATAL: Item Number " + f.item + " has no customer row above it.";
    };
    r.leftOut = [](const Fields& f) {
        return "Not posted: Item Number " + f.item + "  Qty: " + f.quantity + " (Customer With Phone Number: " +
               f.customer + " was not found)";
    };
    r.statusText = [](const Fields&) { return std::string("Validating data ... please wait"); };
    r.postingStatus = "Processing sales data ... please wait";
    r.checkedWarningsFile = "warnings.txt";
    r.viewCheckedWarnings = false;
    r.itemNotFound = [](const Fields& f) { return "Warning: Item Number With UPC: " + f.item + " was not found."; };
    // A non-numeric UPC gets the same text as one not found.
    r.itemNotNumeric = r.itemNotFound;
    r.quantityNotNumeric = [](const Fields& f) {
        return "Warning: Item Number: " + f.item + " has an invalid QTY: " + f.quantity + " QTY will be set to zero";
    };
    r.dateInvalid = [](const Fields& f) { return "FATAL: Invalid week-ending date: " + f.date; };
    r.ask = [](ImportPort& port, const Problems& p) {
        // The counts are shown only when there is at least one warning or fatal warning.
        const std::string text =
            p.warnings != 0 || p.fatalWarnings != 0
                ? "Validation Phase Complete. Warnings: " + std::to_string(p.warnings) +
                      "  FATAL WARNINGS: " + std::to_string(p.fatalWarnings) + " OK to process sales ?"
                : "Validation Phase Complete. OK to process sales ?";
        if (port.question(text, "Sales Import"))
            return true;
        // Declining shows a cancel message and stops the run.
        port.message("Import was cancelled.", "Cancel Data Import");
        return false;
    };
    SalesSource s = checked("qvsales.xls", SalesLayout{}, std::move(r));
    SheetSpec sheetSpec;
    sheetSpec.workbook = "qvsales.xls";
    sheetSpec.sheet = sheet;
    // Columns are found by these headings instead of fixed indexes.
    sheetSpec.customerHeading = "CustNum";
    sheetSpec.itemHeading = "Item Number";
    sheetSpec.quantityHeading = "Sum Of Sum Of Sum Of Quantity";
    s.sheet = sheetSpec;
    // Set after checked, which was given an empty layout, so every line takes the week date.
    s.layout.date = F::weekDate();
    s.checks = {StagedCheck::NotAlreadyPosted};
    s.keepFile = true;
    return s;
}

}  // namespace importengine
