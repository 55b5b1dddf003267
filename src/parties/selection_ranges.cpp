/*
 * Holds the fixed table of the seven range specs, plus the helpers a report's range form uses.
 * Those helpers give today's date as the To default, filter keys in the number boxes, check a date
 * box on leaving, and fill a full set of default values. rangeSpec indexes the table by the
 * enumerator's integer value. The array's entries must therefore stay in the enum's order.
 * defaultRanges walks kSelectionRanges and reads each range's spec to fill its From and To.
 */
#include "parties/selection_ranges.h"

#include "platform/clock.h"
#include "shell/format_routines.h"
#include "platform/value.h"

#include <stdexcept>

namespace parties {

namespace {

// Function-local static, built once on first use. Entry n must describe the enumerator whose value
// is n, or rangeSpec returns the wrong row.
const std::array<RangeSpec, 7>& specs()
{
    static const std::array<RangeSpec, 7> all{{
        {SelectionRange::Date, "From Date", "txtFromDate", "txtToDate", 0, 0, kDefaultFromDate, "", "", "", {}},
        {SelectionRange::Vendor, "From Vendor", "txtFromVend", "txtToVend", 6, 6, "1", "999999", "cmdVend",
         "Lookup Vendor",
         RangePicker{"VendSel", "Vendor Selection", "SELECT * FROM Vendor ORDER BY V_Description", "V_Description",
                     "Primary_Vendor"}},
        {SelectionRange::Sequence, "From Sequence", "txtFromSeq", "txtToSeq", 6, 6, "1", "999999", "cmdSeq",
         "Lookup Sequence",
         RangePicker{"SeqSel", "Sequence Selection", "SELECT Sequence, Description FROM Inventory ORDER BY Description",
                     "Description", "Sequence"}},
        {SelectionRange::Customer, "From Customer", "txtFromCust", "txtToCust", 7, 6, "1", "999999", "cmdCust",
         "Lookup Customer",
         RangePicker{"CustSel", "Customer Selection", "SELECT C_Number, C_Name FROM Customer ORDER BY C_Name", "C_Name",
                     "C_Number"}},
        {SelectionRange::Salesperson, "From Salesman", "txtFromSales", "txtToSales", 2, 2, "1", "30", "cmdSales",
         "Lookup Salesperson",
         RangePicker{"SalesSel", "Salesperson Selection", "SELECT * FROM Salesman ORDER BY S_Number", "S_Desc",
                     "S_Number"}},
        {SelectionRange::Category, "From Category", "txtFromCat", "txtToCat", 2, 2, "1", "12", "cmdCat",
         "Lookup Category",
         RangePicker{"CatSel", "Category Selection",
                     "SELECT Sales_Category, Category_Desc FROM Sales_Categories ORDER BY Category_Desc",
                     "Category_Desc", "Sales_Category"}},
        {SelectionRange::Class, "From Class", "txtFromClass", "txtToClass", 2, 2, "1", "99", "cmdClass",
         "Lookup Class",
         RangePicker{"ClassSel", "Class Selection", "SELECT * FROM Price_Classes ORDER BY Class_Desc", "Class_Desc",
                     "Price_Class"}},
    }};
    return all;
}

// ASCII code of Backspace, passed through so a digit can still be erased.
constexpr int kBackspace = 8;

}  // namespace

const RangeSpec& rangeSpec(SelectionRange range)
{
    // at() throws std::out_of_range for a value outside the seven enumerators instead of reading
    // past the array.
    return specs().at(static_cast<std::size_t>(range));
}

std::string defaultToDate()
{
    return platform::dates::toText(platform::DateTime(platform::today()));
}

int filterRangeKey(int key)
{
    // For example, '7' comes back as '7' and Backspace as 8. A '.' or a letter beeps and comes
    // back as 0.
    if ((key >= '0' && key <= '9') || key == kBackspace)
        return key;
    shell::Beep();
    return 0;
}

DateBoxCheck checkDateBox(std::string_view text, bool fromBox)
{
    DateBoxCheck out;
    // A parsed date is written back in the workstation's form, so the box shows one normal
    // spelling; refusal stays empty.
    if (const auto date = platform::dates::parse(text)) {
        out.text = platform::dates::toText(*date);
        return out;
    }
    // An unparsable text, an empty one included, is kept as typed. The message names the starting
    // or ending box.
    out.text = std::string(text);
    out.refusal = platform::MessageRequest{
        fromBox ? "Starting date entered is not a valid date! Please re-enter"
                : "Ending date entered is not a valid date! Please re-enter",
        "Invalid Date Entered", platform::Buttons::OK};
    return out;
}

RangeValues defaultRanges()
{
    RangeValues values;
    for (SelectionRange r : kSelectionRanges) {
        const RangeSpec& spec = rangeSpec(r);
        values.from[static_cast<std::size_t>(r)] = spec.defaultFrom;
        // Date is the only range whose To is computed, so it follows today's date. The Vendor
        // range, for instance, gets "1" to "999999".
        values.to[static_cast<std::size_t>(r)] = r == SelectionRange::Date ? defaultToDate() : spec.defaultTo;
    }
    return values;
}

}  // namespace parties
