#include "mfrfiles/qv_file.h"

#include "mfrfiles/qv_layouts.h"
#include "platform/db_errors.h"
#include "shell/format_routines.h"

#include <map>
#include <vector>

namespace mfrfiles {

using platform::Row;
using platform::Value;

namespace {

struct PurchaseGroup {
    Value upc;
    Value sku;
    double quantity = 0;
};

// The customers' purchase groups by customer number: within a customer
// first the groups of quantities of zero or more, then those of negative
// quantities, each by key and UPC. Lines of customers without a QVRoiTable
// row or of keys without a unit take no part; lines without a quantity fall
// in neither sign.
std::map<std::int64_t, std::vector<PurchaseGroup>> purchaseGroups(platform::Database& db, std::int32_t& groupCount)
{
    std::map<std::int64_t, std::vector<PurchaseGroup>> groups;
    groupCount = 0;
    platform::Cursor rows(db,
                          "SELECT e.C_Number, CASE WHEN e.Quantity_Shipped >= 0 THEN 0 ELSE 1 END AS Returns, "
                          "e.SKU_Number, u.UPC_Number, SUM(e.Quantity_Shipped) AS SumOfQuantity_Shipped "
                          "FROM QVExtractTable e INNER JOIN QVUirTable u ON u.SKU_Number = e.SKU_Number "
                          "WHERE e.Quantity_Shipped IS NOT NULL AND e.C_Number IN (SELECT C_Number FROM QVRoiTable) "
                          "GROUP BY e.C_Number, CASE WHEN e.Quantity_Shipped >= 0 THEN 0 ELSE 1 END, e.SKU_Number, "
                          "u.UPC_Number "
                          "ORDER BY e.C_Number, Returns, e.SKU_Number, u.UPC_Number",
                          {}, {{"SumOfQuantity_Shipped", platform::FieldType::Double}});
    while (rows.next()) {
        const Row& r = rows.row();
        groups[r["C_Number"].toInt64()].push_back(
            {r["UPC_Number"], r["SKU_Number"], r["SumOfQuantity_Shipped"].toDouble()});
        ++groupCount;
    }
    return groups;
}

}  // namespace

void writeQV(WeeklyWriterContext& ctx)
{
    ProgrammeRun& run = ctx.run;
    platform::Database& db = ctx.db;

    run.strShortFileName = weeklyFileName(run.endDate, "QV");
    run.strFileName = ctx.outputFolder / platform::pathFromUtf8(run.strShortFileName);
    RecordFileWriter& file = ctx.createFile(run.strFileName);
    const Value weekEnding(run.endDate);

    ctx.progress.status("Writing DID Record ....");
    const auto distributor = db.queryFirst("SELECT QV_ID, D_Name, D_Addr1, D_Addr2, D_City, D_State, D_Zip, "
                                           "D_Lcontact, D_Fcontact, D_Phone, D_Fax FROM Distributor");
    if (!distributor)
        throw platform::Error(platform::err::NoCurrentRecord,
                              "The Distributor record is missing: the distributor's ID, name and address for the "
                              "DID and TTL records cannot be read.");
    RecordValues did;
    for (const char* f : {"QV_ID", "D_Name", "D_Addr1", "D_Addr2", "D_City", "D_State", "D_Zip", "D_Lcontact",
                          "D_Fcontact", "D_Phone", "D_Fax"})
        did.set(f, (*distributor)[f]);
    did.set("Overwrite", Value(run.overwrite ? "  1 " : "    "));
    did.set("WeekEnding", weekEnding);
    file.write(qv::didLayout(), did);

    ctx.progress.status("Writing UIR Records ....");
    {
        // Stored order: the order in which the extract added the units.
        platform::Cursor units(db, "SELECT UPC_Number, SKU_Number, Item_Desc, Sticks, Promo_Code, Promo_Description, "
                                   "Inventory FROM QVUirTable");
        RecordValues uir;
        while (units.next()) {
            const Row& r = units.row();
            for (const char* f : {"UPC_Number", "SKU_Number", "Item_Desc", "Sticks", "Promo_Code", "Promo_Description",
                                  "Inventory"})
                uir.set(f, r[f]);
            file.write(qv::uirLayout(), uir);
        }
    }

    ctx.progress.status("Writing ROI/PCH Records ....");
    const auto groups = purchaseGroups(db, run.ttlPCH);
    run.ttlROI = db.scalar("SELECT COUNT(*) FROM QVRoiTable").toInt64();
    {
        platform::Cursor customers(db, "SELECT C_Number, C_Name, C_Address1, C_Address2, C_City, C_State, C_Zip "
                                       "FROM QVRoiTable");
        RecordValues roi;
        RecordValues pch;
        while (customers.next()) {
            const Row& r = customers.row();
            const Value& number = r["C_Number"];
            for (const char* f : {"C_Name", "C_Address1", "C_Address2", "C_City", "C_State"})
                roi.set(f, r[f]);
            roi.set("C_Number", number).set("C_Number2", number).set("C_Zip", shell::RemoveFirstDash(r["C_Zip"]));
            file.write(qv::roiLayout(), roi);

            if (number.isNull())
                continue;
            const auto it = groups.find(number.toInt64());
            if (it == groups.end())
                continue;
            pch.set("C_Number", number).set("C_Number2", number);
            for (const PurchaseGroup& g : it->second) {
                run.ttlQuantity += g.quantity;
                pch.set("UPC_Number", g.upc).set("SKU_Number", g.sku).set("SumOfQuantity_Shipped", Value(g.quantity));
                file.write(qv::pchLayout(), pch);
            }
        }
    }

    ctx.progress.status("Writing TTL Record ....");
    RecordValues ttl;
    ttl.set("QV_ID", (*distributor)["QV_ID"])
        .set("WeekEnding", weekEnding)
        .set("ttlUIR", Value(run.ttlUIR))
        .set("ttlROI", Value(run.ttlROI))
        .set("ttlPCH", Value(run.ttlPCH))
        .set("ttlQuantity", Value(run.ttlQuantity));
    file.write(qv::ttlLayout(), ttl);
}

}  // namespace mfrfiles
