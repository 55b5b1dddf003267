#pragma once
// Invoicing an order: the invoice row with its totals per sales category, the
// customer's receivable, and the invoice number on the order header; and the
// check whether an invoice's receivable has payments applied.

#include "platform/database.h"
#include "platform/messages.h"

#include <cstdint>
#include <string>

namespace orders {

struct InvoiceRequest {
    std::int32_t orderNumber = 0;
    // The customer on the screen: the receivables are his.
    std::int32_t customer = 0;
    platform::Date invoiceDate;
    // Settings.Pricing_Option; "WZT" counts the cigarette discount.
    std::string pricingOption;
};

// Writes the invoice of the order and returns its number. An order that was
// invoiced before keeps its old invoice row, which then names the new one in
// Invoice_ChangedTo, and loses that invoice's receivable. All of it in one
// transaction; error 3021 when the order is gone.
std::int32_t writeInvoice(platform::Database& db, const InvoiceRequest& request);

// "ERROR - Invoice Number Not Found" titled "Receivable/Order Discrepancy".
platform::MessageRequest invoiceNotFoundMessage();

enum class AppliedCheck {
    NotFound,     // no receivable for that invoice
    Open,         // nothing applied
    HasPayments,  // Applied is not 0: the order may not change
};
// The first receivable of the invoice, of any customer.
AppliedCheck checkApplied(platform::Database& db, std::int32_t invoiceNumber);

}  // namespace orders
