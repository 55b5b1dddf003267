#pragma once
// Adding and deleting customers and vendors. Each change is one transaction:
// a customer arrives with all its companion rows or not at all, and leaves
// with all of them.

#include "parties/party_numbers.h"

#include "platform/value.h"

#include <cstdint>

namespace platform {
class Database;
}

namespace parties {

// A new customer row with the number, an empty ZIP code and "Accepts
// Promotions (MSA)" set, together with its 99 Cust_Pricing rows (item
// classes 1 to 99) and 12 Cust_Sales_History rows (sales categories 1 to
// 12) at the tables' defaults. Companion rows left behind under the number
// by an earlier customer are replaced, so the new customer starts at the
// defaults. Returns the rowid of the customer row (its bookmark in a table
// record set). Error 3022 when the number is in use.
std::int64_t addCustomer(platform::Database& db, std::int32_t number);
// A new vendor row holding the number alone; the rowid as for a customer.
std::int64_t addVendor(platform::Database& db, std::int32_t number);

// What the customer delete checks first.
struct CustomerDeleteCheck {
    platform::Currency balance;   // sum of Amount - Applied over the receivables
    platform::Currency salesYtd;  // sum of Sales_YTD over the sales history
    // A balance either way (owed or a credit due) forbids the delete.
    bool allowed() const { return balance == platform::Currency{}; }
    bool hasSales() const { return salesYtd != platform::Currency{}; }
};
CustomerDeleteCheck checkCustomerDelete(platform::Database& db, std::int32_t number);

// The customer delete with its messages: refuses a customer with a balance,
// asks for confirmation (twice as insistent with year-to-date sales), then
// removes the customer, its price levels, receivables, sales history and
// authorized items, and empties QVExtractTable, in one transaction. Rows of
// other tables that carry the number stay. True when it deleted.
bool runCustomerDelete(platform::Database& db, std::int32_t number);
// The deletion itself, without questions; the balance is checked again
// inside its transaction, and false (nothing deleted) when there is one.
bool deleteCustomer(platform::Database& db, std::int32_t number);

// Asks "Are you sure that you want to delete this vendor ?" and on Yes
// deletes the vendor's row; items naming the vendor keep its number. True
// when it deleted.
bool runVendorDelete(platform::Database& db, std::int32_t number);

}  // namespace parties
