/*
 * Turns the promotion dialog's entries into stored state. The entry text gives the code, the
 * item's shown code picks the entry the dialog opens on, and the typed values are trimmed and
 * checked. applyPromotion then writes the row changes. promotionProblem and applyPromotion both
 * work on trimmedPromotion's copy, so text made only of blanks counts as empty and is never
 * stored.
 */
#include "items/promotions.h"

#include "platform/database.h"
#include "platform/table_writes.h"
#include "shell/trim.h"

namespace items {

using platform::Value;

int promoCodeOfEntry(std::string_view entry)
{
    // Only the first character counts: "3: Multi Flavor Shipper or Other" gives 3, and an empty
    // entry or one not starting with a digit gives 0.
    return !entry.empty() && entry.front() >= '0' && entry.front() <= '9' ? entry.front() - '0' : 0;
}

int promoEntryIndex(const Value& shownCode)
{
    // A shown code of 2 opens on entry 1; 3, 5, an empty cell or text all fall through to entry 2.
    if (!shownCode.isNull() && shownCode.isNumeric()) {
        const double code = shownCode.toDouble();
        if (code == 0)
            return 0;
        if (code == 2)
            return 1;
    }
    return 2;
}

PromotionEntry trimmedPromotion(const PromotionEntry& entry)
{
    PromotionEntry t = entry;
    t.description = std::string(shell::trimBlanks(entry.description));
    t.msaCode = std::string(shell::trimBlanks(entry.msaCode));
    // Code 0 stores no promotion, so its text is dropped even when something was typed.
    if (t.code == 0) {
        t.description.clear();
        t.msaCode.clear();
    }
    return t;
}

std::optional<PromotionProblem> promotionProblem(const PromotionEntry& entry)
{
    if (entry.code == 0)
        return std::nullopt;
    const PromotionEntry t = trimmedPromotion(entry);
    // The description is checked first, so an entry missing both values is reported for the
    // description box only.
    if (t.description.empty())
        return PromotionProblem{{"You must enter a description for this promotion or set the Promotion Type to '0'.",
                                 "Invalid Promotion Description"},
                                true};
    if (t.msaCode.empty())
        return PromotionProblem{
            {"You must enter the proper MSA Promotion Code for this promotion or set the Promotion Type to '0'."
             "\r\n\r\nIf not using the MULTICAT format, set this fields to '0000000000'",
             "Invalid Manufacturer Promotion Code"},
            false};
    return std::nullopt;
}

void applyPromotion(platform::Database& db, std::int32_t item, const PromotionEntry& entry)
{
    const PromotionEntry t = trimmedPromotion(entry);
    const platform::Criteria ofItem("Item_Number", platform::CompareOp::Eq, Value(item));
    platform::Transaction tx(db);
    if (t.code == 0) {
        platform::deleteRows(db, "Inventory_Promotion", ofItem);
    } else if (!db.queryFirst("SELECT 1 FROM Inventory_Promotion WHERE Item_Number = ?", {Value(item)})) {
        platform::FieldValues row = {{"Item_Number", Value(item)}, {"Promotion", Value(t.description)}};
        // A main database not yet brought up to the MULTICAT fields has no
        // place for them.
        if (db.column("Inventory_Promotion", "MSA_Promotion_Code"))
            row.push_back({"MSA_Promotion_Code", Value(t.msaCode)});
        if (db.column("Inventory_Promotion", "MSA_Component"))
            row.push_back({"MSA_Component", Value::boolean(t.component)});
        platform::insertRow(db, "Inventory_Promotion", row);
    }
    // Runs for code 0 as well as 2, inside the same transaction, so component rows do not stay
    // behind after a change away from code 3.
    if (t.code != 3)
        platform::deleteRows(db, "Inventory_Components", ofItem);
    tx.commit();
}

platform::MessageRequest componentReminder()
{
    return {"Don't forget to setup components for this promotion\r\n('Options/Promotion Code 3: Component Setup').",
            "Reminder"};
}

}  // namespace items
