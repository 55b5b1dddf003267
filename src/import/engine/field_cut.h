#pragma once
// The field helpers every engine import shares: GetData cuts a field out of
// a fixed-column line, MyDbl reads a field as a number under the exports'
// dash rule, MyBool and MyDate read a flag and a six-digit date; and the
// plain conversions that turn field text into stored values.

#include "platform/value.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace importengine {

// The characters of `strData` from the 1-based column `fldStart` on, at most
// `fldLength` of them, blanks kept; shorter at the end of the line, empty
// past it. A start below 1 or a negative width is error 5 (the callers pass
// constant columns).
std::string GetData(std::string_view strData, int fldStart, int fldLength);

// The field as a number: blanks trimmed (the trimmed text written back), the
// first dash anywhere read as a minus sign and taken out ("12.50-" and
// "-12.50" are -12.5, "12-50" is -1250). A text that is no number shows
// "Invalid Data: <text> Reference: <strRef> - Set to 0" and gives 0; it never
// throws.
double MyDbl(std::string& strTest, std::string_view strRef);

// True only for "Y" or "y".
bool MyBool(std::string_view strTest);

// Six characters mmddyy as a date; otherwise "Invalid Date: <strDate> Item #
// <strItem> Set to Today's Date" and `today`.
platform::Date MyDate(std::string_view strDate, std::string_view strItem, platform::Date today);

// The plain conversions of import fields. Each throws Error(13) (type
// mismatch) when the text is no number or no date, Error(6) when a whole
// number does not fit.
std::int32_t wholeNumber(std::string_view text);       // halves to even, 32 bits
std::int16_t shortWholeNumber(std::string_view text);  // the same, 16 bits
double number(std::string_view text);
platform::Date dateOf(std::string_view text);  // m/d/yyyy, m-d-yyyy, m/d/yy (00-29 -> 20xx)
bool isNumber(std::string_view text);

}  // namespace importengine
