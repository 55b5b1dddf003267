#include "mfrfiles/qv_file.h"

#include "mfrfiles/qv_layouts.h"
#include "platform/db_errors.h"
#include "shell/format_routines.h"

#include <iterator>
#include <map>
#include <vector>

namespace mfrfiles {

using platform::Row;
using platform::Value;

namespace {

// The lines of one customer, sign (purchases before returns), key and UPC,
// summed.
struct PurchaseGroup {
    Value sku;
    Value upc;
    double quantity = 0;
};

// The purchase groups of every customer that has a QVRoiTable row: the
// week's lines summed by customer, sign, key and UPC, within a customer
// purchases (quantities of zero or more) before returns, then by key and
// UPC. Lines of keys without a unit take no part; lines without a quantity
// fall in neither sign.
//
// The lines come sorted and each group's are summed here in the order of
// the lines (a key has one unit, so one UPC): grouping them by text keys
// in maps, line by line, was most of the writer's work.
std::map<std::int64_t, std::vector<PurchaseGroup>> purchaseGroups(platform::Database& db, std::int32_t& groupCount)
{
    std::map<std::int64_t, std::vector<PurchaseGroup>> groups;
    groupCount = 0;
    platform::Cursor lines(db, "SELECT e.C_Number, CASE WHEN e.Quantity_Shipped < 0 THEN 1 ELSE 0 END AS Returns, "
                               "e.SKU_Number, u.UPC_Number, e.Quantity_Shipped "
                               "FROM QVExtractTable e INNER JOIN QVUirTable u ON u.SKU_Number = e.SKU_Number "
                               "WHERE e.Quantity_Shipped IS NOT NULL AND e.C_Number IN (SELECT C_Number FROM QVRoiTable) "
                               "ORDER BY e.C_Number, Returns, e.SKU_Number COLLATE BINARY, u.UPC_Number");
    PurchaseGroup* group = nullptr;
    std::int64_t customer = 0;
    std::int64_t returns = 0;
    while (lines.next()) {
        const Row& r = lines.row();
        const std::int64_t lineCustomer = r.at(0).toInt64();
        const std::int64_t lineReturns = r.at(1).toInt64();
        if (!group || lineCustomer != customer || lineReturns != returns || r.at(2).asText() != group->sku.asText()) {
            auto& mine = groups[lineCustomer];
            mine.push_back({r.at(2), r.at(3), 0.0});
            group = &mine.back();
            customer = lineCustomer;
            returns = lineReturns;
            ++groupCount;
        }
        group->quantity += r.at(4).toDouble();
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
    const auto distributor = distributorRecord(db, "DID and TTL");
    RecordValues did;
    for (const char* f : {"QV_ID", "D_Name", "D_Addr1", "D_Addr2", "D_City", "D_State", "D_Zip", "D_Lcontact",
                          "D_Fcontact", "D_Phone", "D_Fax"})
        did.set(f, distributor[f]);
    did.set("Overwrite", Value(run.overwrite ? "  1 " : "    "));
    did.set("WeekEnding", weekEnding);
    file.write(qv::didLayout(), did);

    ctx.progress.status("Writing UIR Records ....");
    {
        // Stored order: the order in which the extract added the units.
        static constexpr const char* fields[] = {"UPC_Number", "SKU_Number", "Item_Desc", "Sticks",
                                                 "Promo_Code", "Promo_Description", "Inventory"};
        platform::Cursor units(db, "SELECT UPC_Number, SKU_Number, Item_Desc, Sticks, Promo_Code, Promo_Description, "
                                   "Inventory FROM QVUirTable");
        RecordValues uir;
        while (units.next()) {
            const Row& r = units.row();
            for (std::size_t i = 0; i < std::size(fields); ++i)
                uir.set(fields[i], r.at(i));
            file.write(qv::uirLayout(), uir);
        }
    }

    ctx.progress.status("Writing ROI/PCH Records ....");
    std::vector<Row> customers;
    {
        platform::Cursor rows(db, "SELECT C_Number, C_Name, C_Address1, C_Address2, C_City, C_State, C_Zip "
                                  "FROM QVRoiTable");
        while (rows.next())
            customers.push_back(rows.row());
    }
    const auto groups = purchaseGroups(db, run.ttlPCH);
    run.ttlROI = static_cast<std::int64_t>(customers.size());
    RecordValues roi;
    RecordValues pch;
    for (const Row& r : customers) {
        const Value& number = r.at(0);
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

    ctx.progress.status("Writing TTL Record ....");
    RecordValues ttl;
    ttl.set("QV_ID", distributor["QV_ID"])
        .set("WeekEnding", weekEnding)
        .set("ttlUIR", Value(run.ttlUIR))
        .set("ttlROI", Value(run.ttlROI))
        .set("ttlPCH", Value(run.ttlPCH))
        .set("ttlQuantity", Value(run.ttlQuantity));
    file.write(qv::ttlLayout(), ttl);
}

}  // namespace mfrfiles
