/*
 * Composes the Frito Lay customer and sales files from the filled FLItemTracking table, entirely
 * in memory. composeFL names both files, then builds the customer file (a CD record per customer
 * with sales, then the CT count) and the sales file (an SD record per line, then the ST totals). A
 * RowProblems collects every row that a record cannot hold, and only after both files are built
 * does throwIfAny report them together. reportedLine turns a line's quantity and price into exact
 * thousandths of a case and cents, and FLTotals carries the counts and the cent sum from the
 * records into the trailers and the summary.
 */
#include "mfrfiles/fl_file.h"
#include "mfrfiles/trim.h"

#include "mfrfiles/row_errors.h"
#include "platform/codec.h"
#include "platform/files.h"
#include "shell/format_routines.h"


namespace mfrfiles {

using platform::Row;
using platform::Value;
using F = FieldFormat;

namespace {

// Error number thrown for a zero divisor, both by halfUpRatio and by a unit line whose pack is 0.
constexpr int kDivisionByZero = 11;

// Source of every blank filler; 127 is the widest filler, CT's Filler1.
const std::string kBlanks(127, ' ');

std::string_view blanks(std::size_t n)
{
    // A view into kBlanks, so any n up to 127 gives n spaces and a larger n is cut to 127.
    return std::string_view(kBlanks).substr(0, n);
}

const RecordLayout& cdLayout()
{
    // Columns are 1-based and each field begins right after the one before, so the widths add up
    // to the record length of 170 (10+10+30+30+30+25+2+5+4+10+12+2). A changed width moves the
    // start of every field after it, and the same holds in all four layouts.
    static const RecordLayout layout{"CD", 170, {
        {"SupplierID", 1, 10, F::Code},
        {"C_Number", 11, 10, F::Number},
        {"C_Name", 21, 30, F::Text},
        {"C_Address", 51, 30, F::Text},
        {"C_CoName", 81, 30, F::Text},
        {"C_City", 111, 25, F::Text},
        {"C_State", 136, 2, F::Text},
        {"C_Zip", 138, 5, F::Text},
        {"ZipFill", 143, 4, F::Fixed, "0000"},
        {"C_Phone", 147, 10, F::Number},
        {"Filler", 157, 12, F::Fixed, blanks(12)},
        {"Type", 169, 2, F::Fixed, "CD"},
    }};
    return layout;
}

const RecordLayout& ctLayout()
{
    static const RecordLayout layout{"CT", 170, {
        {"SupplierID", 1, 10, F::Code},
        {"Filler1", 11, 127, F::Fixed, blanks(127)},
        {"Customers", 138, 9, F::Number},
        {"Filler2", 147, 22, F::Fixed, blanks(22)},
        {"Type", 169, 2, F::Fixed, "CT"},
    }};
    return layout;
}

const RecordLayout& sdLayout()
{
    static const RecordLayout layout{"SD", 170, {
        {"SupplierID", 1, 10, F::Code},
        {"Fixed20", 11, 10, F::Fixed, "0000000020"},
        {"Vendor_ItemNumber", 21, 8, F::Number},
        {"C_Number", 29, 10, F::Number},
        {"Reference", 39, 10, F::Number},
        {"Invoice_Date", 49, 8, F::DateYmd8},
        {"Invoice_Date2", 57, 8, F::DateYmd8},
        {"Quantity", 65, 9, F::Number},
        {"Amount", 74, 9, F::Number},
        {"Filler", 83, 86, F::Fixed, blanks(86)},
        {"Type", 169, 2, F::Fixed, "SD"},
    }};
    return layout;
}

const RecordLayout& stLayout()
{
    static const RecordLayout layout{"ST", 170, {
        {"SupplierID", 1, 10, F::Code},
        {"Filler1", 11, 28, F::Fixed, blanks(28)},
        {"StartDate", 39, 8, F::DateYmd8},
        {"EndDate", 47, 8, F::DateYmd8},
        {"CreationDate", 55, 6, F::DateYmd6},
        {"Records", 61, 9, F::Number},
        {"Dollars", 70, 11, F::Number},
        {"Filler2", 81, 88, F::Fixed, blanks(88)},
        {"Type", 169, 2, F::Fixed, "ST"},
    }};
    return layout;
}

// The whole number nearest to numerator / denominator, halves upward
// (toward positive), in exact integer arithmetic.
std::int64_t halfUpRatio(std::int64_t numerator, std::int64_t denominator)
{
    // A zero divisor is an error, not a result.
    if (denominator == 0)
        throw platform::Error(kDivisionByZero);
    // Moving the sign onto the numerator lets the rounding below assume a positive denominator.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
    // C++ truncates toward zero: -7 / 2 gives -3 remainder -1, which becomes -4 remainder 1 here.
    if (remainder < 0) {  // floor division
        --quotient;
        remainder += denominator;
    }
    // Rounds up when the remainder is at least half the denominator. 7/2 is 3 remainder 1, and 1
    // >= 1 gives 4; -7/2 is -4 remainder 1, giving -3, so halves go toward positive.
    return remainder >= denominator - remainder ? quotient + 1 : quotient;
}

// The supplier ID zero-filled to its ten columns; an ID with letters or
// longer than ten digits cannot be written.
std::string supplierZeroFilled(const Value& idNumber)
{
    static const FieldSpec idField{"ID_Number", 1, 10, F::Number};
    // requireWholeNumber rejects an ID that is not a whole number fitting 10 digits, naming
    // Diskette_Programs.ID_Number, before the Number field writes it into its ten columns.
    return formatField(idField, requireWholeNumber(idNumber, "Diskette_Programs", "ID_Number", 10), "Diskette_Programs");
}

PendingFile customerFile(const FlComposeInput& in, const std::filesystem::path& target, FLTotals& totals,
                         RowProblems& problems)
{
    PendingFile file{target, {}};
    // One set of values serves every CD record: each row sets every field that varies, so nothing
    // carries over from the customer before.
    RecordValues cd;
    cd.set("SupplierID", Value(in.supplierId));
    // Only customers with a line in the work table get a record, in customer-number order.
    platform::Cursor customers(in.db,
                               "SELECT C_Number, C_Name, C_Address, C_CoName, C_City, C_State, C_Zip, C_Phone "
                               "FROM Customer WHERE C_Number IN (SELECT C_Number FROM FLItemTracking) "
                               "ORDER BY C_Number");
    while (customers.next()) {
        const Row& r = customers.row();
        for (const char* f : {"C_Number", "C_Name", "C_Address", "C_CoName", "C_State"})
            cd.set(f, r[f]);
        // The city is cut to its 25 columns. The zip loses its first dash before its first five
        // characters are kept, so 12345-6789 gives 12345.
        cd.set("C_City", firstChars(r["C_City"], 25));
        cd.set("C_Zip", firstChars(shell::RemoveFirstDash(r["C_Zip"]), 5));
        // The first two dashes out: 555-123-4567 is 5551234567.
        const Value phone = shell::RemoveFirstDash(shell::RemoveFirstDash(r["C_Phone"]));
        // A phone that is not a whole number of up to 10 digits is filed under this customer and
        // adds no CD line; the loop goes on, so every bad row is named.
        problems.check(customerSubject(r["C_Number"]), [&] {
            cd.set("C_Phone", requireWholeNumber(phone, "CD", "C_Phone", 10));
            file.lines.push_back(formatRecord(cdLayout(), cd));
        });
    }
    // Counts the CD lines actually formed, taken before the CT line is added.
    totals.customers = static_cast<std::int64_t>(file.lines.size());

    RecordValues ct;
    ct.set("SupplierID", Value(in.supplierId)).set("Customers", Value(totals.customers));
    problems.check("Customer totals", [&] { file.lines.push_back(formatRecord(ctLayout(), ct)); });
    return file;
}

// The line's quantity and amount as the SD record reports them; a value
// that cannot be reckoned (a price of letters, a product beyond the range
// of an amount) is the row's problem.
ReportedLine lineOf(const Row& r, bool unitLine)
{
    try {
        return reportedLine(r["Quantity_Shipped"].toDoubleOr0(), unitLine, r["Pack"].toDoubleOr0(), r["Price"].toDoubleOr0());
    } catch (const RowError&) {
        throw;
    } catch (const platform::Error& e) {
        throw RowError(e.number(), "the quantity " + r["Quantity_Shipped"].textOr("") + " at the price " +
                                       r["Price"].textOr("") + " cannot be reported (" + e.description() + ").");
    }
}

PendingFile salesFile(const FlComposeInput& in, const std::filesystem::path& target, FLTotals& totals,
                      RowProblems& problems)
{
    PendingFile file{target, {}};
    RecordValues sd;
    sd.set("SupplierID", Value(in.supplierId));
    // The LEFT JOIN keeps a line whose item is gone from Inventory, with a null Pack; the order is
    // the fill's order.
    platform::Cursor lines(in.db,
                           "SELECT f.Item_Number, f.C_Number, f.Invoice_Date, f.Quantity_Shipped, f.Delivery_Code, "
                           "f.Vendor_ItemNumber, f.Reference, f.Price, i.Pack "
                           "FROM FLItemTracking f LEFT JOIN Inventory i ON i.Item_Number = f.Item_Number "
                           "ORDER BY f.C_Number, f.Invoice_Date, f.Reference, f.Item_Number");
    while (lines.next()) {
        const Row& r = lines.row();
        const std::string subject = itemSubject(r["Item_Number"]) + " sold to " + customerSubject(r["C_Number"]);
        // "U" exactly: a line counted in units, reported in cases of the
        // item's pack.
        const bool unitLine = r["Delivery_Code"].textOr("") == "U";
        const Value& pack = r["Pack"];
        problems.check(subject, [&] {
            // This is checked before lineOf, so a unit line with a zero or null pack gets a
            // message naming the pack instead of halfUpRatio's bare division error. A line not
            // counted in units needs no pack.
            if (unitLine && pack.toDoubleOr0() == 0)
                throw RowError(kDivisionByZero,
                               "the line is counted in units, but the item has " +
                                   (pack.isNull() ? std::string("no pack") : "a pack of " + pack.toText()) +
                                   ", so its quantity in cases cannot be reported.");
            const ReportedLine reported = lineOf(r, unitLine);
            // sd is reused across lines, and every varying field is set before each record; the
            // invoice date fills both date columns.
            sd.set("Vendor_ItemNumber", requireWholeNumber(r["Vendor_ItemNumber"], "SD", "Vendor_ItemNumber", 8))
                .set("C_Number", r["C_Number"])
                .set("Reference", requireWholeNumber(r["Reference"], "SD", "Reference", 10))
                .set("Invoice_Date", r["Invoice_Date"])
                .set("Invoice_Date2", r["Invoice_Date"])
                .set("Quantity", Value(reported.thousandths))
                .set("Amount", Value(reported.cents));
            file.lines.push_back(formatRecord(sdLayout(), sd));
            // Only lines whose record was formed add to the cent total, so the ST dollars equal
            // the sum of the written SD amounts.
            totals.cents += reported.cents;
        });
    }
    totals.records = static_cast<std::int64_t>(file.lines.size());

    RecordValues st;
    // Dollars is the cent total itself, not divided by 100, and Records is the count of SD lines.
    st.set("SupplierID", Value(in.supplierId))
        .set("StartDate", Value(in.run.startDate))
        .set("EndDate", Value(in.run.endDate))
        .set("CreationDate", Value(in.run.creationDate))
        .set("Records", Value(totals.records))
        .set("Dollars", Value(totals.cents));
    problems.check("Sales totals", [&] { file.lines.push_back(formatRecord(stLayout(), st)); });
    return file;
}

FlOutput composeFL(const FlComposeInput& in)
{
    ProgrammeRun& run = in.run;
    // The name is the end date as yyyymmdd, a dot and the code. The files add C and S, so code FL
    // gives yyyymmdd.FLC and yyyymmdd.FLS in the data folder.
    run.strShortFileName = platform::dates::yyyymmdd(run.endDate) + "." + std::string(in.code);
    run.strFileName = in.folder / platform::pathFromUtf8(run.strShortFileName + "C");
    run.strFileName2 = in.folder / platform::pathFromUtf8(run.strShortFileName + "S");

    FLTotals totals;
    FlOutput out;
    RowProblems problems;
    // Both files are built before throwIfAny, so problems of customers and of sales lines come in
    // one report, and nothing has been written to disk yet.
    out.files.push_back(customerFile(in, run.strFileName, totals, problems));
    out.files.push_back(salesFile(in, run.strFileName2, totals, problems));
    problems.throwIfAny();
    out.summary = flSummary(run.strProgram, run.startDate, run.endDate, totals);
    return out;
}

}  // namespace

ReportedLine reportedLine(double quantity, bool unitLine, double pack, double price)
{
    // In exact decimals (Currency, four places): 38.0003 x 3.333 is
    // 126.6549999, a cent less than the double nearest to it rounds to.
    using platform::Currency;
    constexpr std::int64_t kTicks = 10000;  // ticks of a Currency unit
    const Currency q = Currency::fromDouble(quantity);
    ReportedLine r;
    // A unit line divides by the pack, both in ticks: 6 units of a pack of 12 is 60000000 / 120000
    // = 500 thousandths. Otherwise a thousandth is 10 ticks, so 2.5 cases is 25000 ticks, or 2500
    // thousandths.
    if (unitLine)
        r.thousandths = halfUpRatio((q * 1000).ticks(), Currency::fromDouble(pack).ticks());
    else
        r.thousandths = halfUpRatio(q.ticks(), kTicks / 1000);
    // price x thousandths is the amount in thousandths, held exactly in ticks.
    r.cents = halfUpRatio((Currency::fromDouble(price) * r.thousandths).ticks(), kTicks * 1000 / 100);
    return r;
}

RunSummary flSummary(std::string_view program, platform::Date start, platform::Date end, const FLTotals& totals)
{
    RunSummary s;
    s.heading = summaryHeading(program, start, end);
    // The first and fifth lines hold one space each, framing the three totals.
    s.lines[0] = " ";
    s.lines[1] = "Total Customers: " + std::to_string(totals.customers);
    s.lines[2] = "Total Records: " + std::to_string(totals.records);
    // Cents become dollars only here, for display.
    s.lines[3] = "Total Dollars: " + formatDollars(static_cast<double>(totals.cents) / 100);
    s.lines[4] = " ";
    return s;
}

const FlProgramme& flProgramme()
{
    // Frito Lay takes both dates as entered and keeps each line's price for the SD amounts.
    static const FlProgramme programme{
        .weekFromEndDate = false,
        .withPrice = true,
        .writingStatus = "Writing Records ....",
        .supplierId = &supplierZeroFilled,
        .compose = &composeFL,
    };
    return programme;
}

RunOutcome processFrito1(ProgrammeRun& run, std::string_view code, const WeeklyRunContext& ctx)
{
    return runFlProgramme(run, code, ctx, flProgramme());
}

}  // namespace mfrfiles
