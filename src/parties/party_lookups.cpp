/*
 * Turns the customer and vendor lookup entries into criteria on the party's key, phone or
 * alternate number field, and builds the name lists' queries from partyTable. A SearchPlan with
 * neither field set means the entry can match nothing, and the caller shows the matching not-found
 * message.
 */
#include "parties/party_lookups.h"

namespace parties {

using platform::CompareOp;
using platform::Criteria;
using platform::MessageRequest;

platform::ListQuery nameListQuery(Party party)
{
    const PartyTable& t = partyTable(party);
    platform::ListQuery list;
    list.columns = std::string(t.keyField) + ", " + t.nameField;
    list.from = t.table;
    // Putting rowid after the name gives rows with equal names a fixed order.
    list.order = {t.nameField, "rowid"};
    return list;
}

Criteria numberCriteria(Party party, std::int32_t number)
{
    return Criteria(partyTable(party).keyField, CompareOp::Eq, number);
}

const char* altNumberField(std::optional<int> importType)
{
    return importType == kTermsAltNumberImportType ? "C_Terms" : "C_AltNumber";
}

namespace {

// A number entry: only 1 to 6 plain digits can be a stored number; any
// other number (a fraction, a sign, a separator) finds nothing rather than
// being rounded into another customer's number.
SearchPlan numberSearch(Party party, std::string_view entry)
{
    SearchPlan plan;
    const NumberEntry n = readNumberEntry(entry);
    if (n.kind == NumberEntry::Kind::Valid)
        plan.criteria = numberCriteria(party, n.number);
    return plan;
}

}  // namespace

SearchPlan customerSearch(CustomerSearch search, std::string_view entry, std::optional<int> importType)
{
    SearchPlan plan;
    switch (search) {
    case CustomerSearch::Number:
        // Only the number search refuses text outright; e.g. "12.5" passes this test, but
        // numberSearch finds it is no valid number and returns an empty plan, so the lookup
        // reports not found.
        if (!platform::numbers::isNumeric(entry)) {
            plan.refusal = MessageRequest{"Non-numeric Entry.", "Invalid Data"};
            return plan;
        }
        return numberSearch(Party::Customer, entry);
    case CustomerSearch::Phone:
        plan.criteria = Criteria("C_Phone", CompareOp::Eq, std::string(entry));
        return plan;
    case CustomerSearch::AltNumber:
        plan.criteria = Criteria(altNumberField(importType), CompareOp::Eq, std::string(entry));
        return plan;
    }
    return plan;
}

MessageRequest customerNotFound(CustomerSearch search)
{
    return MessageRequest{"Customer not found!",
                          search == CustomerSearch::Number ? "Invalid Customer Number" : "Invalid Phone Number"};
}

SearchPlan vendorSearch(std::string_view entry)
{
    // There is no numeric test here, so any text that is no valid number, empty included, gives an
    // empty plan.
    return numberSearch(Party::Vendor, entry);
}

MessageRequest vendorNotFound()
{
    return MessageRequest{"Vendor not found!", "Invalid Vendor #"};
}

}  // namespace parties
