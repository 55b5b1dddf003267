#pragma once
// Fields of MULTICAT records read back through the layouts that the
// MULTICAT writer writes them with (multicat_layouts), so reader and writer
// can never disagree on a column.

#include "mfrfiles/record_layout.h"
#include "platform/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace msaconv {

// One line of a MULTICAT file, as the file holds it (Windows-1252 columns).
class MulticatRecord {
public:
    explicit MulticatRecord(std::string_view utf8Line);

    // "HID", "SID", "BID", "PUR", "TOT" or whatever the first three columns hold.
    std::string type() const;
    // The field's columns as UTF-8, blanks at both ends removed (untrimmed
    // with trim false); the part a short line lacks reads as blanks.
    std::string field(const mfrfiles::RecordLayout& layout, std::string_view name, bool trim = true) const;

private:
    std::string bytes_;
};

// A text of digits only (after the trim), with at most one leading sign: the
// numbers the files hold. Blank and "12a" are not numbers.
std::optional<std::int64_t> wholeNumber(std::string_view text);
// An amount of the file ("-0000012.00"), also read without the point.
std::optional<double> amount(std::string_view text);
// A calendar date written m/d/yyyy (leading zeros allowed).
std::optional<platform::Date> monthDayYear(const std::string& text);

}  // namespace msaconv
