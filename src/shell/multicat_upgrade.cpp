/*
 * Lists the MULTICAT upgrade steps and runs them inside one transaction. For each step it reports
 * the step's status and asks schema::addField for each field, running that field's fill only when
 * addField returns true. Afterwards, customers are marked authorized if anything was added. Any
 * platform error ends the run as MulticatUpgradeFailed carrying the step it was in, and commit is
 * reached only after all steps.
 */
#include "shell/multicat_upgrade.h"

#include "platform/database.h"
#include "schema/catalog.h"
#include "schema/create.h"

#include <fmt/format.h>

namespace shell {

const std::vector<MulticatUpgradeStep>& multicatUpgradeSteps()
{
    static const std::vector<MulticatUpgradeStep> steps = {
        {1,
         {{"Inventory_Promotion", "MSA_Promotion_Code", "UPDATE Inventory_Promotion SET MSA_Promotion_Code = ''"},
          {"Inventory_Promotion", "MSA_Component", "UPDATE Inventory_Promotion SET MSA_Component = 0"}}},
        {2, {{"Customer", "C_ChainStore", "UPDATE Customer SET C_ChainStore = ''"}}},
        {3,
         {{"Inventory", "MSA_Category_Code",
           "UPDATE Inventory SET MSA_Category_Code = '005600' WHERE Project_Identifier = 'ZR'"}}},
        {4, {{"Settings", "MSA_OutputPath", "UPDATE Settings SET MSA_OutputPath = ''"}}},
    };
    return steps;
}

std::string MulticatUpgradeFailed::stepMessage() const
{
    // {:02} pads the step to two digits: step 2 gives "PATCH 02".
    return fmt::format("PATCH {:02} Error Adding New Fields", step_);
}

MulticatUpgradeResult runMulticatUpgrade(platform::Database& db, platform::Progress& progress)
{
    MulticatUpgradeResult result;
    platform::Transaction tx(db);
    int step = 0;
    try {
        for (const auto& s : multicatUpgradeSteps()) {
            // Set before the step's work so that a failure names the step it happened in.
            step = s.number;
            progress.status(fmt::format("STATUS: Begin Patch {:02}", s.number));
            for (const auto& f : s.fields) {
                if (!schema::addField(db, schema::DatabaseKind::Main, f.table, f.field))
                    continue;
                db.exec(f.fill);
                result.added.push_back(f.table + "." + f.field);
            }
        }
        // Every customer accepts promotions once the system reports in the
        // MULTICAT format: set when the database is upgraded, never again.
        if (result.changed())
            db.exec("UPDATE Customer SET C_AuthorizedOnly = 1");
    } catch (const platform::Error& e) {
        throw MulticatUpgradeFailed(step, e);
    }
    tx.commit();
    return result;
}

}  // namespace shell
