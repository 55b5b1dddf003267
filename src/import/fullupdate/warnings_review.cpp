/*
 * Builds the warnings review's lists from the staging database: the items and customers with no
 * master number, and the sentence counting the missing customers.
 */
#include "import/fullupdate/warnings_review.h"

#include "platform/database.h"

namespace fullupdate {

std::vector<KeyEntry> loadItemWarnings(platform::Database& staging, platform::Database& main, bool includeDismissed)
{
    std::vector<KeyEntry> entries;
    platform::Transaction tx(staging);
    // QB_Import rows are listed first with no mark, then QB_Inventory rows marked with '*'; e.g.
    // description Cola and item C12 give 'Cola | C12' and then '*Cola | C12'.
    for (const auto& [table, mark] : {std::pair{"QB_Import", ""}, std::pair{"QB_Inventory", "*"}}) {
        const std::string name(table);
        platform::Statement setDismissed(staging, "UPDATE " + name + " SET itemDismissed = ? WHERE rowid = ?");
        for (const auto& r : staging.query("SELECT rowid, Item_Name, Item_Description FROM " + name +
                                           " WHERE Item_Number = 0 ORDER BY Item_Name, rowid")) {
            const std::string item = r["Item_Name"].textOr("");
            const bool dismissed = checkDismissed(main, item);
            // The flag is written for every row, dismissed or not, inside the single transaction.
            setDismissed.exec({platform::Value::boolean(dismissed), r.at(0)});
            if (includeDismissed || !dismissed)
                entries.push_back({mark + r["Item_Description"].textOr("") + " | " + item, item});
        }
    }
    tx.commit();
    return entries;
}

std::vector<std::string> loadCustomerWarnings(platform::Database& staging)
{
    std::vector<std::string> names;
    std::string previous = "ZZZZZZZZZZZZZZZZZ";
    for (const auto& r : staging.query("SELECT C_Name FROM QB_Import WHERE C_Number = 0 ORDER BY C_Name, rowid")) {
        const std::string name = r.at(0).textOr("");
        // Rows come sorted by name, so comparing with the previous name keeps each distinct name
        // once.
        if (name != previous)
            names.push_back(name);
        previous = name;
    }
    return names;
}

std::string customersNotFoundText(std::size_t count)
{
    if (count == 0)
        return {};
    // A count of 3 gives 'WARNING: 3 customers were not found ...'; a count of 1 takes the
    // singular wording.
    if (count == 1)
        return "WARNING: 1 customer was not found and will not be reported unless corrected.";
    return "WARNING: " + std::to_string(count) + " customers were not found and will not be reported unless corrected.";
}

}  // namespace fullupdate
