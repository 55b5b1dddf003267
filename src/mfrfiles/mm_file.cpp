/*
 * Builds the weekly M&M Mars file. composeMM reads the FLItemTracking sales lines in customer,
 * date, invoice and item order and turns each into one fixed-width detail record, whose layout is
 * widened by the supplier ID's length. It ends the file with a trailer of counts and totals.
 * Customer, invoice and record counts come from one query before the loop, while case and unit
 * totals are summed inside it. Row and trailer failures are gathered by RowProblems and raised
 * together. mmProgramme packages composeMM with its options, and processFrito hands that package
 * to runFlProgramme.
 */
#include "mfrfiles/mm_file.h"
#include "mfrfiles/trim.h"

#include "mfrfiles/row_errors.h"
#include "platform/codec.h"
#include "platform/files.h"
#include "shell/format_routines.h"

#include <cmath>

namespace mfrfiles {

using platform::Row;
using platform::Value;
using F = FieldFormat;

namespace {

// Widest fixed filler here, the trailer's 137 columns; blanks(n) views the first n of these, so a
// request above 137 would come back only 137 long.
const std::string kBlanks(137, ' ');

std::string_view blanks(std::size_t n)
{
    return std::string_view(kBlanks).substr(0, n);
}

// The detail record after the supplier ID, its columns counted from the
// first column after it.
const std::vector<FieldSpec>& detailFields()
{
    static const std::vector<FieldSpec> fields{
        {"C_Number", 1, 9, F::Number},
        {"Fill", 10, 6, F::Fixed, "000000"},
        {"Invoice_Date", 16, 6, F::DateYmd6},
        {"Cases", 22, 7, F::Number},
        {"Units", 29, 7, F::Number},
        {"Vendor_ItemNumber", 36, 5, F::Number},
        {"Invoice_Date2", 41, 6, F::DateYmd6},
        {"Reference", 47, 15, F::Text},
        {"C_ClassOfTrade", 62, 2, F::Text},
        {"Filler1", 64, 14, F::Fixed, blanks(14)},
        {"C_Name", 78, 30, F::Text},
        {"C_Address", 108, 30, F::Text},
        {"C_City", 138, 23, F::Text},
        {"C_State", 161, 2, F::Text},
        {"C_Zip", 163, 5, F::Text},
        {"Filler2", 168, 30, F::Fixed, blanks(30)},
    };
    return fields;
}

// detailFields ends at column 197 (Filler2 runs from 168 for 30); checkLayout holds the shifted
// fields to this plus the ID width.
constexpr int kDetailWidth = 197;  // without the supplier ID

// The supplier ID is written as stored, so its length sets the detail
// record's: the layout is made for the run's ID.
RecordLayout detailLayout(int supplierWidth)
{
    // Example: a five-character ID gives a 202-wide record with ID_Number in columns 1 to 5 and
    // C_Number from column 6; an empty ID adds no field and leaves all 197 columns where
    // detailFields puts them.
    RecordLayout layout{"M&M Mars detail", supplierWidth + kDetailWidth, {}};
    if (supplierWidth > 0)
        layout.fields.push_back({"ID_Number", 1, supplierWidth, F::Code});
    for (FieldSpec f : detailFields()) {
        f.column += supplierWidth;
        layout.fields.push_back(f);
    }
    // Throws logic_error if the shifted columns leave a gap or overlap, or do not add up to the
    // record length.
    checkLayout(layout);
    return layout;
}

const RecordLayout& trailerLayout()
{
    static const RecordLayout layout{"M&M Mars trailer", 200, {
        {"Type", 1, 16, F::Fixed, "9999999999999999"},
        {"Customers", 17, 7, F::Number},
        {"Cases", 24, 7, F::Number},
        {"Units", 31, 7, F::Number},
        {"Invoices", 38, 7, F::Number},
        {"Records", 45, 7, F::Number},
        {"StartDate", 52, 6, F::DateYmd6},
        {"EndDate", 58, 6, F::DateYmd6},
        {"Filler", 64, 137, F::Fixed, blanks(137)},
    }};
    return layout;
}

// The whole part, rounded down, of a line's quantity; none counts as 0.
std::int64_t wholeQuantity(const Value& quantity)
{
    // Example: 3.7 gives 3, and -2.5 gives -3, since floor rounds toward minus infinity.
    if (quantity.isNull() || quantity.isEmpty())
        return 0;
    return static_cast<std::int64_t>(std::floor(quantity.toDouble()));
}

std::string supplierAsStored(const Value& idNumber)
{
    return idNumber.textOr("");
}

MMTotals countRows(platform::Database& db)
{
    // COUNT(DISTINCT ...) leaves out nulls, so lines without a customer or invoice number add
    // nothing to those counts; Records counts every row, the same rows the detail loop reads.
    const auto counts = db.queryFirst(
        "SELECT COUNT(DISTINCT C_Number) AS Customers, COUNT(DISTINCT Reference) AS Invoices, COUNT(*) AS Records "
        "FROM FLItemTracking");
    MMTotals totals;
    totals.customers = (*counts)["Customers"].toInt64();
    totals.invoices = (*counts)["Invoices"].toInt64();
    totals.records = (*counts)["Records"].toInt64();
    return totals;
}

FlOutput composeMM(const FlComposeInput& in)
{
    ProgrammeRun& run = in.run;
    MMTotals totals = countRows(in.db);
    // End date as yyyymmdd, a dot, then the programme code, so each week and code gets its own
    // file name.
    run.strShortFileName = platform::dates::yyyymmdd(run.endDate) + "." + std::string(in.code);
    run.strFileName = in.folder / platform::pathFromUtf8(run.strShortFileName);
    PendingFile file{run.strFileName, {}};

    // Measured in CP-1252 characters, the unit formatRecord checks lengths in, so the layout width
    // matches the ID as written.
    const RecordLayout detail = detailLayout(static_cast<int>(platform::cp1252Length(in.supplierId)));
    RecordValues values;
    RowProblems problems;
    // Set once outside the loop: every detail carries the same ID, and the other fields are
    // overwritten row by row.
    values.set("ID_Number", Value(in.supplierId));
    platform::Cursor rows(in.db, "SELECT Item_Number, C_Number, Invoice_Date, Quantity_Shipped, Delivery_Code, "
                                 "Vendor_ItemNumber, Reference, C_ClassOfTrade, C_Name, C_Address, C_City, C_State, "
                                 "C_Zip FROM FLItemTracking "
                                 "ORDER BY C_Number, Invoice_Date, Reference, Item_Number");
    while (rows.next()) {
        const Row& r = rows.row();
        // "U" exactly: a line counted in units; anything else counts cases.
        const bool unitLine = r["Delivery_Code"].textOr("") == "U";
        // Totals take the whole quantity of every row read, before the row's own record is
        // checked.
        const std::int64_t whole = wholeQuantity(r["Quantity_Shipped"]);
        (unitLine ? totals.units : totals.cases) += whole;
        values.set("C_Number", r["C_Number"])
            .set("Invoice_Date", r["Invoice_Date"])
            .set("Invoice_Date2", r["Invoice_Date"])
            .set("Cases", Value(unitLine ? 0 : whole))
            .set("Units", Value(unitLine ? whole : 0))
            .set("Reference", r["Reference"])
            .set("C_ClassOfTrade", firstChars(r["C_ClassOfTrade"], 2))
            .set("C_Name", r["C_Name"])
            .set("C_Address", r["C_Address"])
            .set("C_City", firstChars(r["C_City"], 23))
            .set("C_State", r["C_State"])
            .set("C_Zip", firstChars(shell::RemoveFirstDash(r["C_Zip"]), 5));
        const std::string subject = itemSubject(r["Item_Number"]) + " sold to " + customerSubject(r["C_Number"]);
        // A line is added only when Vendor_ItemNumber passes requireWholeNumber for five columns
        // and the record formats; otherwise the problem is recorded and the loop moves on.
        problems.check(subject, [&] {
            values.set("Vendor_ItemNumber",
                       requireWholeNumber(r["Vendor_ItemNumber"], detail.name, "Vendor_ItemNumber", 5));
            file.lines.push_back(formatRecord(detail, values));
        });
    }

    RecordValues trailer;
    trailer.set("Customers", Value(totals.customers))
        .set("Cases", Value(totals.cases))
        .set("Units", Value(totals.units))
        .set("Invoices", Value(totals.invoices))
        .set("Records", Value(totals.records))
        .set("StartDate", Value(run.startDate))
        .set("EndDate", Value(run.endDate));
    // Trailer failures join the row problems, so throwIfAny reports them all after everything has
    // been tried.
    problems.check("Totals", [&] { file.lines.push_back(formatRecord(trailerLayout(), trailer)); });
    problems.throwIfAny();

    FlOutput out;
    out.files.push_back(std::move(file));
    out.summary = mmSummary(run.strProgram, run.startDate, run.endDate, totals);
    return out;
}

}  // namespace

RunSummary mmSummary(std::string_view program, platform::Date start, platform::Date end, const MMTotals& totals)
{
    RunSummary s;
    s.heading = summaryHeading(program, start, end);
    // The five totals fill fixed slots 0 to 4 of s.lines.
    s.lines[0] = "Total Customers: " + std::to_string(totals.customers);
    s.lines[1] = "Total Cases: " + std::to_string(totals.cases);
    s.lines[2] = "Total Units: " + std::to_string(totals.units);
    s.lines[3] = "Total Invoices: " + std::to_string(totals.invoices);
    s.lines[4] = "Total Records: " + std::to_string(totals.records);
    return s;
}

const FlProgramme& mmProgramme()
{
    // Built once on first call; supplierId and compose point at the routines above.
    static const FlProgramme programme{
        .weekFromEndDate = true,
        .withPrice = false,
        .writingStatus = "Writing Invoice Records ....",
        .supplierId = &supplierAsStored,
        .compose = &composeMM,
    };
    return programme;
}

RunOutcome processFrito(ProgrammeRun& run, std::string_view code, const WeeklyRunContext& ctx)
{
    // Delegates the whole run to runFlProgramme with the M&M Mars settings, passing code on
    // unchanged.
    return runFlProgramme(run, code, ctx, mmProgramme());
}

}  // namespace mfrfiles
