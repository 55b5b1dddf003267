#pragma once
// A customer's authorized items: the rows of Cust_Authorized that pair the
// customer's number with the number of an item. The authorized-items screen
// lists them beside the list of all items, adds picked items and deletes
// picked rows; order entry reads them.

#include "platform/messages.h"
#include "platform/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Database;
}

namespace parties {

// Both lists are in the same order: by the items' sort numbers or by their
// descriptions.
enum class AuthorizedOrder { SortNumber, Alphabetic };

// The customer's authorized rows with the item's Sequence and Description
// (Cust_Authorized.*, updatable through its rowid). Rows whose item is no
// longer in Inventory are not listed. One parameter: the customer number.
std::string authorizedListQuery(AuthorizedOrder order);
// Every item: Item_Number, Description, Size, Retail1, Upc_Number, Sequence.
std::string itemSelectionQuery(AuthorizedOrder order);

// The customer the screen works for, read from the customer master's number
// box: a refusal when the box holds no customer number or no customer has
// it.
struct AuthorizedCustomer {
    std::int32_t number = 0;
    std::optional<platform::MessageRequest> refusal;
};
AuthorizedCustomer authorizedCustomer(platform::Database& db, std::string_view numberText);

// What adding did: the items added, the items already on the list (skipped
// without a message), or, when an item is not in Inventory or the customer
// is not in Customer, a refusal and nothing added.
struct AuthorizedAdd {
    std::vector<std::int32_t> added;
    std::vector<std::int32_t> skipped;
    std::optional<platform::MessageRequest> refusal;
};
// Adds the items (in the order given) to the customer's list with the
// customer's and the item's number only, in one transaction.
AuthorizedAdd addAuthorizedItems(platform::Database& db, std::string_view customerText,
                                 const std::vector<platform::Value>& items);

// Deletes the customer's rows of the items, in one transaction; another
// customer's rows of the same items stay. Returns how many were deleted.
int deleteAuthorizedItems(platform::Database& db, std::int32_t customer, const std::vector<platform::Value>& items);

// "Are you sure that you want to delete the selected records ?", titled
// "Confirm Delete", Yes and No.
platform::MessageRequest confirmAuthorizedDelete();

// The customer's authorized item numbers, by item number.
std::vector<std::int32_t> authorizedItems(platform::Database& db, std::int32_t customer);

}  // namespace parties
