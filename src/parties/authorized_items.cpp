/*
 * Builds the SQL for the authorized-items screen's two lists, and reads, adds and deletes a
 * customer's Cust_Authorized rows. authorizedCustomer turns the customer box's text into a number
 * or a refusal. addAuthorizedItems calls it inside its own transaction, then checks each picked
 * item against Inventory and against the list before inserting it. Refusals are message requests
 * returned to the caller rather than shown here, and all are titled by kTitle.
 */
#include "parties/authorized_items.h"

#include "parties/party_numbers.h"
#include "platform/db.h"
#include "schema/customer_tables.h"

namespace parties {

namespace {

const char* orderClause(AuthorizedOrder order)
{
    // Item_Number breaks ties between equal descriptions or sort numbers, so both lists keep one
    // fixed order.
    return order == AuthorizedOrder::Alphabetic ? " ORDER BY Inventory.Description, Inventory.Item_Number"
                                                : " ORDER BY Inventory.Sequence, Inventory.Item_Number";
}

constexpr const char* kTitle = "Authorized Items";

platform::MessageRequest refusal(std::string text)
{
    return {std::move(text), kTitle, platform::Buttons::OK, platform::Icon::Exclamation};
}

// An item number as the list holds it: a whole number of 1 to 6 digits.
std::optional<std::int32_t> itemNumber(const platform::Value& v)
{
    if (!v.isNumeric())
        return std::nullopt;
    const double d = v.toDouble();
    // The range test comes first, so the cast only sees values from 1 to kHighestNumber; the last
    // test rejects fractions, e.g. 12.5 casts to 12 and 12.5 != 12.
    if (d < 1 || d > kHighestNumber || d != static_cast<double>(static_cast<std::int32_t>(d)))
        return std::nullopt;
    return static_cast<std::int32_t>(d);
}

}  // namespace

std::string authorizedListQuery(AuthorizedOrder order)
{
    // The inner join drops rows whose item has left Inventory; authorizedItems below has no join
    // and still returns them.
    return std::string("SELECT Cust_Authorized.rowid AS _rowid_, Cust_Authorized.*, Inventory.Sequence, "
                       "Inventory.Description FROM Cust_Authorized INNER JOIN Inventory ON "
                       "Cust_Authorized.Item_Number = Inventory.Item_Number WHERE Cust_Authorized.C_Number = ?") +
           orderClause(order);
}

std::string itemSelectionQuery(AuthorizedOrder order)
{
    return std::string("SELECT Item_Number, Description, Size, Retail1, Upc_Number, Sequence FROM Inventory") +
           orderClause(order);
}

AuthorizedCustomer authorizedCustomer(platform::Database& db, std::string_view numberText)
{
    AuthorizedCustomer out;
    const NumberEntry entry = readNumberEntry(numberText);
    // There are two refusals: text that is no valid number, then a valid number with no Customer
    // row; number stays 0 with either.
    if (entry.kind != NumberEntry::Kind::Valid) {
        out.refusal = refusal("No customer is shown: there is no list of authorized items to change.");
        return out;
    }
    if (!numberInUse(db, Party::Customer, entry.number)) {
        out.refusal = refusal("Customer " + std::to_string(entry.number) + " does not exist.");
        return out;
    }
    out.number = entry.number;
    return out;
}

AuthorizedAdd addAuthorizedItems(platform::Database& db, std::string_view customerText,
                                 const std::vector<platform::Value>& items)
{
    AuthorizedAdd out;
    // The transaction is opened before the customer check, so the check, every lookup and every
    // insert run in one transaction.
    platform::Transaction tx(db);
    const AuthorizedCustomer customer = authorizedCustomer(db, customerText);
    if (customer.refusal) {
        out.refusal = customer.refusal;
        return out;
    }
    platform::Statement inInventory(db, "SELECT 1 FROM Inventory WHERE Item_Number = ?");
    platform::Statement onList(db, "SELECT 1 FROM Cust_Authorized WHERE C_Number = ? AND Item_Number = ?");
    for (const platform::Value& item : items) {
        const auto number = itemNumber(item);
        if (!number || !inInventory.first({*number})) {
            // One unknown item undoes the whole pick: items added earlier in the loop are rolled
            // back with it, so both lists are emptied to match.
            out.added.clear();
            out.skipped.clear();
            out.refusal = refusal("Item " + item.textOr() + " does not exist; no item was added.");
            return out;  // rolled back: nothing added
        }
        // This also catches a number picked twice: after the first insert in this transaction the
        // second copy is found and skipped, e.g. items 5, 5 give added {5} and skipped {5}.
        if (onList.first({customer.number, *number})) {
            out.skipped.push_back(*number);
            continue;
        }
        platform::insertRow(db, schema::kCustAuthorized, {{"C_Number", customer.number}, {"Item_Number", *number}});
        out.added.push_back(*number);
    }
    tx.commit();
    return out;
}

int deleteAuthorizedItems(platform::Database& db, std::int32_t customer, const std::vector<platform::Value>& items)
{
    platform::Transaction tx(db);
    platform::Statement remove(db, "DELETE FROM Cust_Authorized WHERE C_Number = ? AND Item_Number = ?");
    int deleted = 0;
    // Entries that are no item number are passed over without a message; the count sums what each
    // delete reports.
    for (const platform::Value& item : items)
        if (const auto number = itemNumber(item))
            deleted += remove.exec({customer, *number});
    tx.commit();
    return deleted;
}

platform::MessageRequest confirmAuthorizedDelete()
{
    return {"Are you sure that you want to delete the selected records ?", "Confirm Delete", platform::Buttons::YesNo};
}

std::vector<std::int32_t> authorizedItems(platform::Database& db, std::int32_t customer)
{
    std::vector<std::int32_t> out;
    for (const auto& row : db.query("SELECT Item_Number FROM Cust_Authorized WHERE C_Number = ? ORDER BY Item_Number",
                                    {customer}))
        out.push_back(row.at(0).toInt32());
    return out;
}

}  // namespace parties
