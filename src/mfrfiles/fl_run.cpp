/*
 * Runs a supplier's weekly file programme from its confirmation question to its summary. It also
 * supplies the pieces that run uses: the supplier ID from Diskette_Programs, the temporary
 * FLItemTracking table and its fill, and the list of customers left out. runFlProgramme claims the
 * output name, opens the main database, formats the supplier ID, asks for confirmation, then
 * creates and fills the work table before the programme's compose hook formats every record. Only
 * then are the files written, the database released and all files committed together; a
 * FlProgramme supplies the date rule, the price choice, the ID format and the compose step.
 */
#include "mfrfiles/fl_run.h"

#include "mfrfiles/missing_customers.h"
#include "mfrfiles/output_claim.h"
#include "mfrfiles/trim.h"
#include "platform/db_errors.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "schema/catalog.h"
#include "schema/create.h"

#include <memory>

namespace mfrfiles {

using platform::Error;
using platform::Value;

Value supplierIdNumber(platform::Database& db, std::string_view code)
{
    // The first row of the code: Frito Lay has one row per description.
    const auto row = db.queryFirst(
        "SELECT Program_Desc, ID_Number FROM Diskette_Programs WHERE Program_ID = ? ORDER BY rowid", {Value(code)});
    if (!row)
        throw Error(platform::err::NoCurrentRecord, "The programme " + std::string(code) +
                                                        " has no row in Diskette_Programs: its supplier ID "
                                                        "cannot be read.");
    const Value& id = (*row)["ID_Number"];
    // An ID made only of blanks counts as missing, like a null or empty one, since every record
    // begins with it.
    if (id.isNull() || id.isEmpty() || trimBlanks(id.toText()).empty())
        throw Error(platform::err::RequiredField, supplierIdMissingText((*row)["Program_Desc"].textOr(""), code));
    return id;
}

std::string supplierIdMissingText(std::string_view description, std::string_view code)
{
    return "The programme \"" + trimBlanks(description) + "\" (code " + std::string(code) +
           ") has no supplier ID, which every record of its file begins with.  Enter its ID Number on the "
           "Vendor Programs screen, then produce the file again.";
}

void createFLItemTracking(platform::Database& db)
{
    schema::createTemporaryTable(db, schema::catalog().table(schema::DatabaseKind::Main, "FLItemTracking"));
}

std::int64_t fillFLItemTracking(platform::Database& db, const FlFill& fill)
{
    // Emptied first, so a fill repeated on the same connection does not keep the previous rows.
    db.exec("DELETE FROM FLItemTracking");
    // Both ends of the range included; a line with a time of day on the last
    // day still counts.
    db.exec(std::string("INSERT INTO FLItemTracking (Item_Number, Project_Identifier, C_Number, Invoice_Date, "
                        "Quantity_Shipped, Delivery_Code, Vendor_ItemNumber, Reference, C_ClassOfTrade, C_Name, "
                        "C_Address, C_City, C_State, C_Zip, Price) "
                        "SELECT t.Item_Number, i.Project_Identifier, t.C_Number, t.Invoice_Date, t.Quantity_Shipped, "
                        "t.Delivery_Code, i.Vendor_ItemNumber, t.Invoice_Number, c.C_ClassOfTrade, c.C_Name, "
                        "c.C_Address, c.C_City, c.C_State, c.C_Zip, ") +
                (fill.withPrice ? "t.Price" : "NULL") +
                " FROM Item_Tracking t"
                " INNER JOIN Inventory i ON i.Item_Number = t.Item_Number"
                " INNER JOIN Customer c ON c.C_Number = t.C_Number"
                " LEFT JOIN Invoices_Updated u ON u.Invoice_Number = t.Invoice_Number"
                " WHERE t.Invoice_Date >= ? AND t.Invoice_Date < ? AND i.Project_Identifier = ?"
                " ORDER BY t.C_Number, t.Invoice_Date, t.Invoice_Number, t.Item_Number",
            {Value(fill.startDate), Value(platform::dates::addDays(fill.endDate, 1)), Value(fill.code)});
    // Counted from the table after the insert, so the repeats from the Invoices_Updated join are
    // included.
    return db.scalar("SELECT COUNT(*) FROM FLItemTracking").toInt64();
}

std::string confirmSupplierWeekText(std::string_view program, platform::Date start, platform::Date end,
                                    std::string_view supplierId)
{
    // \r separates the lines of the message text.
    return confirmWeekText(program, start, end) + "\rSupplier ID: " + std::string(supplierId) + "\r";
}

std::vector<MissingCustomer> flMissingCustomers(platform::Database& db, const FlFill& fill)
{
    // Uses the same range and Project_Identifier as the fill, but keeps only the lines whose
    // customer is absent, summed per customer. These are the lines that the fill's inner join to
    // Customer drops.
    return missingCustomers(db,
                            "SELECT t.C_Number, SUM(t.Quantity_Shipped) FROM Item_Tracking t"
                            " INNER JOIN Inventory i ON i.Item_Number = t.Item_Number"
                            " WHERE t.Invoice_Date >= ? AND t.Invoice_Date < ? AND i.Project_Identifier = ?"
                            " AND NOT EXISTS (SELECT 1 FROM Customer c WHERE c.C_Number = t.C_Number)"
                            " GROUP BY t.C_Number ORDER BY t.C_Number",
                            {Value(fill.startDate), Value(platform::dates::addDays(fill.endDate, 1)),
                             Value(fill.code)});
}

RunOutcome runFlProgramme(ProgrammeRun& run, std::string_view code, const WeeklyRunContext& ctx,
                          const FlProgramme& programme)
{
    // Six days back makes a seven-day week ending on the end date.
    if (programme.weekFromEndDate)
        run.startDate = platform::dates::addDays(run.endDate, -6);

    // The claim on yyyymmdd.code comes before the database is opened, so a run whose output name
    // is taken returns InUse without touching the data.
    const OutputClaim claim(ctx.outputFolder /
                            platform::pathFromUtf8(platform::dates::yyyymmdd(run.endDate) + "." + std::string(code)));
    if (claim.taken())
        return RunOutcome::InUse;

    auto db = runStep("Opening the main database",
                      [&] { return std::make_unique<platform::Database>(ctx.mainDbPath); });
    // The programme's supplierId hook formats the ID as the records show it; the same text appears
    // in the question and in every record.
    const std::string supplierId =
        runStep("Reading the supplier ID", [&] { return programme.supplierId(supplierIdNumber(*db, code)); });

    const platform::Answer go =
        platform::messages().show(confirmSupplierWeekText(run.strProgram, run.startDate, run.endDate, supplierId),
                                  "Date Range To Process", platform::Buttons::OKCancel);
    // Anything but OK ends the run before the work table exists.
    if (go != platform::Answer::OK)
        return RunOutcome::Cancelled;

    // The work table is the run's own, a temporary table of its connection:
    // the main database is only read, so other workstations read and write
    // it meanwhile, and a second run fills its own table.
    ctx.progress.status("Clearing Previous Data ....");
    runStep("Creating the work table", [&] { createFLItemTracking(*db); });
    const FlFill fill{std::string(code), run.startDate, run.endDate, programme.withPrice};
    const std::int64_t rows = runStep("Filling the work table", [&] { return fillFLItemTracking(*db, fill); });
    const auto missing = runStep("Reading the week's customers", [&] { return flMissingCustomers(*db, fill); });
    // The missing customers are shown but do not stop the run; when no row was filled, the
    // no-records message follows.
    if (!missing.empty())
        showMissingCustomers(missing);
    if (rows == 0) {
        platform::messages().show(noRecordsText(run.strProgram, run.startDate, run.endDate), "No Records Found");
        return RunOutcome::NoRecords;
    }

    ctx.progress.status(programme.writingStatus);
    const FlOutput output = runStep("Writing the " + run.strProgram + " file",
                                    [&] { return programme.compose({*db, run, code, supplierId, ctx.outputFolder}); });
    std::vector<std::unique_ptr<platform::TextFileWriter>> files;
    runStep("Writing the " + run.strProgram + " file", [&] {
        for (const PendingFile& pending : output.files) {
            platform::removeTemporaryLeftovers(pending.target);
            files.push_back(std::make_unique<platform::TextFileWriter>(pending.target));
            for (const std::string& line : pending.lines)
                files.back()->writeLine(line);
        }
    });
    // The connection is closed before the commit, so the files are put in place with the database
    // already released.
    db.reset();
    runStep("Putting the file in place", [&] {
        std::vector<platform::AtomicFile*> set;
        for (auto& file : files)
            set.push_back(&file->file());
        // Every writer's file goes to one commitTogether call, so the files are put in place as a
        // set.
        platform::commitTogether(set);
    });

    // The summary is shown only when the context supplies a callback.
    if (ctx.showSummary)
        ctx.showSummary(output.summary);
    return RunOutcome::Written;
}

}  // namespace mfrfiles
