#pragma once
// Starting an order: finding the customer on the customer choice by number
// or alternate number, and writing the order's header row; setting its
// invoice reference afterwards; reading the invoice date typed for the
// session.

#include "orders/order_setup.h"
#include "parties/party_lookups.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace orders {

// The customer choice's list: every customer by name.
inline constexpr const char* kCustomerListQuery = "SELECT * FROM Customer ORDER BY C_Name";

// The number mode of the customer choice: "C_Number = " the entry, or, with
// the alternate number ticked and alternate numbers in use, C_AltNumber equal
// to the entry (which may hold letters and apostrophes). The search runs on
// the list, so the first customer by name wins.
parties::SearchPlan orderCustomerSearch(std::string_view entry, bool useAltNumber, bool altNumFlag);
// "Customer number not found." / "Invalid Customer Number".
platform::MessageRequest orderCustomerNotFound();

// What the header row of a new order takes besides the customer.
struct NewOrderInputs {
    platform::Date invoiceDate;
    std::string pricingOption;
    bool cash = true;         // the cash/delivered choice; written under "VXO" only
    bool refFlag = false;     // ref.inf: the reference is typed afterwards
};

struct OrderHeader {
    std::int32_t orderNumber = 0;
    std::int32_t customer = 0;
    platform::Date orderDate;
    int taxCode = 0;
    double taxRate = 0;
    std::string reference;       // empty until one is set (ref.inf)
    std::int32_t invoiceNumber = 0;
};

// Writes the header row of a new order for the customer, in one
// transaction: the database assigns the order number (never one handed out
// before, also on another workstation); without ref.inf the number is also
// the reference and the invoice number. Error 3021 when the customer is not
// there (any more).
OrderHeader startNewOrder(platform::Database& db, const LookupSets& lookups, std::int32_t customer,
                          const NewOrderInputs& in);

// The header of an order; nothing when it is not stored (any more).
std::optional<OrderHeader> readOrderHeader(platform::Database& db, std::int32_t orderNumber);

// Stores the reference as Reference and Invoice_Number of the order. The
// message "Order N no longer exists." when another workstation deleted or
// posted it meanwhile (nothing is written then).
std::optional<platform::MessageRequest> setOrderReference(platform::Database& db, std::int32_t orderNumber,
                                                          const std::string& reference);

// The reference screen's O&K: the trimmed text, or the order number when it
// is blank, as a whole number (halves to even: "12.5" -> "12", "00042" ->
// "42"). A text that is no number, or a number beyond the 32-bit range that
// Invoice_Number holds, is refused with "Please enter a numeric Invoice
// Number Reference" / "Invalid Reference Number".
std::variant<std::string, platform::MessageRequest> readReference(std::string_view typed, std::int32_t orderNumber);

// The invoice date screen's O&K: the date typed, or the refusal "Invalid
// Date Entry" under the application's title.
std::variant<platform::Date, platform::MessageRequest> readInvoiceDate(std::string_view typed);

// The invoice date as the screen's label shows it: "Friday, April 5, 2013".
std::string invoiceDateLabel(platform::Date d);

}  // namespace orders
