/*
 * Derives the customer and vendor name lookups from ListLookup. NameLookup fills the list with the
 * party's names, keyed by its key field. C_Lookup moves the customer master's binder to the chosen
 * number and highlights the number it was given. V_Lookup does the same for the vendor master when
 * it has one. When opened from the item master, it writes the chosen number into vendnum instead
 * and highlights nothing.
 */
#include "parties/ui/name_lookup.h"

#include "parties/party_lookups.h"
#include "parties/ui/party_form.h"
#include "platform/ui/binder.h"

namespace parties::ui {

using platform::Value;

NameLookup::NameLookup(Party party, const char* name, const QString& caption, QWidget* parent)
    : ListLookup(name, caption, nameListQuery(party), partyTable(party).nameField, partyTable(party).keyField, parent)
{
}

// ---- C_Lookup ------------------------------------------------------------------------

C_Lookup::C_Lookup(platform::ui::Binder& custData, QString currentNumber, QWidget* parent)
    : NameLookup(Party::Customer, "C_Lookup", "Customer Name Lookup", parent),
      custData_(custData),
      currentNumber_(std::move(currentNumber))
{
}

void C_Lookup::syncFromList(const Value& key)
{
    // The list key is turned into an Int32 customer number, and the master's binder is moved to
    // that customer.
    findOnMaster(custData_, numberCriteria(Party::Customer, key.toInt32()));
}

std::optional<Value> C_Lookup::keyToHighlight() const
{
    return Value(s(currentNumber_));
}

// ---- V_Lookup ------------------------------------------------------------------------

V_Lookup::V_Lookup(QWidget* parent, platform::ui::Binder* vendData, QString currentNumber)
    : NameLookup(Party::Vendor, "V_Lookup", "Vendor Name Lookup", parent),
      vendData_(vendData),
      currentNumber_(std::move(currentNumber))
{
}

void V_Lookup::syncFromList(const Value& key)
{
    // From the item master the choice only goes into vendnum; otherwise the vendor binder moves,
    // if one was given.
    if (whereFrom == kFromItemMaster)
        vendnum = key.toInt32();
    else if (vendData_)
        findOnMaster(*vendData_, numberCriteria(Party::Vendor, key.toInt32()));
}

void V_Lookup::escapeReleased()
{
    // Escape from the item master leaves zero in vendnum, so no earlier choice remains.
    if (whereFrom == kFromItemMaster)
        vendnum = 0;
}

std::optional<Value> V_Lookup::keyToHighlight() const
{
    // Without a vendor master binder, or when opened from the item master, no row is highlighted.
    if (whereFrom == kFromItemMaster || !vendData_)
        return std::nullopt;
    return Value(s(currentNumber_));
}

}  // namespace parties::ui
