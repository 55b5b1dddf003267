#pragma once
// The staged import's validation: the report-style sales report
// Invoices.csv and on-hand report Inventory.csv are read into the staging
// tables, each line matched against the masters by its alternate numbers;
// nothing reaches the main database until the posting.
//
// A validation empties its staging table, then stages the whole file in
// one transaction. A sales line whose quantity or date is unusable is logged
// as "will not be processed" and is not staged, so it can never be posted
// with a made-up value. The header values of an invoice (customer number
// and name, date, invoice number) start empty for every invoice, so a
// detail line never takes the customer of the invoice before it.

#include "import/engine/import_port.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value.h"

namespace fullupdate {

inline constexpr const char* kSalesReport = "Invoices.csv";
inline constexpr const char* kStockReport = "Inventory.csv";

// parseLine / parseLineInv: the first `count` comma-ended fields of a line;
// the text after the last comma is no field, quotes mean nothing, nothing
// is trimmed.
std::vector<std::string> reportFields(std::string_view line, std::size_t count);

// A number as the reports write quantities and amounts: blanks around it, a
// sign, a leading dollar sign and thousands separators allowed ("$1,234.50").
std::optional<double> reportNumber(std::string_view text);

struct StagingPaths {
    std::filesystem::path mainDb;
    std::filesystem::path stagingDb;
    std::filesystem::path importFolder;
    platform::Date today{};
};

enum class StagingOutcome {
    Staged,    // the file is staged, and the user goes on
    Missing,   // no such file: nothing staged
    Failed,    // an error, shown: nothing staged from the file
    Declined,  // invalid data, and the user said No
};

struct StagingResult {
    StagingOutcome outcome = StagingOutcome::Failed;
    int warnings = 0;           // counted warnings, including those carried in
    int customerWarnings = 0;   // customers (number and name) not found
    std::int64_t lines = 0;     // lines read
    std::int64_t staged = 0;    // rows staged
};

// verifyTamrock: `warnings` carried in is 0.
StagingResult stageSalesReport(const StagingPaths& paths, importengine::ImportPort& port);
// verifyTamrockInventory: the count goes on from `warningsBefore` (the
// sales report's, in a run of both).
StagingResult stageStockReport(const StagingPaths& paths, importengine::ImportPort& port, int warningsBefore);

}  // namespace fullupdate
