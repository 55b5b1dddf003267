/*
 * Turns field values into fixed-width record lines and names any value a column cannot hold.
 * RecordFileWriter::write calls formatRecord, which calls formatField for each field of the layout
 * in order. formatField calls formatValue, which picks a helper by FieldFormat. Every refusal
 * becomes a RecordFieldError that names the record, field, value and width. checkLayout holds
 * layouts to contiguous columns from 1 that end exactly at the record length.
 */
#include "mfrfiles/record_layout.h"

#include "platform/codec.h"
#include "shell/format_routines.h"

#include <cmath>
#include <stdexcept>

namespace mfrfiles {

using platform::Value;

namespace {

bool notFinite(const Value& v)
{
    // Only a Double can be NaN or infinite; every other kind counts as finite.
    return v.kind() == Value::Kind::Double && !std::isfinite(v.asDouble());
}

std::string shownValue(const Value& v)
{
    if (v.isNull())
        return "Null";
    if (notFinite(v))
        return std::isnan(v.asDouble()) ? "NaN" : v.asDouble() < 0 ? "-Infinity" : "Infinity";
    return v.toText();
}

[[noreturn]] void refuse(std::string_view record, const FieldSpec& field, const Value& v)
{
    throw RecordFieldError(std::string(record), std::string(field.name), shownValue(v), field.width);
}

std::string cutOrPad(std::string_view text, int width)
{
    return platform::fixedField(text, static_cast<std::size_t>(width));
}

// A text as a record may hold it: control characters (CR, LF, tab...) would
// break or shift the fixed-width line, so each becomes a blank.
std::string blankControls(std::string text)
{
    // The unsigned cast keeps bytes 0x80 and up, the CP-1252 letters, unchanged; only 0x00 to 0x1F
    // and DEL become blanks.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return text;
}

Value blankControls(const Value& v)
{
    return v.isText() ? Value(blankControls(v.asText())) : v;
}

// Round2 in whole hundredths; the rounded value has at most two decimals,
// so the nearest whole number is exact.
Value hundredths(const Value& v)
{
    // Example: 12.34 gives 1234; a Double like 1234.0000001 after scaling still lands on 1234.
    return Value(static_cast<long long>(std::llround(shell::Round2(v) * 100.0)));
}

// ZeroPad writes a number of more than 15 digits with an exponent
// ("001E+300"): such a number fits no column, however short its text.
bool hasExponent(const std::string& digits)
{
    return digits.find('E') != std::string::npos;
}

std::string zeroPadded(std::string_view record, const FieldSpec& field, const Value& v, const Value& shown)
{
    std::string digits = shell::ZeroPad(v, field.width);
    // The error shows `shown`, the caller's value, not the hundredths handed to ZeroPad.
    if (digits.size() > static_cast<std::size_t>(field.width) || hasExponent(digits))
        refuse(record, field, shown);
    return digits;
}

std::string amountField(std::string_view record, const FieldSpec& field, const Value& v)
{
    std::string digits = zeroPadded(record, field, hundredths(v), v);
    // InsertDecimalPoint drops the character after the sign as a fill zero:
    // a value that needs that place does not fit.
    const std::size_t dropped = digits[0] == '-' ? 1 : 0;
    // Example, width 9: 12.5 becomes 1250, padded to 000001250, which passes. 1234567.89 becomes
    // 123456789, nine digits starting with 1, so it is refused because the dropped place is
    // needed.
    if (digits.size() != static_cast<std::size_t>(field.width) || digits.size() < dropped + 3 || digits[dropped] != '0')
        refuse(record, field, v);
    return shell::InsertDecimalPoint(digits);
}

std::string upcField(std::string_view record, const FieldSpec& field, const Value& v)
{
    std::string digits = shell::ZeroPad(v, field.width);
    const auto width = static_cast<std::size_t>(field.width);
    if (hasExponent(digits))
        refuse(record, field, v);
    if (digits.size() <= width)
        return digits;
    // A negative or fractional number longer than the column cannot be cut by dropping a check
    // digit.
    if (digits[0] == '-' || digits.find('.') != std::string::npos)
        refuse(record, field, v);
    // Example, width 10: 123456789012 loses its last digit to give 12345678901, and the rightmost
    // ten, 2345678901, are kept.
    digits.pop_back();  // the check digit
    return digits.substr(digits.size() - width);
}

std::string dateField(std::string_view record, const FieldSpec& field, const Value& v)
{
    // Accepts a Date value or text that isDate accepts; numbers and other text are refused.
    if (v.kind() != Value::Kind::Date && !(v.isText() && platform::dates::isDate(v.asText())))
        refuse(record, field, v);
    const platform::Date d = v.toDateTime().date;
    return field.format == FieldFormat::DateYmd8 ? platform::dates::yyyymmdd(d) : platform::dates::yymmdd(d);
}

bool isNumberFormat(FieldFormat format)
{
    return format == FieldFormat::Number || format == FieldFormat::Amount || format == FieldFormat::Hundredths ||
           format == FieldFormat::Upc10;
}

std::string formatValue(const FieldSpec& field, const Value& value, std::string_view record)
{
    // An infinite quantity (stored so in the database) fits no column.
    if (isNumberFormat(field.format) && notFinite(value))
        refuse(record, field, value);
    switch (field.format) {
    case FieldFormat::Fixed: return std::string(field.fixed);
    // Text pads right and then cuts, so long text is silently shortened.
    case FieldFormat::Text: return cutOrPad(shell::PadRight(blankControls(value), field.width), field.width);
    case FieldFormat::AsIs: return cutOrPad(blankControls(value.textOr("")), field.width);
    case FieldFormat::Code: {
        const std::string text = blankControls(value.textOr(""));
        // A code is refused rather than cut, because a shortened code would name something else.
        if (platform::cp1252Length(text) > static_cast<std::size_t>(field.width))
            refuse(record, field, value);
        return cutOrPad(text, field.width);
    }
    case FieldFormat::Number: return zeroPadded(record, field, value, value);
    case FieldFormat::Amount: return amountField(record, field, value);
    case FieldFormat::Hundredths: return zeroPadded(record, field, hundredths(value), value);
    case FieldFormat::Upc10: return upcField(record, field, value);
    case FieldFormat::DateYmd8:
    case FieldFormat::DateYmd6: return dateField(record, field, value);
    case FieldFormat::YesNoFlag: return value.isText() && value.asText() == "Y" ? "Y" : "N";
    }
    // Reached only for a FieldFormat value outside the cases above.
    throw std::logic_error("unknown field format");
}

}  // namespace

void checkLayout(const RecordLayout& layout)
{
    int next = 1;
    for (const FieldSpec& f : layout.fields) {
        // Example: a field at column 5 after one ending at column 3 fails here, as does a zero
        // width.
        if (f.column != next || f.width <= 0)
            throw std::logic_error("record " + std::string(layout.name) + ": field " + std::string(f.name) +
                                   " starts at column " + std::to_string(f.column) + ", expected " +
                                   std::to_string(next));
        if (f.format == FieldFormat::Fixed && platform::cp1252Length(f.fixed) != static_cast<std::size_t>(f.width))
            throw std::logic_error("record " + std::string(layout.name) + ": fixed text of " +
                                   std::string(f.name) + " is not " + std::to_string(f.width) + " wide");
        next += f.width;
    }
    // Catches a layout whose last field ends before or past its declared length.
    if (next - 1 != layout.length)
        throw std::logic_error("record " + std::string(layout.name) + " is " + std::to_string(next - 1) +
                               " wide, expected " + std::to_string(layout.length));
}

// TooWide is raised as platform Overflow and NotANumber as TypeMismatch, each with its own
// message.
RecordFieldError::RecordFieldError(std::string record, std::string field, std::string value, int width,
                                   Reason reason)
    : RowError(reason == Reason::TooWide ? platform::err::Overflow : platform::err::TypeMismatch,
                      reason == Reason::TooWide
                          ? "The value " + value + " does not fit the field " + field + " of the " + record +
                                " record (" + std::to_string(width) + " characters)."
                          : "The value " + value + " of the field " + field + " of the " + record +
                                " record is not a number."),
      record_(std::move(record)), field_(std::move(field)), value_(std::move(value))
{
}

RecordValues& RecordValues::set(std::string_view field, Value value)
{
    // A linear search; setting an existing name replaces its value in place, and returning *this
    // lets calls chain.
    for (auto& [name, v] : values_) {
        if (name == field) {
            v = std::move(value);
            return *this;
        }
    }
    values_.emplace_back(std::string(field), std::move(value));
    return *this;
}

const Value& RecordValues::get(std::string_view field) const
{
    for (const auto& [name, v] : values_)
        if (name == field)
            return v;
    // A layout field that was never set is a programming error, not a row problem.
    throw std::logic_error("no value for the field " + std::string(field));
}

std::string formatField(const FieldSpec& field, const Value& value, std::string_view record)
{
    try {
        return formatValue(field, value, record);
    } catch (const RecordFieldError&) {
        throw;
    } catch (const platform::Error& e) {
        // A number too large for any arithmetic on the way (1E+300) does
        // not fit either: named like any other value its column cannot hold.
        if (e.number() == platform::err::Overflow)
            throw RecordFieldError(std::string(record), std::string(field.name), shownValue(value), field.width);
        // Errors other than Overflow and TypeMismatch propagate unchanged.
        if (e.number() != platform::err::TypeMismatch)
            throw;
        throw RecordFieldError(std::string(record), std::string(field.name), shownValue(value), field.width,
                               RecordFieldError::Reason::NotANumber);
    }
}

std::string formatRecord(const RecordLayout& layout, const RecordValues& values)
{
    // Fixed fields ignore their value, so they are given this null instead of being looked up.
    static const Value none;
    std::string line;
    line.reserve(static_cast<std::size_t>(layout.length));
    for (const FieldSpec& f : layout.fields)
        line += formatField(f, f.format == FieldFormat::Fixed ? none : values.get(f.name), layout.name);
    // Lengths are measured in CP-1252 characters, the same unit checkLayout uses.
    if (platform::cp1252Length(line) == static_cast<std::size_t>(layout.length))
        return line;
    // A field came out at another width than its own: name it, with the value.
    for (const FieldSpec& f : layout.fields) {
        // The fixed text is only shown in a message; formatting still uses none.
        const Value& v = f.format == FieldFormat::Fixed ? Value(std::string(f.fixed)) : values.get(f.name);
        const std::string text = formatField(f, f.format == FieldFormat::Fixed ? none : v, layout.name);
        if (platform::cp1252Length(text) != static_cast<std::size_t>(f.width))
            throw RecordFieldError(std::string(layout.name), std::string(f.name), shownValue(v), f.width);
    }
    // Every field came out at its own width, yet the line did not; the whole record is named with
    // its actual length.
    throw RecordFieldError(std::string(layout.name), "(whole record)", std::to_string(platform::cp1252Length(line)),
                           layout.length);
}

void RecordFileWriter::write(const RecordLayout& layout, const RecordValues& values)
{
    // formatRecord finishes or throws before writeLine, so a refused record leaves no partial
    // line.
    file_.writeLine(formatRecord(layout, values));
}

}  // namespace mfrfiles
