#pragma once
// The stock adjustment screens' reports: the receiving report over the
// receiving log, the inventory worksheet, and the on-hand report whose order
// the screen sets as its sort field.

namespace platform {
class ReportCatalogue;
}

namespace stock {

inline constexpr const char* kReceivingReport = "receive2.rpt";
inline constexpr const char* kInventoryWorksheet = "i_wsheet.rpt";
inline constexpr const char* kOnHandReport = "priccnt.rpt";

void registerStockReports(platform::ReportCatalogue& catalogue);

}  // namespace stock
