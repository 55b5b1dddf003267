#pragma once
// The field helpers every engine import shares: RecordText splits a record
// line once and cuts its fields (GetData, one field of a fixed-column line),
// MyDbl reads a field as a number under the exports' dash rule, MyBool and
// MyDate read a flag and a six-digit date; and the plain conversions that
// turn field text into stored values.

#include "platform/error.h"
#include "platform/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace importengine {

// One record line of an import file, split once. The files hold one byte a
// character (Windows-1252) and the line is read into UTF-8, so a column is a
// character of the line, never a byte of it: "JOSÉ DELI" takes nine columns
// as it does in the file. The comma- and tab-separated fields are split the
// first time they are asked for and kept. The line must outlive the record.
class RecordText {
public:
    explicit RecordText(std::string_view line);

    std::string_view line() const { return line_; }
    // The characters from the 1-based column `start` on, at most `width` of
    // them, blanks kept; shorter at the end of the line, empty past it. A
    // start below 1 or a negative width is error 5 (the callers pass
    // constant columns).
    std::string columns(int start, int width) const;
    // The comma-separated fields (splitCommas) and the tab-separated ones
    // (splitTabs).
    const std::vector<std::string_view>& commaFields() const;
    const std::vector<std::string>& tabFields() const;

private:
    std::size_t byteOf(std::size_t column) const { return starts_.empty() ? column : starts_[column]; }
    std::size_t characters() const { return starts_.empty() ? line_.size() : starts_.size() - 1; }

    std::string_view line_;
    // Where each character begins, and the end; empty while every character
    // is one byte.
    std::vector<std::size_t> starts_;
    mutable std::optional<std::vector<std::string_view>> commas_;
    mutable std::optional<std::vector<std::string>> tabs_;
};

// One field of a line: RecordText(strData).columns(fldStart, fldLength).
std::string GetData(std::string_view strData, int fldStart, int fldLength);

// Where a field of an import file was read: the file's name and the line
// (from 1).
struct FieldPlace {
    std::string file;
    int line = 0;
};

// A field that did not convert: the conversion's own error (its number and
// description) and where the field lies, so that the box can name the file,
// the line and the field.
class FieldError : public platform::Error {
public:
    FieldError(const platform::Error& cause, std::string place)
        : platform::Error(cause.number(), cause.description()), place_(std::move(place))
    {
    }
    // File ianal.ust, line 4, field quantity: "12X".
    const std::string& place() const noexcept { return place_; }

private:
    std::string place_;
};

// The conversions below, for a field of a file's line: an error raised is a
// FieldError naming the file, the line, the field and its text.
class FieldReader {
public:
    explicit FieldReader(FieldPlace place) : place_(std::move(place)) {}

    std::int32_t wholeNumber(std::string_view field, std::string_view text) const;
    std::int16_t shortWholeNumber(std::string_view field, std::string_view text) const;
    double number(std::string_view field, std::string_view text) const;
    platform::Date dateOf(std::string_view field, std::string_view text) const;

    [[noreturn]] void fail(const platform::Error& cause, std::string_view field, std::string_view text) const;

private:
    FieldPlace place_;
};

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
