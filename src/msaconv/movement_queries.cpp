#include "msaconv/movement_queries.h"

#include "msaconv/multicat_reading.h"
#include "platform/error.h"

#include <cstdio>

namespace msaconv {

namespace {

bool isAll(const std::string& text)
{
    if (text.size() != 3)
        return false;
    std::string up = text;
    for (char& c : up)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return up == "ALL";
}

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

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string formulaDate(platform::Date d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d,%02u,%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return text;
}

platform::Date requiredDate(const std::string& text, const char* which)
{
    const auto d = parseEntryDate(text);
    if (!d)
        throw platform::Error(platform::err::TypeMismatch, std::string("Invalid ") + which + " Date");
    return *d;
}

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

std::string queryA(bool components)
{
    std::string sql = std::string("SELECT ") + kQueryAColumns;
    if (components)
        sql += ", Inventory_Components.Item_Number AS Component_Item_Number, Inventory_Components.Quantity";
    sql += " FROM Item_Tracking"
           " LEFT JOIN Inventory_OpenPromo ON Item_Tracking.Promo_Number = Inventory_OpenPromo.Item_Number"
           " LEFT JOIN Inventory ON Item_Tracking.Item_Number = Inventory.Item_Number";
    if (components)
        sql += " LEFT JOIN Inventory_Components ON Inventory.Item_Number = Inventory_Components.Item_Number";
    sql += " LEFT JOIN Inventory_Promotion ON Inventory.Item_Number = Inventory_Promotion.Item_Number"
           " LEFT JOIN Customer ON Item_Tracking.C_Number = Customer.C_Number"
           " LEFT JOIN Vendor ON Inventory.Primary_Vendor = Vendor.Primary_Vendor";
    return sql;
}
const char* const kQueryAOrder = " ORDER BY Item_Tracking.C_Number, Inventory.Sequence, Item_Tracking.Item_Number, "
                                 "Item_Tracking.Promo_Number, Item_Tracking.Invoice_Number";

const char* const kQueryB =
    "SELECT Item_Tracking.Item_Number, Item_Tracking.C_Number, Item_Tracking.Invoice_Number, "
    "Item_Tracking.Promo_Number, Item_Tracking.Invoice_Date, Item_Tracking.Price, Item_Tracking.Delivery_Code, "
    "Item_Tracking.Quantity_Shipped, Inventory.Description, Inventory.Cig_Promo_Code, Inventory.Sequence, "
    "Inventory.Sales_Category, Inventory.Price_Class, Customer.C_Name, Customer.C_Salesman, "
    "Customer.C_SalesTaxCode, Inventory_OpenPromo.OpenPromotion, Inventory_Promotion.Promotion"
    " FROM Item_Tracking"
    " LEFT JOIN Inventory ON Item_Tracking.Item_Number = Inventory.Item_Number"
    " LEFT JOIN Customer ON Item_Tracking.C_Number = Customer.C_Number"
    " LEFT JOIN Inventory_Promotion ON Inventory.Item_Number = Inventory_Promotion.Item_Number"
    " LEFT JOIN Inventory_OpenPromo ON Item_Tracking.Promo_Number = Inventory_OpenPromo.Item_Number";
const char* const kQueryBOrder = " ORDER BY Inventory.Sequence, Item_Tracking.Item_Number, Customer.C_Name, "
                                 "Item_Tracking.C_Number, Item_Tracking.Invoice_Number";

std::string n(std::int64_t v) { return std::to_string(v); }

void andThen(std::string& formula, const std::string& condition)
{
    if (!formula.empty())
        formula += " And ";
    formula += condition;
}

std::string dateClause(const MovementSelection& s)
{
    return " And {Item_Tracking.Invoice_Date}>= Date(" + formulaDate(s.start) +
           ") And {Item_Tracking.Invoice_Date}<= Date(" + formulaDate(s.end) + ")";
}

std::string sortRange(const MovementSelection& s)
{
    return "{Inventory.Sequence}>=" + n(s.from) + " And {Inventory.Sequence}<=" + n(s.to);
}

// Customer, or else state (Customer and Vendor Summary versions).
std::string customerOrState(const MovementSelection& s)
{
    if (s.customer)
        return "{Item_Tracking.C_Number}=" + n(*s.customer);
    if (s.state)
        return "{Customer.C_State}='" + apostrophesDoubled(*s.state) + "'";
    return {};
}

}  // namespace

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
    s.vendor = e.version == MovementVersion::VendorSummary ? std::nullopt : numberOrAll(e.vendor);
    s.from = wholeNumber(e.from).value_or(0);
    s.to = wholeNumber(e.to).value_or(999999);
    s.start = requiredDate(e.start, "Starting");
    s.end = requiredDate(e.end, "Ending");
    if (!isAll(e.state))
        s.state = e.version == MovementVersion::Item ? trimmed(e.state) : e.state;
    run.reportName = movementReportName(e);

    switch (e.version) {
    case MovementVersion::Customer:
    case MovementVersion::VendorSummary: {
        const bool customer = e.version == MovementVersion::Customer;
        run.componentColumns = !customer || e.component;
        run.query = queryA(run.componentColumns) + kQueryAOrder;
        std::string f = customerOrState(s);
        if (customer && s.vendor)
            andThen(f, "{Inventory.Primary_Vendor}=" + n(*s.vendor));
        andThen(f, sortRange(s));
        run.recordSelect = f + dateClause(s);
        const std::string gap = customer ? "  " : "    ";
        run.selectionText = "selectionText='Sort Range: " + apostrophesDoubled(e.from) + " to " + apostrophesDoubled(e.to) + gap +
                            "Customer: " + apostrophesDoubled(e.customer) + gap + "Date Range: " + apostrophesDoubled(e.start) + " thru " +
                            apostrophesDoubled(e.end) + (customer ? "  Vendor: " + apostrophesDoubled(e.vendor) : std::string()) +
                            " State: " + apostrophesDoubled(e.state) + "'";
        s.state = s.customer ? std::nullopt : s.state;
        if (!customer)
            s.vendor.reset();
        break;
    }
    case MovementVersion::Item: {
        run.query = std::string(kQueryB) + kQueryBOrder;
        const auto item = wholeNumber(e.item);
        std::string f;
        if (item && *item != 0) {
            s.item = item;
            f = "{Item_Tracking.Item_Number}=" + n(*item);
        } else {
            f = sortRange(s);
        }
        if (s.customer)
            f += " And {Item_Tracking.C_Number}=" + n(*s.customer);
        if (s.state)
            f += " And {Customer.C_State}='" + apostrophesDoubled(*s.state) + "'";
        if (s.vendor)
            f += " And {Inventory.Primary_Vendor}=" + n(*s.vendor);
        run.recordSelect = f + dateClause(s);
        const std::string tail = "    Date Range: " + apostrophesDoubled(e.start) + " thru " + apostrophesDoubled(e.end) + " State: " +
                                 apostrophesDoubled(e.state) + "  Vendor: " + apostrophesDoubled(e.vendor) + "'";
        run.selectionText = s.item ? "selectionText='Item: " + apostrophesDoubled(e.item) + " Customer: " + apostrophesDoubled(e.customer) + tail
                                   : "selectionText='Sort Range: " + apostrophesDoubled(e.from) + " to " + apostrophesDoubled(e.to) +
                                         "    Customer: " + apostrophesDoubled(e.customer) + tail;
        break;
    }
    }
    return run;
}

SelectedRows selectedRows(const MovementRun& run)
{
    const MovementSelection& s = run.selection;
    SelectedRows rows;
    std::string where;
    auto add = [&](const std::string& condition, platform::Value value) {
        where += where.empty() ? " WHERE " : " AND ";
        where += condition;
        rows.params.push_back(std::move(value));
    };
    if (s.customer)
        add("Item_Tracking.C_Number = ?", platform::Value(*s.customer));
    if (s.state)
        add("Customer.C_State = ?", platform::Value(*s.state));
    if (s.vendor)
        add("Inventory.Primary_Vendor = ?", platform::Value(*s.vendor));
    if (s.item) {
        add("Item_Tracking.Item_Number = ?", platform::Value(*s.item));
    } else {
        add("Inventory.Sequence >= ?", platform::Value(s.from));
        add("Inventory.Sequence <= ?", platform::Value(s.to));
    }
    add("Item_Tracking.Invoice_Date >= ?", platform::Value(s.start));
    add("Item_Tracking.Invoice_Date <= ?", platform::Value(s.end));
    const auto order = run.query.find(" ORDER BY ");
    rows.sql = run.query.substr(0, order) + where + run.query.substr(order);
    return rows;
}

std::string checkNumberOrAll(const std::string& text)
{
    return isAll(text) || wholeNumber(text) ? text : "All";
}

std::string checkState(const std::string& text) { return text.empty() ? "All" : text; }

std::string checkNumber(const std::string& text, const std::string& fallback)
{
    return wholeNumber(text) ? text : fallback;
}

std::optional<platform::Date> parseEntryDate(const std::string& text) { return monthDayYear(text); }

std::string entryDateText(platform::Date d)
{
    return std::to_string(static_cast<unsigned>(d.month())) + "/" + std::to_string(static_cast<unsigned>(d.day())) +
           "/" + std::to_string(static_cast<int>(d.year()));
}

}  // namespace msaconv
