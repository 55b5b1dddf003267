/*
 * Reads and changes the Inventory_Components rows of one item: SQL texts for listing its
 * components and picking candidates, batch add and delete, and the quantity total.
 */
#include "items/components.h"

#include "platform/database.h"
#include "platform/table_writes.h"

#include <set>

namespace items {

using platform::Value;

std::string componentListSql()
{
    // The LEFT JOIN keeps a component row whose item is missing from Inventory, with a null
    // Description.
    return "SELECT c.rowid AS _rowid_, c.Item_Number, c.Component_Number, i.Description, c.Quantity, c.Use_In_Pricing "
           "FROM Inventory_Components c LEFT JOIN Inventory i ON i.Item_Number = c.Component_Number "
           "WHERE c.Item_Number = ?";
}

std::string componentCandidatesSql(bool alphabetically)
{
    return std::string("SELECT Item_Number, Description, Pack, Size FROM Inventory WHERE Item_Number <> ? ORDER BY ") +
           (alphabetically ? "Description, Item_Number" : "Sequence, Item_Number");
}

int addComponents(platform::Database& db, std::int32_t item, const std::vector<std::int32_t>& numbers)
{
    platform::Transaction tx(db);
    // Seeded with the numbers already listed; insert(n).second is false for a repeat. E.g. with 5
    // listed and item 3, numbers {5, 7, 7, 3} add only 7 and return 1.
    std::set<std::int32_t> listed;
    for (const auto& row :
         db.query("SELECT Component_Number FROM Inventory_Components WHERE Item_Number = ?", {Value(item)}))
        listed.insert(row.at(0).toInt32());
    int added = 0;
    for (std::int32_t n : numbers) {
        if (n == item || !listed.insert(n).second)
            continue;
        platform::insertRow(db, "Inventory_Components",
                            {{"Item_Number", Value(item)}, {"Component_Number", Value(n)}, {"Quantity", Value(1.0)}});
        ++added;
    }
    tx.commit();
    return added;
}

int deleteComponents(platform::Database& db, std::int32_t item, const std::vector<std::int32_t>& numbers)
{
    platform::Transaction tx(db);
    int removed = 0;
    platform::Statement remove(db, "DELETE FROM Inventory_Components WHERE Item_Number = ? AND Component_Number = ?");
    // Each exec returns the rows it deleted, so a number that is not listed adds 0.
    for (std::int32_t n : numbers)
        removed += remove.exec({Value(item), Value(n)});
    tx.commit();
    return removed;
}

double componentQuantityTotal(platform::Database& db, std::int32_t item)
{
    // COALESCE turns the null SUM over no rows into 0.
    return db.scalar("SELECT COALESCE(SUM(Quantity), 0) FROM Inventory_Components WHERE Item_Number = ?",
                     {Value(item)}, platform::FieldType::Double)
        .toDouble();
}

}  // namespace items
