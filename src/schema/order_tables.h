#pragma once
// Names of the order tables (defined in order_tables.cpp) that order entry
// and the daily update rely on.

namespace schema {

inline constexpr const char* kOrderHeader = "Order_Header";
inline constexpr const char* kOrderDetail = "Order_Detail";
inline constexpr const char* kArLog = "AR_Log";
inline constexpr const char* kInputScreens = "InputScreens";
inline constexpr const char* kInputScreenDesc = "InputScreenDesc";
inline constexpr const char* kInvoices = "Invoices";

// Invoices total sales per category 1 to 12 and count cigarette cartons per
// total group 0 to 9.
inline constexpr int kInvoiceCategories = 12;
inline constexpr int kCartonGroups = 10;

// The fixed order forms: ten screens of forty lines each (0 to 39).
inline constexpr int kInputScreenCount = 10;
inline constexpr int kInputScreenLines = 40;

}  // namespace schema
