#pragma once
// Adding a line to the order on the screen: the item's data copied into a
// new Order_Detail row, priced (a component item by its components), with
// its line code, sales tax and credit answer, written at once.

#include "orders/open_promo.h"
#include "orders/order_entry.h"

#include <functional>
#include <optional>
#include <string>

namespace orders {

// Shows the open stock promotion chooser with the list; the entry chosen on
// O&K, nothing on Cancel.
using PromoChooser = std::function<std::optional<std::string>(const OpenPromoList&)>;
// Asks "Return to stock ?" titled "Credit Item" of a credit: true for Yes.
using CreditQuestion = std::function<bool(const platform::MessageRequest&)>;

// The question of a credit line as a yes/no box.
platform::MessageRequest returnToStockQuestion();

// "The component item number: n was not found." / "Invalid Component Item Number".
platform::MessageRequest componentMissingMessage(std::int64_t component);
// The retail of a line could not be worked out from its price: the item has no Pack.
platform::MessageRequest retailWithoutPackMessage(std::int64_t item);
// The order was deleted or posted on another workstation meanwhile.
platform::MessageRequest orderGoneMessage(std::int32_t order);

// Adds the line for `item` (its Inventory row) with the quantity (negative
// for a credit) and the line code ("M", "D", "U", "P", "T" or empty) to the
// order on the screen, asking `returnToStock` of a credit (the Messages
// service when it is empty) and `chooser` of a line code P; other messages
// go through the Messages service. The line and the special
// units its pricing takes are written in one transaction. The line takes the
// number above both lastLine and the highest line stored for the order (a
// line another workstation added included); lastLine moves on to it only
// when the line was written. Returns the new line's number, or nothing
// when the order is gone (after the message).
std::optional<std::int32_t> addNewItem(OrderEntry& entry, const platform::Row& item, double nQty,
                                       const std::string& dChar, const PromoChooser& chooser,
                                       const CreditQuestion& returnToStock = {});

}  // namespace orders
