/*
 * Writes the ZR and U.S. Tobacco weekly files from the filled work tables. The file holds one MID
 * from the first Distributor row and one PID per QVUirTable row in stored order. Then comes a RID
 * for each QVRoiTable customer, followed by that customer's ROP sales groups, and last a DCR with
 * the totals. The sales groups are summed and loaded into a map before the customers are walked,
 * so each customer's ROP rows come from a single lookup. Each record write runs inside
 * problems.check with a subject, and throwIfAny at the end raises what was recorded. The ZrVariant
 * picks the description, unit of measure and class of trade columns.
 */
#include "mfrfiles/zr_file.h"

#include "mfrfiles/row_errors.h"
#include "mfrfiles/trim.h"
#include "mfrfiles/zr_layouts.h"
#include "platform/codec.h"
#include "platform/db_errors.h"
#include "shell/format_routines.h"

#include <map>
#include <vector>

namespace mfrfiles {

using platform::Row;
using platform::Value;

namespace {

// Holds one ROP record: the key with its net quantity and net amount for one customer.
struct SalesGroup {
    Value sku;
    double quantity = 0;
    double amount = 0;
};

// The sales groups by customer number: the week's lines of customers with a
// QVRoiTable row and keys with a unit, summed by customer, key and UPC, lines
// of every sign together so that returns net against sales; by key within a
// customer.
std::map<std::int64_t, std::vector<SalesGroup>> salesGroups(platform::Database& db, std::int32_t& groupCount)
{
    std::map<std::int64_t, std::vector<SalesGroup>> groups;
    groupCount = 0;
    // The inner join drops keys that have no unit. The Double hints read both sums as doubles
    // whatever type the database returns. For example, 4 sold at 2.50 plus 1 returned at 2.50
    // gives a quantity of 3 and an amount of 7.50.
    platform::Cursor rows(db,
                          "SELECT e.C_Number, e.SKU_Number, u.UPC_Number, SUM(e.Quantity_Shipped) AS Quantity, "
                          "SUM(e.Price * e.Quantity_Shipped) AS Amount "
                          "FROM QVExtractTable e INNER JOIN QVUirTable u ON u.SKU_Number = e.SKU_Number "
                          "WHERE e.C_Number IN (SELECT C_Number FROM QVRoiTable) "
                          "GROUP BY e.C_Number, e.SKU_Number, u.UPC_Number "
                          "ORDER BY e.C_Number, e.SKU_Number, u.UPC_Number",
                          {}, {{"Quantity", platform::FieldType::Double}, {"Amount", platform::FieldType::Double}});
    while (rows.next()) {
        const Row& r = rows.row();
        // The rows are sorted by customer and then by key, so each customer's vector is in key
        // order. A NULL sum becomes 0.
        groups[r["C_Number"].toInt64()].push_back(
            {r["SKU_Number"], r["Quantity"].toDoubleOr0(), r["Amount"].toDoubleOr0()});
        // This counts every group row; the caller stores the count as ttlPCH.
        ++groupCount;
    }
    return groups;
}

// Unit ounces in hundredths, six blanks when they round to nothing.
std::string unitOunces(const Value& ounces)
{
    static const FieldSpec ouncesField{"UnitOunces", 77, 6, FieldFormat::Hundredths};
    std::string digits = formatField(ouncesField, ounces, "PID");
    // The formatted field is six digits. A value that formats to all zeros, such as null or zero
    // ounces, is written as six blanks instead.
    return digits == "000000" ? std::string(6, ' ') : digits;
}

Value description(const Row& unit, const ZrVariant& variant)
{
    if (!variant.promotionInDescription)
        return unit["Item_Desc"];
    // Joins the trimmed item description, one blank and the trimmed promotion description, then
    // cuts the result to the 40 CP1252 characters of PID 32-71. An empty promotion leaves only a
    // trailing blank.
    const std::string joined =
        trimBlanks(unit["Item_Desc"].textOr("")) + " " + trimBlanks(unit["Promo_Description"].textOr(""));
    return Value(std::string(platform::cutToCp1252(joined, 40)));
}

bool hasUnitOunces(const Value& ounces)
{
    return !(ounces.isNull() || ounces.isEmpty()) && ounces.toDouble() != 0;
}

void writeUnits(WeeklyWriterContext& ctx, RecordFileWriter& file, const ZrVariant& variant, RowProblems& problems)
{
    // Stored order: the order in which the extract added the units.
    platform::Cursor units(ctx.db, "SELECT UPC_Number, SKU_Number, Item_Desc, Pack, Promo_Code, UnitOunces, "
                                   "Price_ClassDesc, Inventory, Promo_Description FROM QVUirTable");
    // One value set is reused for every unit. Each field is set again on every pass before the
    // write.
    RecordValues pid;
    while (units.next()) {
        const Row& r = units.row();
        for (const char* f : {"UPC_Number", "SKU_Number", "Pack", "Promo_Code", "Price_ClassDesc", "Inventory"})
            pid.set(f, r[f]);
        const Value& ounces = r["UnitOunces"];
        pid.set("Description", description(r, variant));
        pid.set("UnitOfMeasure", Value(variant.ounceUnit && hasUnitOunces(ounces) ? "OUNCE" : ""));
        // Formatting the ounces inside the check means a value that cannot be formatted is
        // reported under the unit's key, and the remaining units are still written.
        problems.check("Unit " + r["SKU_Number"].textOr(""), [&] {
            pid.set("UnitOunces", Value(unitOunces(ounces)));
            file.write(zr::pidLayout(), pid);
        });
    }
}

// The customer's own columns, then the chain account's: from the chain
// account when the customer has one, else the customer's own again.
void setCustomer(RecordValues& rid, const Row& r, const ZrVariant& variant)
{
    const Value& number = r["C_Number"];
    const Value zip = shell::RemoveFirstDash(r["C_Zip"]);
    rid.set("C_Number", number).set("C_Number2", number).set("C_Zip", zip);
    for (const char* f : {"C_Name", "C_Address1", "C_Address2", "C_City", "C_State"})
        rid.set(f, r[f]);
    // The class of trade is padded on the left to five characters only when the variant asks for
    // it; otherwise the field is blank.
    rid.set("C_ClassOfTrade", Value(variant.classOfTrade ? shell::PadLeft(r["C_ClassOfTrade"], 5) : ""));

    const Value& chain = r["C_StatementAccount"];
    if (chain.toDoubleOr0() != 0) {
        rid.set("Ch_Number", chain).set("Ch_Zip", shell::RemoveFirstDash(r["Ch_Zip"]));
        for (const char* f : {"Name", "Address1", "Address2", "City", "State"})
            rid.set(std::string("Ch_") + f, r[std::string("Ch_") + f]);
    } else {
        rid.set("Ch_Number", number).set("Ch_Zip", zip);
        for (const char* f : {"Name", "Address1", "Address2", "City", "State"})
            rid.set(std::string("Ch_") + f, r[std::string("C_") + f]);
    }
}

}  // namespace

void writeZrFile(WeeklyWriterContext& ctx, const ZrVariant& variant)
{
    ProgrammeRun& run = ctx.run;
    platform::Database& db = ctx.db;

    // These set the file names the run summary shows, for example "20130405.ZR" inside the output
    // folder.
    run.strShortFileName = weeklyFileName(run.endDate, variant.code);
    run.strFileName = ctx.outputFolder / platform::pathFromUtf8(run.strShortFileName);
    RecordFileWriter& file = ctx.createFile(run.strFileName);
    const Value weekEnding(run.endDate);
    RowProblems problems;

    ctx.progress.status("Writing MID Record ....");
    const auto distributor = distributorRecord(db, "MID and DCR");
    RecordValues mid;
    // Every Distributor column is copied by name; the MID layout takes the ones it uses.
    for (const std::string& f : distributor.names())
        mid.set(f, distributor[f]);
    mid.set("ProgramCode", Value(variant.code)).set("WeekEnding", weekEnding);
    problems.check("Distributor", [&] { file.write(zr::midLayout(), mid); });

    ctx.progress.status("Writing PID Records ....");
    writeUnits(ctx, file, variant, problems);

    ctx.progress.status("Writing RID/ROP Records ....");
    // Reads the groups before any RID is written. ttlROI counts the QVRoiTable rows, which is the
    // number of RIDs written.
    const auto groups = salesGroups(db, run.ttlPCH);
    run.ttlROI = db.scalar("SELECT COUNT(*) FROM QVRoiTable").toInt64();
    {
        platform::Cursor customers(db, "SELECT C_Number, C_ClassOfTrade, C_Name, C_Address1, C_Address2, C_City, "
                                       "C_State, C_Zip, C_StatementAccount, Ch_Name, Ch_Address1, Ch_Address2, "
                                       "Ch_City, Ch_State, Ch_Zip FROM QVRoiTable");
        RecordValues rid;
        RecordValues rop;
        while (customers.next()) {
            const Row& r = customers.row();
            const Value& number = r["C_Number"];
            problems.check(customerSubject(number), [&] {
                setCustomer(rid, r, variant);
                file.write(zr::ridLayout(), rid);
                // A customer with a null number still gets its RID but no ROP records.
                if (number.isNull())
                    return;
                const auto it = groups.find(number.toInt64());
                if (it == groups.end())
                    return;
                rop.set("C_Number", number).set("C_Number2", number);
                for (const SalesGroup& g : it->second) {
                    // The totals grow only from the groups written under a customer. processQV
                    // zeroes them before the run.
                    run.ttlQuantity += g.quantity;
                    run.ttlDollars += g.amount;
                    rop.set("SKU_Number", g.sku).set("Amount", Value(g.amount)).set("Quantity", Value(g.quantity));
                    file.write(zr::ropLayout(), rop);
                }
            });
        }
    }

    ctx.progress.status("Writing DCR Record ....");
    RecordValues dcr;
    // The DCR comes last so that it carries the totals gathered above, together with the ttlUIR
    // the run set earlier.
    dcr.set("QV_ID", distributor["QV_ID"])
        .set("WeekEnding", weekEnding)
        .set("ttlUIR", Value(run.ttlUIR))
        .set("ttlROI", Value(run.ttlROI))
        .set("ttlPCH", Value(run.ttlPCH))
        .set("ttlDollars", Value(run.ttlDollars))
        .set("ttlQuantity", Value(run.ttlQuantity));
    problems.check("Totals", [&] { file.write(zr::dcrLayout(), dcr); });
    // Raises every recorded problem at once after the whole file has been attempted. The throw
    // stops processQV before its commit, so the file is never put in place.
    problems.throwIfAny();
}

// Writes the ZR file (extension ZR): plain descriptions, "OUNCE" as the unit of measure, and no
// class of trade.
void writeZR(WeeklyWriterContext& ctx)
{
    writeZrFile(ctx, kZrFile);
}

// Writes the U.S. Tobacco file (extension US): joined descriptions, no unit of measure, and a
// class of trade.
void writeUS(WeeklyWriterContext& ctx)
{
    writeZrFile(ctx, kUsTobaccoFile);
}

}  // namespace mfrfiles
