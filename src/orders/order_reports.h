#pragma once
// The order listings of order entry's Reports menu: the outstanding orders,
// one line per open order with its total, and the order detail listing, the
// lines of every open order grouped by order.

#include <filesystem>

namespace platform {
class ReportCatalogue;
struct ReportRequest;
}  // namespace platform

namespace orders {

inline constexpr const char* kOutstandingOrdersReport = "ord_pend.rpt";
inline constexpr const char* kOrderDetailReport = "ord_detl.rpt";

void registerOrderReports(platform::ReportCatalogue& catalogue);

// The request of a Reports menu command: the report file in the data folder
// and nothing else; the definition selects, sorts and totals.
platform::ReportRequest orderReportRequest(const std::filesystem::path& dataPath, const char* reportFile);

}  // namespace orders
