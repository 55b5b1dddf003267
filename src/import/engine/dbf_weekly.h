#pragma once
// importDbf's logic: the week's sales lines of weekly.dbf, each with its
// item's stock after the sale, checked against the masters; the export
// posts the good lines and sets the stock from them.
//
// The table is read whole and every line checked before anything is
// written; the export is one transaction (the stock clear, the rows and
// the stock figures), so a failure leaves the database as it was.

#include "platform/dbf_table.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class Database;
}

namespace importengine {

struct WeeklyCheck {
    std::int64_t lines = 0;
    std::int64_t warnings = 0;          // one per failed check
    std::vector<std::string> entries;   // one per line with a warning, for the list
};

struct WeeklyExport {
    WeeklyCheck check;
    std::int64_t posted = 0;
    double quantity = 0;
    bool cancelled = false;  // lines already in the sales record, and the user said No
};

// Asked when lines of the table are in the sales record already (how many,
// of how many); true posts them again.
using PostAgain = std::function<bool(std::int64_t already, std::int64_t lines)>;

// Validation: nothing is written.
WeeklyCheck validateWeekly(platform::Database& db, const platform::DbfTable& table);
// Export: the good lines into Item_Tracking (with PRICE when `exportPrice`),
// the stock of every item cleared and set to the ONHAND of its last posted
// line. Lines the sales record holds already are posted again only when
// `postAgain` says so; otherwise nothing changes.
WeeklyExport exportWeekly(platform::Database& db, const platform::DbfTable& table, bool exportPrice,
                          const PostAgain& postAgain);

std::string weeklyNotFoundText(const std::filesystem::path& dataPath);
std::string validationText(const WeeklyCheck& check);
std::string exportText(const WeeklyExport& result);

}  // namespace importengine
