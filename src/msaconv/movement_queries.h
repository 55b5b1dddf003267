#pragma once
// The item movement report's runs: for the chosen version, level and
// entries, the report file, the query that feeds it, the record-selection
// formula and the line describing the selection (formula selectionText).
//
// Typed numbers are parsed first; the formula is written from the parsed
// values, and the rows are selected by a WHERE clause whose values are all
// bound parameters, never the typed text.

#include "platform/database.h"
#include "platform/report.h"
#include "platform/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace msaconv {

enum class MovementVersion { Customer, Item, VendorSummary };
enum class MovementLevel { Summary, Detail, Totals };

// The screen's entries as their boxes show them after their own checks.
struct MovementEntries {
    MovementVersion version = MovementVersion::Customer;
    MovementLevel level = MovementLevel::Summary;
    std::string customer = "All";
    std::string state = "All";
    std::string vendor = "All";
    std::string from = "0";
    std::string to = "999999";
    std::string item = "0";
    std::string start;  // m/d/yyyy
    std::string end;
    bool component = false;
    bool nys = false;
    bool credit = false;
};

// The entries parsed: nothing for All (or an item number of 0).
struct MovementSelection {
    std::optional<std::int64_t> customer;
    std::optional<std::string> state;
    std::optional<std::int64_t> vendor;
    std::optional<std::int64_t> item;
    std::int64_t from = 0;
    std::int64_t to = 999999;
    platform::Date start{};
    platform::Date end{};
};

struct MovementRun {
    std::string reportName;    // without folder
    platform::ReportQuery query;  // the rows, without conditions
    std::string selectionText; // formula 0: "selectionText='...'"
    std::string recordSelect;  // the record-selection formula
    MovementSelection selection;
    bool componentColumns = false;
};

// Error(TypeMismatch) when a date does not read as m/d/yyyy; numbers the
// boxes let through are parsed, anything else is All / 0 as the boxes' own
// checks would have made it.
MovementRun movementRun(const MovementEntries& entries);

// The report file of the version, level and check boxes.
std::string movementReportName(const MovementEntries& entries);

// The report request of the run: the selection as conditions whose values
// are bound, formula selectionText, the query and the report file.
platform::ReportRequest movementRequest(const MovementRun& run);

// The query of the run with the selection as a WHERE clause, and its values.
struct SelectedRows {
    std::string sql;
    platform::Params params;
};
SelectedRows selectedRows(const MovementRun& run);

// The boxes' checks when the focus leaves them: the text the box keeps.
std::string checkNumberOrAll(const std::string& text);  // customer, vendor
std::string checkState(const std::string& text);
std::string checkNumber(const std::string& text, const std::string& fallback);  // sort and item numbers
// m/d/yyyy of a valid date; nothing when the text is no date.
std::optional<platform::Date> parseEntryDate(const std::string& text);
std::string entryDateText(platform::Date d);

}  // namespace msaconv
