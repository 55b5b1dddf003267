#pragma once
// How screens, grids and reports show a stored value, and how a text typed
// in such a form is read back.

#include "platform/value.h"

#include <string>
#include <string_view>

namespace platform {

// DisplayFormat::Date lives in the enum's own scope; GCC 12 still takes it
// for a second platform::Date.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class DisplayFormat {
    Text,      // as stored: numbers in their shortest form, dates m/d/yyyy (with the time when held)
    Whole,     // 1,234
    Fixed2,    // 1234.50
    Number2,   // 1,234.50
    Currency,  // $1,234.50, negatives as ($1,234.50)
    Percent,   // a fraction as a whole percentage: 0.256 -> 26%
    // A fraction as a percentage with two decimals: 0.025 -> 2.50%. Typed
    // with a percent sign it is a percentage ("2.5%" -> 0.025), without one
    // a fraction (".025" -> 0.025), as rates are entered.
    Percent2,
    Date,      // m/d/yyyy, without the time
    YesNo,     // Yes / No
};
#pragma GCC diagnostic pop

// Null and empty show as "". Numbers round halves away from zero at the
// decimals shown, from their exact decimal text (2.675 -> 2.68). A value that
// is not a number keeps its own text under a number format.
std::string formatValue(const Value& v, DisplayFormat format);

// Numbers are written at the right of a column.
bool alignsRight(DisplayFormat format);

// A text typed in a box or cell of that format, made ready for the field:
// the dollar sign and the percent sign are taken off (a percentage is
// divided by 100), thousands separators are read as numbers::parse reads
// them ("1,5" is no number and stays text), "(1.00)" reads as -1.00,
// "Yes"/"No" as yes/no. The field's own conversion does the rest.
Value parseDisplayText(std::string_view text, DisplayFormat format);

}  // namespace platform
