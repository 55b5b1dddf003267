/*
 * Proposes, checks and creates item numbers for new items. The start setting comes from the first
 * Settings row, and freeItemNumbers and nextFreeItemNumber look for numbers no Inventory row holds
 * above that start. readNewItemNumber classifies typed text before any lookup, and itemNumberInUse
 * backs the duplicate message. createItem writes the Inventory row and its Inventory_History row
 * in one transaction, and createItemAtNextFree picks the number inside that transaction.
 */
#include "items/item_numbers.h"

#include "platform/database.h"

namespace items {

using platform::Value;

shell::StartNumber itemStartSetting(platform::Database& db)
{
    const auto row = db.queryFirst("SELECT CustAdd_RangeEnd FROM Settings ORDER BY rowid");
    // With no Settings row, a null value is passed, which the header says reads as 0.
    return shell::readStartNumber(row ? row->at(0) : Value::null());
}

std::vector<std::int32_t> freeItemNumbers(platform::Database& db, std::int64_t start, std::size_t count)
{
    return shell::freeNumbers(db, "Inventory", "Item_Number", start, count);
}

std::optional<std::int32_t> nextFreeItemNumber(platform::Database& db, std::int64_t start)
{
    // Asks for a single proposal; an empty result means no free number remains.
    const auto free = freeItemNumbers(db, start, 1);
    if (free.empty())
        return std::nullopt;
    return free.front();
}

bool itemNumberInUse(platform::Database& db, std::int32_t number)
{
    return db.queryFirst("SELECT 1 FROM Inventory WHERE Item_Number = ?", {Value(number)}).has_value();
}

NewItemNumber readNewItemNumber(std::string_view text)
{
    NewItemNumber n;
    // Length is checked before content, so "0000001" is refused as too long even though its value
    // is 1.
    if (text.size() > shell::kMostDigits) {
        n.kind = NewItemNumber::Kind::Refused;
        n.refusal = {"An item number must be 6 digits or less.", "Item Number Exceeds Max Length"};
        return n;
    }
    // Empty text is Kind::Empty with number 0, not a refusal.
    if (text.empty())
        return n;
    // Typed keys are digits only; anything else was pasted, and is never
    // spliced into a search: it is refused.
    const shell::NumberEntry entry = shell::readNumberEntry(text);
    // All three tests must pass: a valid entry, at most kHighestNumber, and digits only. A sign,
    // point or blank anywhere is refused even when readNumberEntry accepts the text.
    if (entry.kind != shell::NumberEntry::Kind::Valid || entry.number > shell::kHighestNumber ||
        text.find_first_not_of("0123456789") != std::string_view::npos) {
        n.kind = NewItemNumber::Kind::Refused;
        n.refusal = {"An item number must be a whole number from 1 to 999999.", "Invalid Item Number"};
        return n;
    }
    n.kind = NewItemNumber::Kind::Valid;
    n.number = entry.number;
    return n;
}

platform::MessageRequest duplicateItemNumberMessage()
{
    return {"This item number already exists!", "Duplicate Item Number"};
}

void createItem(platform::Database& db, std::int32_t number, const platform::FieldValues& fields)
{
    platform::Transaction tx(db);
    // Item_Number goes first; the caller's fields follow and should not repeat it.
    platform::FieldValues item = {{"Item_Number", Value(number)}};
    item.insert(item.end(), fields.begin(), fields.end());
    platform::insertRow(db, "Inventory", item);
    // The history row carries only the item number; its other columns take the table's defaults.
    platform::insertRow(db, "Inventory_History", {{"Item_Number", Value(number)}});
    tx.commit();
}

std::optional<std::int32_t> createItemAtNextFree(platform::Database& db, std::int64_t start,
                                                 const platform::FieldValues& fields)
{
    platform::Transaction tx(db);
    // Choosing and inserting share this transaction, so a failure in createItem leaves no rows.
    const auto number = nextFreeItemNumber(db, start);
    if (!number)
        return std::nullopt;
    createItem(db, *number, fields);
    tx.commit();
    return number;
}

void createNewItem(platform::Database& db, std::int32_t number)
{
    createItem(db, number,
               {{"Description", Value(kNewItemDescription)}, {"Project_Identifier", Value(kNewItemProgramme)}});
}

}  // namespace items
