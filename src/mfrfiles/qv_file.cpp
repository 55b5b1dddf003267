#include "mfrfiles/qv_file.h"

#include "mfrfiles/qv_layouts.h"
#include "platform/db_errors.h"
#include "shell/format_routines.h"

#include <iterator>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace mfrfiles {

using platform::Row;
using platform::Value;

namespace {

// Within a customer: purchases (quantities of zero or more) before returns,
// then by key and UPC.
struct GroupKey {
    bool returns;
    std::string sku;
    Value upc;
    bool operator<(const GroupKey& o) const
    {
        if (returns != o.returns)
            return !returns;
        if (sku != o.sku)
            return sku < o.sku;
        return Value::compare(upc, o.upc) < 0;
    }
};

// The UPCs of the units under each key: a line of the week pairs with every
// unit of its key, as a join of the two tables would pair them.
using UnitUpcs = std::unordered_map<std::string, std::vector<Value>>;

// The purchase groups of every customer that has a QVRoiTable row: the
// week's lines summed by customer, sign, key and UPC. Lines of keys without
// a unit take no part; lines without a quantity fall in neither sign.
std::map<std::int64_t, std::map<GroupKey, double>> purchaseGroups(platform::Database& db, const UnitUpcs& upcs,
                                                                   const std::unordered_set<std::int64_t>& customers,
                                                                   std::int32_t& groupCount)
{
    std::map<std::int64_t, std::map<GroupKey, double>> groups;
    platform::Cursor lines(db, "SELECT C_Number, SKU_Number, Quantity_Shipped FROM QVExtractTable "
                               "WHERE C_Number IS NOT NULL AND Quantity_Shipped IS NOT NULL");
    while (lines.next()) {
        const Row& r = lines.row();
        const std::int64_t customer = r.at(0).toInt64();
        if (!customers.count(customer))
            continue;
        const auto units = upcs.find(r.at(1).textOr(""));
        if (units == upcs.end())
            continue;
        const double quantity = r.at(2).toDouble();
        auto& mine = groups[customer];
        for (const Value& upc : units->second)
            mine[GroupKey{quantity < 0, units->first, upc}] += quantity;
    }
    groupCount = 0;
    for (const auto& [customer, mine] : groups)
        groupCount += static_cast<std::int32_t>(mine.size());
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
    UnitUpcs upcs;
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
            upcs[r.at(1).textOr("")].push_back(r.at(0));
        }
    }

    ctx.progress.status("Writing ROI/PCH Records ....");
    std::vector<Row> customers;
    std::unordered_set<std::int64_t> numbers;
    {
        platform::Cursor rows(db, "SELECT C_Number, C_Name, C_Address1, C_Address2, C_City, C_State, C_Zip "
                                  "FROM QVRoiTable");
        while (rows.next()) {
            customers.push_back(rows.row());
            if (!rows.row().at(0).isNull())
                numbers.insert(rows.row().at(0).toInt64());
        }
    }
    const auto groups = purchaseGroups(db, upcs, numbers, run.ttlPCH);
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
        for (const auto& [key, quantity] : it->second) {
            run.ttlQuantity += quantity;
            pch.set("UPC_Number", key.upc).set("SKU_Number", Value(key.sku)).set("SumOfQuantity_Shipped", Value(quantity));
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
