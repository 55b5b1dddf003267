#pragma once
// The checks of the "&Utilities" menu for ALT item numbers and UPCs that
// more than one item holds. Several imports and order entry find items by
// these two keys, so a duplicated value makes those searches ambiguous. The
// checks only report: a listing of every duplicated value with the number
// of items holding it, then the count of duplicated values. Items without
// a value are never counted; the UPC 0 (an item without a UPC) is left out.

#include "platform/report.h"

#include <string>

namespace shell {

enum class DuplicateCheck { AltItem, Upc };

// The report of each check, registered in the report catalogue.
inline constexpr const char* kDuplicateAltItemReport = "dupaltitem.rpt";
inline constexpr const char* kDuplicateUpcReport = "dupupc.rpt";
void registerDuplicateReports(platform::ReportCatalogue& catalogue);

platform::ReportRequest duplicateReportRequest(DuplicateCheck check);
// How many values are duplicated (three items sharing one value count 1).
int duplicateCount(platform::Database& db, DuplicateCheck check);

// "Check For Duplicate ALT ITEM" / "Check For Duplicate UPC".
std::string duplicateCheckTitle(DuplicateCheck check);
// "Processing Complete. Total Duplicates: " and the count.
std::string duplicateCheckDone(int count);

}  // namespace shell
