#pragma once
// Names and shapes of the customer and vendor tables (defined in
// customer_tables.cpp and vendor_tables.cpp) that their logic relies on.

namespace schema {

inline constexpr const char* kCustomer = "Customer";
inline constexpr const char* kCustPricing = "Cust_Pricing";
inline constexpr const char* kCustSalesHistory = "Cust_Sales_History";
inline constexpr const char* kCustReceivables = "Cust_Receivables";
inline constexpr const char* kCustAuthorized = "Cust_Authorized";
inline constexpr const char* kCustomerAlpha = "Customer_Alpha";
inline constexpr const char* kVendor = "Vendor";
inline constexpr const char* kTaxRates = "TaxRates";
inline constexpr const char* kInvoiceTerms = "Invoice_Terms";
inline constexpr const char* kSalesman = "Salesman";
inline constexpr const char* kSalesmanSalesHistory = "Salesman_Sales_History";
// The catalogue of report files by title; the label screen finds its report
// under kCustomerLabelsTitle.
inline constexpr const char* kReport = "Report";
inline constexpr const char* kCustomerLabelsTitle = "Customer Labels";

// A customer has one Cust_Pricing row per item class (1 to 99) and one
// Cust_Sales_History row per sales category (1 to 12).
inline constexpr int kPriceClasses = 99;
inline constexpr int kSalesCategories = 12;
// Salespeople are numbered 1 to 30; the delivered table holds all of them.
inline constexpr int kSalespeople = 30;
// The sales tax codes the delivered table holds (1 to 10; 0 means none).
inline constexpr int kDeliveredTaxCodes = 10;

}  // namespace schema
