#pragma once
// The fourteen item movement reports as report definitions, by the file
// names the movement report screen chooses (movementReportName).

#include <string>
#include <vector>

namespace platform {
class ReportCatalogue;
}

namespace msaconv {

// Every file name, in the order of the screen's rules.
const std::vector<std::string>& movementReportFiles();
void registerMovementReports(platform::ReportCatalogue& catalogue);

}  // namespace msaconv
