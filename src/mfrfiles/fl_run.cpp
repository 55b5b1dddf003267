#include "mfrfiles/fl_run.h"

#include "platform/db_errors.h"
#include "platform/files.h"
#include "platform/messages.h"

#include <memory>

namespace mfrfiles {

using platform::Error;
using platform::Value;

Value supplierIdNumber(platform::Database& db, std::string_view code)
{
    // The first row of the code: Frito Lay has one row per description.
    const auto row =
        db.queryFirst("SELECT ID_Number FROM Diskette_Programs WHERE Program_ID = ? ORDER BY rowid", {Value(code)});
    if (!row)
        throw Error(platform::err::NoCurrentRecord, "The programme " + std::string(code) +
                                                        " has no row in Diskette_Programs: its supplier ID "
                                                        "cannot be read.");
    return (*row)["ID_Number"];
}

std::int64_t fillFLItemTracking(platform::Database& db, const FlFill& fill)
{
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
    return db.scalar("SELECT COUNT(*) FROM FLItemTracking").toInt64();
}

std::string confirmSupplierWeekText(std::string_view program, platform::Date start, platform::Date end,
                                    std::string_view supplierId)
{
    return confirmWeekText(program, start, end) + "\rSupplier ID: " + std::string(supplierId) + "\r";
}

RunOutcome runFlProgramme(ProgrammeRun& run, std::string_view code, const WeeklyRunContext& ctx,
                          const FlProgramme& programme)
{
    if (programme.weekFromEndDate)
        run.startDate = platform::dates::addDays(run.endDate, -6);

    auto db = runStep("Opening the main database",
                      [&] { return std::make_unique<platform::Database>(ctx.mainDbPath); });
    const std::string supplierId =
        runStep("Reading the supplier ID", [&] { return programme.supplierId(supplierIdNumber(*db, code)); });

    const platform::Answer go =
        platform::messages().show(confirmSupplierWeekText(run.strProgram, run.startDate, run.endDate, supplierId),
                                  "Date Range To Process", platform::Buttons::OKCancel);
    if (go != platform::Answer::OK)
        return RunOutcome::Cancelled;

    ctx.progress.status("Clearing Previous Data ....");
    platform::Transaction tx(*db);
    const FlFill fill{std::string(code), run.startDate, run.endDate, programme.withPrice};
    const std::int64_t rows = runStep("Filling the work table", [&] { return fillFLItemTracking(*db, fill); });
    if (rows == 0) {
        runStep("Saving the work table", [&] { tx.commit(); });
        platform::messages().show(noRecordsText(run.strProgram, run.startDate, run.endDate), "No Records Found");
        return RunOutcome::NoRecords;
    }

    ctx.progress.status(programme.writingStatus);
    const FlOutput output = runStep("Writing the " + run.strProgram + " file",
                                    [&] { return programme.compose({*db, run, code, supplierId, ctx.outputFolder}); });
    std::vector<std::unique_ptr<platform::TextFileWriter>> files;
    runStep("Writing the " + run.strProgram + " file", [&] {
        for (const PendingFile& pending : output.files) {
            files.push_back(std::make_unique<platform::TextFileWriter>(pending.target));
            for (const std::string& line : pending.lines)
                files.back()->writeLine(line);
        }
    });
    runStep("Saving the work table", [&] { tx.commit(); });
    runStep("Putting the file in place", [&] {
        for (auto& file : files)
            file->commit();
    });
    db.reset();

    if (ctx.showSummary)
        ctx.showSummary(output.summary);
    return RunOutcome::Written;
}

}  // namespace mfrfiles
