#pragma once
// The stock and sales steps of the full update: inv.txt replaces the stock
// on hand of every item; sales.txt is checked line by line (customer by
// telephone, item by alternate number, quantity, date, price) and its
// faultless lines are appended to Item_Tracking.
//
// The stock step and the sales posting are one transaction each: a failure
// leaves the stock and the sales record as they were. Lines the sales
// record already holds are posted again only when the user says so.

#include "import/engine/import_port.h"
#include "import/fullupdate/olvane_state.h"

#include <cstdint>
#include <string>

namespace platform {
class Database;
}

namespace fullupdate {

// The stock quantity of inv.txt: digits and decimal points kept, anything
// else dropped ("12 cs" -> 12, "1,200" -> 1200); a dash anywhere makes it
// negative ("-5" -> -5). Nothing when the digits read as no number.
struct StockQuantity {
    std::string cleaned;  // the digits and points kept, as logged
    std::optional<double> value;
};
StockQuantity stockQuantity(std::string_view field);

// processInventory: false when inv.txt is missing (after its message).
// Errors are thrown after the rollback.
bool processInventory(platform::Database& db, OlvaneState& state, importengine::ImportPort& port);

// verifySales: sets state.OK_SALES (false when the file is missing, or the
// user declines after faulty lines). Errors are thrown.
void verifySales(platform::Database& db, OlvaneState& state, importengine::ImportPort& port);

struct SalesTotals {
    std::int64_t lines = 0;
    double quantity = 0;
    std::int64_t errors = 0;
};
// processSales: posts the faultless lines; false when nothing was posted
// (sales.txt missing, or the user declined to post lines that the sales
// record already holds).
bool processSales(platform::Database& db, OlvaneState& state, importengine::ImportPort& port,
                  SalesTotals* totals = nullptr);

// The five-character status of a sales line: customer, item, quantity,
// date, price, each "1" when it failed.
struct CheckedSale {
    std::string status = "00000";
    std::int32_t customer = 0, item = 0, invoice = 0;
    double quantity = 0, price = 0;
    platform::DateTime date{};
    bool faultless() const { return status == "00000"; }
};
CheckedSale checkSale(platform::Database& db, const std::vector<std::string>& fields);

}  // namespace fullupdate
