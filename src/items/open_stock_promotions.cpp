/*
 * Checks and adds open-stock promotions in Inventory_OpenPromo. openPromoNumberProblem applies the
 * plain-digit rule that addOpenPromotion checks first, then the description must be non-empty and
 * the number unused. The duplicate check and the insert share one transaction.
 */
#include "items/open_stock_promotions.h"

#include "platform/database.h"
#include "platform/table_writes.h"
#include "shell/free_numbers.h"

namespace items {

using platform::Value;

namespace {

platform::MessageRequest invalidNumber() { return {"Please Enter a Valid Number.", "Invalid Number"}; }

}  // namespace

std::optional<platform::MessageRequest> openPromoNumberProblem(std::string_view number)
{
    // Only plain digits: a sign, a fraction or an exponent would store
    // another number than the one typed, and 0 marks a line without one.
    if (shell::readNumberEntry(number).kind != shell::NumberEntry::Kind::Valid)
        return invalidNumber();
    return std::nullopt;
}

std::optional<OpenPromoRefusal> addOpenPromotion(platform::Database& db, std::string_view number,
                                                 std::string_view description)
{
    using Box = OpenPromoRefusal::Box;
    if (auto problem = openPromoNumberProblem(number))
        return OpenPromoRefusal{*problem, Box::Number};
    if (description.empty())
        return OpenPromoRefusal{{"Please Enter a Description.", "Invalid Description"}, Box::Description};
    // The number has already passed readNumberEntry above, so its value is read again here.
    const std::int32_t n = shell::readNumberEntry(number).number;
    platform::Transaction tx(db);
    // Returning here drops the transaction uncommitted, so a duplicate number writes nothing.
    if (db.queryFirst("SELECT 1 FROM Inventory_OpenPromo WHERE Item_Number = ?", {Value(n)}))
        return OpenPromoRefusal{
            {"This Promo Number has been assigned. Please choose a different number.", "Duplicate Number"},
            Box::Number};
    // Every promotion added here goes into category 1, with the description stored as passed,
    // blanks included.
    platform::insertRow(db, "Inventory_OpenPromo",
                        {{"Promo_Category", Value(1)}, {"Item_Number", Value(n)},
                         {"OpenPromotion", Value(std::string(description))}});
    tx.commit();
    return std::nullopt;
}

}  // namespace items
