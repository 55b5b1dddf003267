#pragma once
// The run state of the programme-file screen: the week, the options, the
// counts and totals of the run and the names of the files written. The
// extract, the writers and the run summary share it; it lives as long as the
// screen and nothing of it is stored.

#include "platform/value.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace mfrfiles {

// The output files of a run, as the run summary dialog copies them.
struct OutputFiles {
    std::string strShortFileName;        // name without folder
    std::filesystem::path strFileName;   // full path of the (first) file
    std::filesystem::path strFileName2;  // full path of the second file of a pair
    std::string strProgram;              // programme text of the run
};

struct ProgrammeRun {
    platform::Date startDate{};
    platform::Date endDate{};
    platform::Date creationDate{};

    std::int64_t ttlUIR = 0;  // item records
    std::int64_t ttlROI = 0;  // customer records
    std::int32_t ttlPCH = 0;  // sales records
    double ttlQuantity = 0;   // total units
    double ttlDollars = 0;    // total dollars

    int qCount = 0;         // 1: report end-of-quarter stock in place of on-hand stock
    bool overwrite = false;  // "Overwrite Previously Submitted Inventory"

    std::string strProgram;  // the programme description, trimmed
    std::filesystem::path strFileName;
    std::filesystem::path strFileName2;
    std::string strShortFileName;

    void zeroTotals()
    {
        ttlUIR = ttlROI = 0;
        ttlPCH = 0;
        ttlQuantity = ttlDollars = 0;
    }
    OutputFiles files() const { return {strShortFileName, strFileName, strFileName2, strProgram}; }
};

}  // namespace mfrfiles
