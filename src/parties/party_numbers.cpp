/*
 * Holds the field names that tell the two masters apart and answers numbering questions over them:
 * which message refuses an entry, where proposals start, which numbers are free and whether one is
 * taken.
 */
#include "parties/party_numbers.h"

#include "platform/database.h"
#include "schema/customer_tables.h"
#include "shell/trim.h"


namespace parties {

const PartyTable& partyTable(Party party)
{
    static const PartyTable customer{schema::kCustomer, "C_Number", "C_Name", "CustAdd_RangeBegin"};
    static const PartyTable vendor{schema::kVendor, "Primary_Vendor", "V_Description", "VendAdd_RangeBegin"};
    // Any party other than Customer gets the vendor names; the static tables live for the whole
    // run, so the returned reference stays valid.
    return party == Party::Customer ? customer : vendor;
}

platform::MessageRequest invalidNumberMessage(Party party, std::string_view typed)
{
    const std::string name = party == Party::Customer ? "Customer" : "Vendor";
    // Length is judged on the trimmed text, so blanks around a short number do not count toward
    // the limit.
    if (shell::trimBlanks(typed).size() > kMostDigits)
        return {"A " + name + " number must be 6 digits or less.", name + " Number Exceeds Max Length"};
    // Short enough, but 0, a sign, a decimal point or another way of writing
    // a number: the digits are not the trouble.
    return {"A " + name + " number must be a whole number from 1 to 999999.", "Invalid " + name + " Number"};
}

StartNumber startSetting(platform::Database& db, Party party)
{
    const std::string sql = std::string("SELECT ") + partyTable(party).rangeSetting + " FROM Settings";
    const auto row = db.queryFirst(sql);
    // A Settings table with no row gives Null to readStartNumber.
    return readStartNumber(row ? row->at(0) : platform::Value::null());
}

std::vector<std::int32_t> freeNumbers(platform::Database& db, Party party, std::int64_t start)
{
    const PartyTable& t = partyTable(party);
    return shell::freeNumbers(db, t.table, t.keyField, start);
}

bool numberInUse(platform::Database& db, Party party, std::int32_t number)
{
    const PartyTable& t = partyTable(party);
    return db.queryFirst(std::string("SELECT 1 FROM ") + t.table + " WHERE " + t.keyField + " = ?", {number})
        .has_value();
}

}  // namespace parties
