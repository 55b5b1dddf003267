#pragma once
// The reports of the customer and vendor screens, for the report catalogue.

namespace platform {
class ReportCatalogue;
}

namespace parties {

// The customer listing "c_list.rpt": every customer with number, name,
// address, city, state, ZIP code and phone, by name unless the request
// sorts otherwise.
inline constexpr const char* kCustomerListing = "c_list.rpt";
// The customer labels "c_label.rpt", named by the report catalogue's row
// "Customer Labels": a label per customer (name, address lines, city, state
// and ZIP code), by name.
inline constexpr const char* kCustomerLabels = "c_label.rpt";

void registerPartyReports(platform::ReportCatalogue& catalogue);

}  // namespace parties
