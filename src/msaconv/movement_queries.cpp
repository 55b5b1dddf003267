/*
 * Turns the movement screen's entries into a report run, and then into the request or SQL that
 * feeds it. movementRun parses the typed customer, vendor, state, sort range, item and dates into
 * a MovementSelection, picks the report file through movementReportName and chooses one of two
 * joined queries. It then writes the record-selection formula and the selectionText line.
 * movementRequest restates the selection as field conditions with bound values, and selectedRows
 * hands that request to platform::reportSql for the WHERE text and its parameters. Both dates must
 * read as m/d/yyyy, or movementRun throws before any text is built.
 */
#include "msaconv/movement_queries.h"

#include "msaconv/multicat_reading.h"
#include "platform/error.h"
#include "platform/text_compare.h"
#include "shell/trim.h"

#include <cstdio>

namespace msaconv {

namespace {

// The comparison ignores case, so "all", "ALL" and "All" each mean no filter.
bool isAll(const std::string& text) { return platform::sameNameIgnoringCase(text, "ALL"); }

// Doubles each apostrophe so typed text can sit between the single quotes of a formula string: St.
// Mary's becomes St. Mary''s.
std::string apostrophesDoubled(const std::string& text)
{
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out;
}

// Writes the three arguments of the formula's Date(): a four-digit year, then the month and day
// with two digits each, separated by commas.
std::string formulaDate(platform::Date d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d,%02u,%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return text;
}

// Throws TypeMismatch with "Invalid Starting Date" or "Invalid Ending Date" when the text is no
// m/d/yyyy date.
platform::Date requiredDate(const std::string& text, const char* which)
{
    const auto d = parseEntryDate(text);
    if (!d)
        throw platform::Error(platform::err::TypeMismatch, std::string("Invalid ") + which + " Date");
    return *d;
}

// All gives no value, which means no filter. Any other text gives wholeNumber's result, which is
// also empty when the text is not a number, so unreadable text acts as All.
std::optional<std::int64_t> numberOrAll(const std::string& text)
{
    if (isAll(text))
        return std::nullopt;
    return wholeNumber(text);
}

const char* const kQueryAColumns =
    "Item_Tracking.C_Number, Item_Tracking.Item_Number, Item_Tracking.Promo_Number, Item_Tracking.Invoice_Number, "
    "Customer.C_Name, Customer.C_Status, Inventory.Cig_PremDisc_Code, Inventory.Primary_Vendor, "
    "Vendor.V_Description, Inventory.Price_Class, Inventory.Sales_Category, Inventory.Project_Identifier, "
    "Inventory.Upc_Number, Inventory.Size, Inventory.Sequence, Item_Tracking.Quantity_Shipped, "
    "Item_Tracking.Invoice_Date, Item_Tracking.Price, Item_Tracking.Delivery_Code, Inventory.Description, "
    "Inventory_OpenPromo.OpenPromotion, Inventory_Promotion.Promotion";

// A sort list holding one key, on one table's field.
platform::ReportSort by(const char* table, const char* field) { return platform::ReportSort{{table, field}}; }

// The query of the customer and vendor versions: every sales line with its item, customer, vendor
// and promotions. Every join is a LEFT JOIN, so a sale whose item or customer row is missing still
// appears, with null columns.
platform::ReportQuery queryA(bool components)
{
    platform::ReportQuery q;
    q.select = kQueryAColumns;
    // A sale of an item with components comes once per component: the sales
    // line's row number (in both variants, for the files that serve both)
    // tells the report which rows are one line, and the order keeps them
    // together.
    if (components)
        q.select += ", Inventory_Components.Item_Number AS Component_Item_Number, Inventory_Components.Quantity, "
                    "Inventory_Components.Component_Number";
    // Every variant carries the sales row number as Tracking_Line, which the customer and vendor
    // report definitions use as their record key.
    q.select += ", Item_Tracking.rowid AS Tracking_Line";
    q.from = "Item_Tracking"
             " LEFT JOIN Inventory_OpenPromo ON Item_Tracking.Promo_Number = Inventory_OpenPromo.Item_Number"
             " LEFT JOIN Inventory ON Item_Tracking.Item_Number = Inventory.Item_Number";
    if (components)
        q.from += " LEFT JOIN Inventory_Components ON Inventory.Item_Number = Inventory_Components.Item_Number";
    q.from += " LEFT JOIN Inventory_Promotion ON Inventory.Item_Number = Inventory_Promotion.Item_Number"
              " LEFT JOIN Customer ON Item_Tracking.C_Number = Customer.C_Number"
              " LEFT JOIN Vendor ON Inventory.Primary_Vendor = Vendor.Primary_Vendor";
    // Sorted by customer first, as the customer grouping of these reports needs, then by sort
    // number, item, promotion and invoice.
    q.orderBy = {by("Item_Tracking", "C_Number"), by("Inventory", "Sequence"), by("Item_Tracking", "Item_Number"),
                 by("Item_Tracking", "Promo_Number"), by("Item_Tracking", "Invoice_Number")};
    // With components, the row number sorts last, so the component rows of one sales line stay
    // adjacent.
    if (components)
        q.orderBy.push_back(by("Item_Tracking", "rowid"));
    return q;
}

// The item version's query. Sorting by sort number and item first keeps each item's sales
// together, and within an item they sort by customer name.
platform::ReportQuery queryB()
{
    platform::ReportQuery q;
    q.select = "Item_Tracking.Item_Number, Item_Tracking.C_Number, Item_Tracking.Invoice_Number, "
               "Item_Tracking.Promo_Number, Item_Tracking.Invoice_Date, Item_Tracking.Price, "
               "Item_Tracking.Delivery_Code, Item_Tracking.Quantity_Shipped, Inventory.Description, "
               "Inventory.Cig_Promo_Code, Inventory.Sequence, Inventory.Sales_Category, Inventory.Price_Class, "
               "Customer.C_Name, Customer.C_Salesman, Customer.C_SalesTaxCode, Inventory_OpenPromo.OpenPromotion, "
               "Inventory_Promotion.Promotion";
    q.from = "Item_Tracking"
             " LEFT JOIN Inventory ON Item_Tracking.Item_Number = Inventory.Item_Number"
             " LEFT JOIN Customer ON Item_Tracking.C_Number = Customer.C_Number"
             " LEFT JOIN Inventory_Promotion ON Inventory.Item_Number = Inventory_Promotion.Item_Number"
             " LEFT JOIN Inventory_OpenPromo ON Item_Tracking.Promo_Number = Inventory_OpenPromo.Item_Number";
    q.orderBy = {by("Inventory", "Sequence"), by("Item_Tracking", "Item_Number"), by("Customer", "C_Name"),
                 by("Item_Tracking", "C_Number"), by("Item_Tracking", "Invoice_Number")};
    return q;
}

std::string n(std::int64_t v) { return std::to_string(v); }

// Joins conditions with " And ", with no leading And before the first one.
void andThen(std::string& formula, const std::string& condition)
{
    if (!formula.empty())
        formula += " And ";
    formula += condition;
}

// The clause starts with " And ", so it must follow at least one condition. Both versions always
// put the sort range or the item condition before it.
std::string dateClause(const MovementSelection& s)
{
    return " And {Item_Tracking.Invoice_Date}>= Date(" + formulaDate(s.start) +
           ") And {Item_Tracking.Invoice_Date}<= Date(" + formulaDate(s.end) + ")";
}

// Both bounds are inclusive: from 10 to 20 keeps sort numbers 10 through 20.
std::string sortRange(const MovementSelection& s)
{
    return "{Inventory.Sequence}>=" + n(s.from) + " And {Inventory.Sequence}<=" + n(s.to);
}

// Customer, or else state (Customer and Vendor Summary versions).
std::string customerOrState(const MovementSelection& s)
{
    // The customer wins: when both a customer and a state are given, only the customer is
    // filtered.
    if (s.customer)
        return "{Item_Tracking.C_Number}=" + n(*s.customer);
    if (s.state)
        return "{Customer.C_State}='" + apostrophesDoubled(*s.state) + "'";
    return {};
}

}  // namespace

// In the customer version, NYS wins over credit, and both win over level and component. For
// example, Detail with component ticked gives TracDetC1.rpt. The item version uses the component
// box only at the Totals level. The vendor summary has one file for Totals and one for any other
// level.
std::string movementReportName(const MovementEntries& e)
{
    using L = MovementLevel;
    switch (e.version) {
    case MovementVersion::Customer: {
        if (e.nys)
            return "TracSumC20.rpt";
        if (e.credit)
            return "TracDetC_CR.rpt";
        const char* base = e.level == L::Summary ? "TracSumC" : e.level == L::Detail ? "TracDetC" : "TracTotC";
        return std::string(base) + (e.component ? "1" : "") + ".rpt";
    }
    case MovementVersion::Item:
        if (e.level == L::Summary)
            return "TracSumI.rpt";
        if (e.level == L::Detail)
            return "TracDetI.rpt";
        return e.component ? "TracSumITot1.rpt" : "TracSumITot.rpt";
    case MovementVersion::VendorSummary:
        return e.level == L::Totals ? "TracSumV_PCT.rpt" : "TracDetV1.rpt";
    }
    return {};
}

MovementRun movementRun(const MovementEntries& e)
{
    MovementRun run;
    MovementSelection& s = run.selection;
    s.customer = numberOrAll(e.customer);
    // The vendor summary takes no vendor entry, whatever its box holds.
    s.vendor = e.version == MovementVersion::VendorSummary ? std::nullopt : numberOrAll(e.vendor);
    // Unreadable sort bounds fall back to the full range, 0 to 999999.
    s.from = wholeNumber(e.from).value_or(0);
    s.to = wholeNumber(e.to).value_or(999999);
    // The starting date is checked first, so when both dates are bad, the error names the starting
    // date.
    s.start = requiredDate(e.start, "Starting");
    s.end = requiredDate(e.end, "Ending");
    // Only the item version trims blanks from the state. The other versions use the state as
    // typed.
    if (!isAll(e.state))
        s.state = e.version == MovementVersion::Item ? std::string(shell::trimBlanks(e.state)) : e.state;
    run.reportName = movementReportName(e);

    switch (e.version) {
    case MovementVersion::Customer:
    case MovementVersion::VendorSummary: {
        const bool customer = e.version == MovementVersion::Customer;
        // The vendor summary always takes the component variant of the query. The customer version
        // takes it only when its component box is ticked.
        run.componentColumns = !customer || e.component;
        run.query = queryA(run.componentColumns);
        std::string f = customerOrState(s);
        if (customer && s.vendor)
            andThen(f, "{Inventory.Primary_Vendor}=" + n(*s.vendor));
        andThen(f, sortRange(s));
        // Example: customer 12, vendor 3 and range 0 to 999999 give {Item_Tracking.C_Number}=12
        // And {Inventory.Primary_Vendor}=3 And {Inventory.Sequence}>=0 And
        // {Inventory.Sequence}<=999999, followed by the two date bounds.
        run.recordSelect = f + dateClause(s);
        // The vendor version separates its selection line's parts with four blanks and the
        // customer version with two. Only the customer version names the vendor.
        const std::string gap = customer ? "  " : "    ";
        run.selectionText = "selectionText='Sort Range: " + apostrophesDoubled(e.from) + " to " + apostrophesDoubled(e.to) + gap +
                            "Customer: " + apostrophesDoubled(e.customer) + gap + "Date Range: " + apostrophesDoubled(e.start) + " thru " +
                            apostrophesDoubled(e.end) + (customer ? "  Vendor: " + apostrophesDoubled(e.vendor) : std::string()) +
                            " State: " + apostrophesDoubled(e.state) + "'";
        // After the formula is written, the selection is narrowed to what the formula actually
        // filtered. The state is dropped when a customer was given, as customerOrState did, so the
        // bound conditions built from the selection match the formula.
        s.state = s.customer ? std::nullopt : s.state;
        if (!customer)
            s.vendor.reset();
        break;
    }
    case MovementVersion::Item: {
        run.query = queryB();
        const auto item = wholeNumber(e.item);
        std::string f;
        // An item number of 0 or an unreadable one means no item, and the sort range is used
        // instead.
        if (item && *item != 0) {
            s.item = item;
            f = "{Item_Tracking.Item_Number}=" + n(*item);
        } else {
            f = sortRange(s);
        }
        // Unlike customerOrState, the item version filters by customer, state and vendor together,
        // each only when given.
        if (s.customer)
            f += " And {Item_Tracking.C_Number}=" + n(*s.customer);
        if (s.state)
            f += " And {Customer.C_State}='" + apostrophesDoubled(*s.state) + "'";
        if (s.vendor)
            f += " And {Inventory.Primary_Vendor}=" + n(*s.vendor);
        run.recordSelect = f + dateClause(s);
        const std::string tail = "    Date Range: " + apostrophesDoubled(e.start) + " thru " + apostrophesDoubled(e.end) + " State: " +
                                 apostrophesDoubled(e.state) + "  Vendor: " + apostrophesDoubled(e.vendor) + "'";
        // The selection line begins with the item when one was picked, and otherwise with the sort
        // range. Both end with the same dates, state and vendor.
        run.selectionText = s.item ? "selectionText='Item: " + apostrophesDoubled(e.item) + " Customer: " + apostrophesDoubled(e.customer) + tail
                                   : "selectionText='Sort Range: " + apostrophesDoubled(e.from) + " to " + apostrophesDoubled(e.to) +
                                         "    Customer: " + apostrophesDoubled(e.customer) + tail;
        break;
    }
    }
    return run;
}

namespace {

// The selection as conditions on fields, in the formula's order.
std::vector<platform::ReportCondition> conditions(const MovementSelection& s)
{
    using platform::CompareOp;
    using platform::ReportCondition;
    using platform::Value;
    std::vector<ReportCondition> out;
    if (s.customer)
        out.push_back({{"Item_Tracking", "C_Number"}, CompareOp::Eq, Value(*s.customer)});
    if (s.state)
        out.push_back({{"Customer", "C_State"}, CompareOp::Eq, Value(*s.state)});
    if (s.vendor)
        out.push_back({{"Inventory", "Primary_Vendor"}, CompareOp::Eq, Value(*s.vendor)});
    // An item replaces the sort range, as it does in the item version's formula.
    if (s.item) {
        out.push_back({{"Item_Tracking", "Item_Number"}, CompareOp::Eq, Value(*s.item)});
    } else {
        out.push_back({{"Inventory", "Sequence"}, CompareOp::Ge, Value(s.from)});
        out.push_back({{"Inventory", "Sequence"}, CompareOp::Le, Value(s.to)});
    }
    // Both date bounds are inclusive, as in dateClause.
    out.push_back({{"Item_Tracking", "Invoice_Date"}, CompareOp::Ge, Value(s.start)});
    out.push_back({{"Item_Tracking", "Invoice_Date"}, CompareOp::Le, Value(s.end)});
    return out;
}

}  // namespace

platform::ReportRequest movementRequest(const MovementRun& run)
{
    platform::ReportRequest request;
    request.reportFile = run.reportName;
    request.selection = conditions(run.selection);
    // Formula selectionText carries the selection line that the report definitions use as their
    // subtitle.
    request.setFormula(run.selectionText);
    request.query = run.query;
    return request;
}

SelectedRows selectedRows(const MovementRun& run)
{
    // A definition holding only the file and the query is enough for reportSql. The request
    // supplies the conditions, whose values come back as parameters.
    platform::ReportDefinition bare;
    bare.file = run.reportName;
    bare.query = run.query;
    const auto sql = platform::reportSql(bare, movementRequest(run));
    return {sql.text, sql.params};
}

// Keeps All in any case, or any text that reads as a number. Anything else becomes All.
std::string checkNumberOrAll(const std::string& text)
{
    return isAll(text) || wholeNumber(text) ? text : "All";
}

// An emptied state box reverts to All.
std::string checkState(const std::string& text) { return text.empty() ? "All" : text; }

// Text that is not a number gives way to the caller's fallback, such as the box's previous value.
std::string checkNumber(const std::string& text, const std::string& fallback)
{
    return wholeNumber(text) ? text : fallback;
}

std::optional<platform::Date> parseEntryDate(const std::string& text) { return monthDayYear(text); }

// Month and day carry no leading zeros, so the text reads back through parseEntryDate.
std::string entryDateText(platform::Date d)
{
    return std::to_string(static_cast<unsigned>(d.month())) + "/" + std::to_string(static_cast<unsigned>(d.day())) +
           "/" + std::to_string(static_cast<int>(d.year()));
}

}  // namespace msaconv
