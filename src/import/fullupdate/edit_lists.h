#pragma once
// The reports of the staged import: the edit lists of the staged rows that
// the warnings review prints, and the do-not-warn list (noWarnings.rpt).
// The edit lists read the staging database; with the formula showDismissed
// at 0 they leave out the rows whose item is on the do-not-warn list.

#include "platform/report.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fullupdate {

inline constexpr const char* kNoWarningsReport = "noWarnings.rpt";

// The review's report list: position 0 "Select a Report", then the eight
// edit lists.
std::vector<std::string> editListEntries();
// printReport: the request of list position 1 to 8.
platform::ReportRequest editListRequest(int position, bool includeDismissed, const std::filesystem::path& dataPath);
platform::ReportRequest noWarningsRequest(const std::filesystem::path& dataPath);

void registerStagedReports(platform::ReportCatalogue& catalogue);

}  // namespace fullupdate
