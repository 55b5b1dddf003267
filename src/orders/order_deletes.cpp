/*
 * Supplies the pieces of the two delete paths: the line confirmation form filled from a row, the
 * whole-order question, and the two deletes, each run in its own database transaction.
 */
#include "orders/order_deletes.h"

#include "platform/table_writes.h"
#include "schema/order_tables.h"

namespace orders {

using platform::CompareOp;
using platform::Criteria;

DeleteLineForm deleteLineForm(const platform::Row& line)
{
    // Each field goes through textOr, so a Null value still gives a string for the form.
    return DeleteLineForm{line["Line_Number"].textOr(), line["Item_Number"].textOr(), line["Size"].textOr(),
                          line["Description"].textOr(), line["Quantity_Ordered"].textOr()};
}

platform::MessageRequest orderDeleteQuestion()
{
    return {"Are you sure that you want to the current order ?", "Confirm Order Delete", platform::Buttons::YesNo};
}

bool deleteOrderLine(platform::Database& db, std::int32_t order, std::int32_t lineNumber)
{
    platform::Transaction tx(db);
    // Both key fields must match, so only the line with that number in that order is removed; a
    // count of 0 means no row matched.
    const int deleted = platform::deleteRows(
        db, schema::kOrderDetail,
        Criteria{{"Order_Number", CompareOp::Eq, order}, {"Line_Number", CompareOp::Eq, lineNumber}});
    tx.commit();
    return deleted > 0;
}

void deleteOrder(platform::Database& db, std::int32_t order)
{
    const Criteria ofOrder("Order_Number", CompareOp::Eq, order);
    platform::Transaction tx(db);
    // The lines go before their header, and both deletes share one criteria that matches by
    // Order_Number alone.
    platform::deleteRows(db, schema::kOrderDetail, ofOrder);
    platform::deleteRows(db, schema::kOrderHeader, ofOrder);
    tx.commit();
}

}  // namespace orders
