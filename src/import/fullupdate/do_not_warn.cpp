/*
 * Reads and edits the do-not-warn table in the main database. It looks up single keys, adds and
 * deletes keys in batches that each run inside one transaction, returns the stored keys in
 * insertion order, and lists the inventory entries that could still be added.
 */
#include "import/fullupdate/do_not_warn.h"

#include "import/fullupdate/olvane_files.h"
#include "platform/database.h"

namespace fullupdate {

bool checkDismissed(platform::Database& main, const std::string& key)
{
    return main.queryFirst("SELECT 1 FROM Inventory_DoNotWarn WHERE Item = ?", {key}).has_value();
}

std::int64_t addDoNotWarn(platform::Database& main, const std::vector<std::string>& keys)
{
    std::int64_t added = 0;
    platform::Transaction tx(main);
    platform::Statement dismissed(main, "SELECT 1 FROM Inventory_DoNotWarn WHERE Item = ?");
    platform::Statement add(main, "INSERT INTO Inventory_DoNotWarn (Item) VALUES (?)");
    for (const auto& key : keys)
        if (!dismissed.first({key}))
            added += add.exec({key});
    tx.commit();
    return added;
}

std::int64_t deleteDoNotWarn(platform::Database& main, const std::vector<std::string>& keys)
{
    std::int64_t deleted = 0;
    platform::Transaction tx(main);
    platform::Statement remove(main, "DELETE FROM Inventory_DoNotWarn WHERE Item = ?");
    for (const auto& key : keys)
        deleted += remove.exec({key});
    tx.commit();
    return deleted;
}

std::vector<std::string> doNotWarnKeys(platform::Database& main)
{
    std::vector<std::string> keys;
    for (const auto& r : main.query("SELECT Item FROM Inventory_DoNotWarn ORDER BY rowid"))
        keys.push_back(r.at(0).textOr(""));
    return keys;
}

std::vector<KeyEntry> doNotWarnCandidates(platform::Database& main, KeyKind kind)
{
    std::vector<KeyEntry> entries;
    for (const auto& r :
         main.query("SELECT Description, Item_Message, Item_Number FROM Inventory ORDER BY Description, rowid")) {
        const std::string key =
            kind == KeyKind::AltItem ? trimmed(r["Item_Message"].textOr("")) : r["Item_Number"].textOr("");
        // Each row that passes the empty-key test costs one checkDismissed query.
        if (key.empty() || checkDismissed(main, key))
            continue;
        // Example: description "Widget" and key "A-10" give the text "Widget | A-10" with the key
        // "A-10".
        entries.push_back({r["Description"].textOr("") + " | " + key, key});
    }
    return entries;
}

}  // namespace fullupdate
