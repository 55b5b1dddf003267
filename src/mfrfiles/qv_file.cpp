#include "mfrfiles/qv_file.h"

#include "mfrfiles/qv_layouts.h"
#include "mfrfiles/row_errors.h"
#include "platform/db_errors.h"
#include "shell/format_routines.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace mfrfiles {

using platform::Row;
using platform::Value;

namespace {

// The UPCs of the units under each key: a line of the week pairs with every
// unit of its key, as a join of the two tables would pair them.
using UnitUpcs = std::unordered_map<std::string, std::vector<Value>>;

// One purchase group: a customer's lines of one sign, key and UPC, summed.
struct PurchaseGroup {
    const std::string* sku;
    const Value* upc;
    double quantity;
};

// The purchase groups of every customer that has a QVRoiTable row: the
// week's lines summed by customer, sign, key and UPC; within a customer
// purchases (quantities of zero or more) before returns, then by key and
// UPC. Lines of keys without a unit take no part; lines without a quantity
// fall in neither sign.
class PurchaseGroups {
public:
    PurchaseGroups(platform::Database& db, const UnitUpcs& upcs, const std::unordered_set<std::int64_t>& customers)
    {
        // Each key and UPC of the units gets its rank in the groups' order,
        // so that a line's group is found by numbers, not by texts.
        struct Pair {
            const std::string* sku;
            const Value* upc;
        };
        std::vector<Pair> pairs;
        for (const auto& [sku, list] : upcs)
            for (const Value& upc : list)
                pairs.push_back({&sku, &upc});
        std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
            return *a.sku != *b.sku ? *a.sku < *b.sku : Value::compare(*a.upc, *b.upc) < 0;
        });
        std::unordered_map<const Value*, std::size_t> rankOf;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const bool same = i > 0 && *pairs[i].sku == *pairs[i - 1].sku &&
                              Value::compare(*pairs[i].upc, *pairs[i - 1].upc) == 0;
            if (!same)
                ranked_.push_back({pairs[i].sku, pairs[i].upc, 0.0});
            rankOf.emplace(pairs[i].upc, ranked_.size() - 1);
        }
        std::unordered_map<std::string_view, std::vector<std::size_t>> ranks;
        for (const auto& [sku, list] : upcs)
            for (const Value& upc : list)
                ranks[sku].push_back(rankOf.at(&upc));

        // Every line's share in a group, in the order of the lines; sorted
        // stably by group, each group sums its shares in that order.
        struct Share {
            std::int64_t customer;
            bool returns;
            std::size_t rank;
            double quantity;
        };
        std::vector<Share> shares;
        platform::Cursor lines(db, "SELECT C_Number, SKU_Number, Quantity_Shipped FROM QVExtractTable "
                                   "WHERE C_Number IS NOT NULL AND Quantity_Shipped IS NOT NULL");
        while (lines.step()) {
            const std::int64_t customer = lines.int64(0);
            if (!customers.count(customer))
                continue;
            const auto units = ranks.find(lines.isNull(1) ? std::string_view() : lines.text(1));
            if (units == ranks.end())
                continue;
            const double quantity = lines.real(2);
            for (std::size_t rank : units->second)
                shares.push_back({customer, quantity < 0, rank, quantity});
        }
        std::stable_sort(shares.begin(), shares.end(), [](const Share& a, const Share& b) {
            if (a.customer != b.customer)
                return a.customer < b.customer;
            if (a.returns != b.returns)
                return !a.returns;
            return a.rank < b.rank;
        });
        for (std::size_t i = 0; i < shares.size(); ++i) {
            const Share& s = shares[i];
            const bool sameGroup = i > 0 && s.customer == shares[i - 1].customer &&
                                   s.returns == shares[i - 1].returns && s.rank == shares[i - 1].rank;
            if (!sameGroup) {
                if (i == 0 || s.customer != shares[i - 1].customer)
                    byCustomer_.emplace(s.customer, std::make_pair(groups_.size(), groups_.size()));
                const PurchaseGroup& unit = ranked_[s.rank];
                groups_.push_back({unit.sku, unit.upc, 0.0});
                ++byCustomer_[s.customer].second;
            }
            groups_.back().quantity += s.quantity;
        }
    }

    std::int32_t count() const { return static_cast<std::int32_t>(groups_.size()); }

    // The customer's groups in their order; empty when it has none.
    std::pair<const PurchaseGroup*, const PurchaseGroup*> of(std::int64_t customer) const
    {
        const auto it = byCustomer_.find(customer);
        if (it == byCustomer_.end())
            return {nullptr, nullptr};
        return {groups_.data() + it->second.first, groups_.data() + it->second.second};
    }

private:
    std::vector<PurchaseGroup> ranked_;  // one per key and UPC of the units, in the groups' order
    std::vector<PurchaseGroup> groups_;
    std::unordered_map<std::int64_t, std::pair<std::size_t, std::size_t>> byCustomer_;
};

}  // namespace

void writeQV(WeeklyWriterContext& ctx)
{
    ProgrammeRun& run = ctx.run;
    platform::Database& db = ctx.db;

    run.strShortFileName = weeklyFileName(run.endDate, "QV");
    run.strFileName = ctx.outputFolder / platform::pathFromUtf8(run.strShortFileName);
    RecordFileWriter& file = ctx.createFile(run.strFileName);
    const Value weekEnding(run.endDate);
    RowProblems problems;

    ctx.progress.status("Writing DID Record ....");
    const auto distributor = distributorRecord(db, "DID and TTL");
    RecordValues did;
    for (const char* f : {"QV_ID", "D_Name", "D_Addr1", "D_Addr2", "D_City", "D_State", "D_Zip", "D_Lcontact",
                          "D_Fcontact", "D_Phone", "D_Fax"})
        did.set(f, distributor[f]);
    did.set("Overwrite", Value(run.overwrite ? "  1 " : "    "));
    did.set("WeekEnding", weekEnding);
    problems.check("Distributor", [&] { file.write(qv::didLayout(), did); });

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
            problems.check("Unit " + r.at(1).textOr(""), [&] { file.write(qv::uirLayout(), uir); });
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
    const PurchaseGroups groups(db, upcs, numbers);
    run.ttlPCH = groups.count();
    run.ttlROI = static_cast<std::int64_t>(customers.size());
    RecordValues roi;
    RecordValues pch;
    for (const Row& r : customers) {
        const Value& number = r.at(0);
        for (const char* f : {"C_Name", "C_Address1", "C_Address2", "C_City", "C_State"})
            roi.set(f, r[f]);
        roi.set("C_Number", number).set("C_Number2", number).set("C_Zip", shell::RemoveFirstDash(r["C_Zip"]));
        const std::string subject = customerSubject(number);
        problems.check(subject, [&] { file.write(qv::roiLayout(), roi); });

        if (number.isNull())
            continue;
        const auto [first, last] = groups.of(number.toInt64());
        if (first == last)
            continue;
        pch.set("C_Number", number).set("C_Number2", number);
        for (const PurchaseGroup* g = first; g != last; ++g) {
            run.ttlQuantity += g->quantity;
            pch.set("UPC_Number", *g->upc)
                .set("SKU_Number", Value(*g->sku))
                .set("SumOfQuantity_Shipped", Value(g->quantity));
            problems.check(subject, [&] { file.write(qv::pchLayout(), pch); });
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
    problems.check("Totals", [&] { file.write(qv::ttlLayout(), ttl); });
    problems.throwIfAny();
}

}  // namespace mfrfiles
