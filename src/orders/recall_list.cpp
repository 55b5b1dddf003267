/*
 * Answers two questions about a stored order: MAX yields Null for an order without lines, which
 * becomes 0, and the reference caption chooses between Reference and invoice number by refFlag.
 */
#include "orders/recall_list.h"

namespace orders {

std::int32_t highestLine(platform::Database& db, std::int32_t order)
{
    const platform::Value highest =
        db.scalar("SELECT MAX(Line_Number) FROM Order_Detail WHERE Order_Number = ?", {order});
    return highest.isNull() ? 0 : highest.toInt32();
}

std::string referenceCaption(const OrderHeader& header, bool refFlag)
{
    if (refFlag)
        return header.reference.empty() ? " " : header.reference;
    return header.invoiceNumber == 0 ? std::string() : std::to_string(header.invoiceNumber);
}

}  // namespace orders
