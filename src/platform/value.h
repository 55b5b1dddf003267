#pragma once
// Field values, money and dates as the stored records and the shared
// routines see them. Number and date rules follow US conventions and never
// the machine's locale.

#include "platform/error.h"

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// A fixed-point amount with four decimals, held as a count of
// ten-thousandths. Conversions into it round halves to even at the fourth
// decimal; sums and products of currency amounts are exact.
class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency fromTicks(std::int64_t ticks) { Currency c; c.ticks_ = ticks; return c; }
    // Throws Error(Overflow) beyond the range of a currency amount.
    static Currency fromDouble(double v);
    static Currency fromLong(std::int64_t whole);
    // Decimal text ("12.3456", "-0.145", "1,234.5"), read by the number rules;
    // rounds halves to even beyond the fourth decimal. nullopt when the text
    // is no number; Error(Overflow) when it is beyond the range.
    static std::optional<Currency> parse(std::string_view text);

    constexpr std::int64_t ticks() const { return ticks_; }
    double toDouble() const { return static_cast<double>(ticks_) / 10000.0; }
    // Shortest decimal form: "12.5", "0.145", "-3", "0".
    std::string toString() const;

    friend constexpr auto operator<=>(Currency, Currency) = default;
    friend Currency operator+(Currency a, Currency b);
    friend Currency operator-(Currency a, Currency b);
    friend Currency operator-(Currency a) { return fromTicks(-a.ticks_); }
    // Products are rounded half to even at the fourth decimal.
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator*(Currency a, std::int64_t n);
    Currency& operator+=(Currency o) { *this = *this + o; return *this; }
    Currency& operator-=(Currency o) { *this = *this - o; return *this; }

private:
    std::int64_t ticks_ = 0;
};

using Date = std::chrono::year_month_day;

// A Date/Time field: a calendar date with an optional time of day.
struct DateTime {
    Date date{};
    std::chrono::seconds time{0};  // since midnight

    DateTime() = default;
    DateTime(Date d, std::chrono::seconds t = std::chrono::seconds{0}) : date(d), time(t) {}
    friend auto operator<=>(const DateTime&, const DateTime&) = default;
    bool hasTime() const { return time.count() != 0; }
};

// Date helpers for the forms the files and messages use.
namespace dates {
Date make(int y, unsigned m, unsigned d);
Date addDays(Date d, int days);
int daysBetween(Date from, Date to);          // to - from
std::string yyyymmdd(Date d);                 // 20261212
std::string yymmdd(Date d);                   // 261212
std::string mdyyyy(Date d);                   // 12/12/2026 (month/day zero-padded)
std::string iso(Date d);                      // 2026-12-12 (storage form)
std::string iso(const DateTime& d);           // 2026-12-12 or 2026-12-12 10:30:00
std::optional<DateTime> parseIso(std::string_view text);
// The platform's date test and conversion: m/d/yyyy, m/d/yy (two-digit
// years 00-29 -> 20xx, 30-99 -> 19xx), m-d-yyyy, yyyy-mm-dd, with an
// optional time; also month names ("Dec 12, 2026").
bool isDate(std::string_view text);
std::optional<DateTime> parse(std::string_view text);
// As the platform shows a date/time: "12/5/2026", "12/5/2026 10:30:00 AM".
std::string toText(const DateTime& d);
// Serial day numbers (days since 12/30/1899, the time as the fraction), as a
// date converts to and from a number.
double toSerial(const DateTime& d);
DateTime fromSerial(double serial);  // Error(Overflow) outside 1/1/100..12/31/9999
}  // namespace dates

// The platform's number rules (US conventions).
namespace numbers {
// Is this text a number: optional blanks, sign, digits with thousands
// separators, a decimal point, an exponent; also &H hex and &O octal. A comma
// separates thousands only before exactly three digits ("1,234.5"), and one
// right after the last digit at the end ends the number ("5," is 5, as a
// field separator left on an exported line); any other comma ("1,5", a
// decimal comma) makes the text no number.
bool isNumeric(std::string_view text);
std::optional<double> parse(std::string_view text);
// Number to text as messages and string conversion show it: up to 15
// significant digits, no trailing zeros, no thousands separators, no leading
// blank: "12", "0.5", "-0.5", "0.0001", "1E-05", "1E+20",
// "1.23456789012346E+17" (fixed form from 1E-4 up to 15 whole digits).
std::string toText(double v);
// The same without the zero in front of the decimal point of a value below
// one: ".5", "-.5" (the form the zero-filled file fields are built from).
std::string toTextNoLeadingZero(double v);
// v with `decimals` (0 or more) places after the point, as printf's "%.*f"
// writes it in the C locale (the binary value rounded, no thousands
// separators), whatever the user's locale: "1.50", "-0.25",
// "1234567890123456.50".
std::string toFixed(double v, int decimals);
// To a 32-bit whole number, halves to even; throws Error(Overflow).
std::int32_t toInt32(double v);
std::int64_t roundHalfEven(double v);  // Error(Overflow) beyond 64 bits
// The whole part of v after converting it to an exact decimal of 15
// significant digits, so that a value a hair short of a whole number in
// double precision counts as that number (100.99999999999997 -> 101).
double wholePart15(double v);
}  // namespace numbers

// The general value of a record field, a control or a shared routine's
// argument.
class Value {
public:
    // Kind::Date lives in the enum's own scope; GCC 12 still takes it for a
    // second platform::Date.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
    enum class Kind { Empty, Null, Long, Currency, Double, Text, Bool, Date };
#pragma GCC diagnostic pop

    Value() = default;  // empty: never assigned
    static Value null() { Value v; v.data_ = NullTag{}; return v; }
    Value(int v) : data_(static_cast<std::int64_t>(v)) {}
    Value(long v) : data_(static_cast<std::int64_t>(v)) {}
    Value(long long v) : data_(static_cast<std::int64_t>(v)) {}
    Value(unsigned v) : data_(static_cast<std::int64_t>(v)) {}
    Value(unsigned long v) : data_(static_cast<std::int64_t>(v)) {}
    Value(unsigned long long v) : data_(static_cast<std::int64_t>(v)) {}
    Value(double v) : data_(v) {}
    Value(Currency v) : data_(v) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(std::string_view v) : data_(std::string(v)) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(Date d) : data_(DateTime(d)) {}
    Value(DateTime d) : data_(d) {}
    Value(bool b) : data_(BoolTag{b}) {}  // a yes/no, not the number 1
    static Value boolean(bool b) { return Value(b); }
    template <class T> Value(T*) = delete;  // no pointer-to-bool surprises

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isText() const { return kind() == Kind::Text; }
    // A number, a yes/no, or a text that reads as a number.
    bool isNumeric() const;
    bool isNumber() const;  // Long, Currency, Double or Bool held as such

    // Conversions. Null throws Error(InvalidUseOfNull); a text that is not a
    // number throws Error(TypeMismatch); empty reads as 0 / "".
    double toDouble() const;
    double toDoubleOr0() const { return isNull() ? 0.0 : toDouble(); }  // Null reads as 0 too
    std::int64_t toInt64() const;          // rounds halves to even
    std::int32_t toInt32() const;          // rounds halves to even, Error(Overflow)
    Currency toCurrency() const;
    bool toBool() const;                    // number != 0; "True"/"False"; yes = -1
    DateTime toDateTime() const;            // Error(TypeMismatch) when not a date
    // The value as text: numbers by numbers::toText, currency in its shortest
    // form, yes/no as "True"/"False", dates as m/d/yyyy (with time when held).
    // Null throws Error(InvalidUseOfNull); empty gives "".
    std::string toText() const;
    // As toText, but null gives "".
    std::string textOr(std::string_view ifNull = "") const;

    // Typed access without conversion (precondition: kind matches).
    std::int64_t asLong() const { return std::get<std::int64_t>(data_); }
    const std::string& asText() const { return std::get<std::string>(data_); }
    double asDouble() const { return std::get<double>(data_); }
    Currency asCurrency() const { return std::get<Currency>(data_); }
    bool asBool() const { return std::get<BoolTag>(data_).b; }
    const DateTime& asDateTime() const { return std::get<DateTime>(data_); }

    // Comparison as the platform compares two values: numbers as numbers,
    // texts without regard to case, a number with a numeric text as numbers.
    // Empty reads as 0 against a number and as "" against a text; a yes/no
    // is a number (-1 / 0); a date against a text takes the text as a date.
    // Null compares as unequal to everything, itself included; so does a
    // number with a text that is no number.
    friend bool operator==(const Value& a, const Value& b);
    // -1, 0, 1; throws Error(TypeMismatch) for a number and a non-numeric text
    // (or a date and a text that is no date). Null sorts before everything.
    static int compare(const Value& a, const Value& b);

private:
    struct NullTag { bool operator==(const NullTag&) const = default; };
    struct BoolTag { bool b; bool operator==(const BoolTag&) const = default; };
    std::variant<std::monostate, NullTag, std::int64_t, Currency, double, std::string, BoolTag, DateTime> data_;
};

}  // namespace platform
