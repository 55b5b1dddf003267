/*
 * Holds the data rules of several small item editors: the item's single special, the
 * quantity-break query, and the older promotion dialog's check and store.
 */
#include "items/dormant_editors.h"

#include "items/promotions.h"
#include "platform/database.h"
#include "platform/table_writes.h"
#include "shell/trim.h"


namespace items {

using platform::Value;

namespace {

platform::Criteria itemIs(std::int32_t item)
{
    return platform::Criteria("Item_Number", platform::CompareOp::Eq, Value(item));
}

// A text of only blanks counts as empty.
bool blank(std::string_view s) { return shell::trimBlanks(s).empty(); }

}  // namespace

int specialCount(platform::Database& db, std::int32_t item)
{
    // COUNT(*) arrives as a 64-bit value and is narrowed to int.
    return static_cast<int>(
        db.scalar("SELECT COUNT(*) FROM Inventory_Specials WHERE Item_Number = ?", {Value(item)}).toInt64());
}

bool addItemSpecial(platform::Database& db, std::int32_t item, platform::Date today)
{
    // The count and the insert share one transaction; returning false leaves it uncommitted with
    // nothing written.
    platform::Transaction tx(db);
    if (specialCount(db, item) > 0)
        return false;
    platform::insertRow(db, "Inventory_Specials",
                        {{"Item_Number", Value(item)}, {"Start_Date", Value(today)}, {"End_Date", Value(today)}});
    tx.commit();
    return true;
}

void deleteItemSpecials(platform::Database& db, std::int32_t item)
{
    platform::deleteRows(db, "Inventory_Specials", itemIs(item));
}

std::string deleteSpecialQuestion(const Value& endDate, platform::Date today)
{
    const std::string question = "Are you sure that you want to delete this promotion?";
    // A null or empty end date gives the plain question; an end date of today counts as current,
    // and the two parts are joined with a carriage return.
    if (!endDate.isNull() && !endDate.isEmpty() && endDate.toDateTime().date >= today)
        return "This promotion is still a current promotion.\r" + question;
    return question;
}

std::string qtyDiscountQuery()
{
    return "SELECT Inventory_QtyDiscounts.rowid AS _rowid_, Inventory_QtyDiscounts.* FROM Inventory_QtyDiscounts "
           "WHERE Item_Number = ? ORDER BY BreakQty";
}

std::optional<CigInfoProblem> cigInfoProblem(const CigInfoEdit& edit)
{
    // No code chosen, or code 0, needs no description or manufacturer code.
    if (!edit.code || *edit.code == 0)
        return std::nullopt;
    if (blank(edit.description))
        return CigInfoProblem{"You must enter a description for this promotion or set the promotion code to '0'.",
                              "Invalid Promotion Description"};
    if (blank(edit.mfrCode))
        return CigInfoProblem{"You must enter a 'Manufacturer Promotion Code' for this promotion or set the promotion "
                              "code to '0'.",
                              "Invalid Manufacturer Code"};
    return std::nullopt;
}

void cigInfoStore(platform::Database& db, std::int32_t item, const CigInfoEdit& edit)
{
    // Nothing chosen: returns before any transaction is opened.
    if (!edit.code)
        return;
    PromotionEntry entry;
    entry.code = *edit.code;
    entry.description = edit.description;
    entry.msaCode = edit.mfrCode;
    // The trimmed copy supplies the values written to Inventory and Inventory_Promotion.
    const PromotionEntry t = trimmedPromotion(entry);
    platform::Transaction tx(db);
    platform::updateRows(db, "Inventory", {{"Cig_Promo_Code", Value(t.code)}}, itemIs(item));
    // Code 0 only sets the item's code; applyPromotion then handles the promotion row.
    if (t.code != 0)
        platform::updateRows(db, "Inventory_Promotion",
                             {{"Promotion", Value(t.description)}, {"MSA_Promotion_Code", Value(t.msaCode)}},
                             itemIs(item));
    applyPromotion(db, item, entry);
    tx.commit();
}

}  // namespace items
