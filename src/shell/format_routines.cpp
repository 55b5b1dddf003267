#include "shell/format_routines.h"

#include "platform/codec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

namespace shell {

using platform::Error;
namespace err = platform::err;

namespace {

std::function<void()>& beepHandler()
{
    static std::function<void()> handler;
    return handler;
}

std::string trimBlanks(std::string_view s)
{
    std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return "";
    std::size_t last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

std::string padStart(const Value& value)
{
    return value.isNull() ? std::string(" ") : trimBlanks(value.toText());
}

std::size_t fillNeeded(const std::string& text, int width)
{
    std::size_t length = platform::cp1252Length(text);
    return width > 0 && length < static_cast<std::size_t>(width) ? static_cast<std::size_t>(width) - length : 0;
}

Value absoluteValue(const Value& v)
{
    switch (v.kind()) {
    case Value::Kind::Long:
        if (v.asLong() == std::numeric_limits<std::int64_t>::min())
            throw Error(err::Overflow);
        return Value(v.asLong() < 0 ? -v.asLong() : v.asLong());
    case Value::Kind::Currency: return Value(-v.asCurrency());
    case Value::Kind::Bool: return Value(v.asBool() ? 1 : 0);
    default: return Value(std::fabs(v.toDouble()));
    }
}

// The zero or positive value as ZeroPad fills it: whole numbers in full,
// other numbers without a zero in front of the decimal point.
std::string zeroPadDigits(const Value& v)
{
    switch (v.kind()) {
    case Value::Kind::Long: return std::to_string(v.asLong());
    case Value::Kind::Bool: return v.asBool() ? "1" : "0";
    case Value::Kind::Currency: {
        std::string text = v.asCurrency().toString();
        return text.rfind("0.", 0) == 0 ? text.substr(1) : text;
    }
    case Value::Kind::Date: return v.toText();
    default: return platform::numbers::toTextNoLeadingZero(v.toDouble());
    }
}

}  // namespace

void setBeepHandler(std::function<void()> handler)
{
    beepHandler() = std::move(handler);
}

void Beep()
{
    if (beepHandler())
        beepHandler()();
}

int FilterNumericKey(int keyAscii)
{
    // The comma reaches the box so that the box's rule reads it: a
    // thousands separator ("1,234.50") or, typed as a decimal comma
    // ("67,75", the keypad's decimal key on a German keyboard), refused
    // with the box's message. Dropping it would make "67,75" 6775.
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8 || keyAscii == '.' || keyAscii == ',')
        return keyAscii;
    Beep();
    return 0;
}

std::string PadRight(const Value& value, int width)
{
    std::string text = padStart(value);
    text.append(fillNeeded(text, width), ' ');
    return text;
}

std::string PadLeft(const Value& value, int width)
{
    std::string text = padStart(value);
    return std::string(fillNeeded(text, width), ' ') + text;
}

namespace {

// The digits of a number's size filled with zeros to the width; the sign,
// when there is one, takes the place of the first zero.
std::string zeroFilled(std::string digits, bool negative, int width)
{
    const std::size_t fill = fillNeeded(digits, width);
    if (fill == 0)
        return negative ? "-" + digits : digits;
    digits.insert(0, fill, '0');
    if (negative)
        digits[0] = '-';
    return digits;
}

// Up to 15 digits and nothing else (a number stored as text: "0010").
bool isPlainDigits(const std::string& text)
{
    return !text.empty() && text.size() <= 15 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string ZeroPad(Value& value, int width)
{
    if (value.isNull() || value.isEmpty() || (value.isText() && value.asText().empty()))
        value = Value(0);
    bool negative = false;
    if (Value::compare(value, Value(0)) < 0) {
        value = absoluteValue(value);
        negative = true;
    }
    return zeroFilled(zeroPadDigits(value), negative, width);
}

std::string ZeroPad(const Value& value, int width)
{
    // A whole number (every key, count and amount in hundredths, and the
    // digits of a number kept as text) is filled here as below, without the
    // copy and the general comparison: the digits of a whole double under
    // 1E15 are its integer's.
    std::optional<std::int64_t> whole;
    if (value.kind() == Value::Kind::Long && value.asLong() != std::numeric_limits<std::int64_t>::min())
        whole = value.asLong();
    else if (value.kind() == Value::Kind::Double && std::trunc(value.asDouble()) == value.asDouble() &&
             std::fabs(value.asDouble()) < 1e15)
        whole = static_cast<std::int64_t>(value.asDouble());
    else if (value.isText() && isPlainDigits(value.asText())) {
        const std::string& digits = value.asText();
        whole.emplace();
        std::from_chars(digits.data(), digits.data() + digits.size(), *whole);
    }
    if (whole)
        return zeroFilled(std::to_string(*whole < 0 ? -*whole : *whole), *whole < 0, width);
    Value copy = value;
    return ZeroPad(copy, width);
}

std::string InsertDecimalPoint(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (text.size() < (negative ? 4u : 3u))
        throw Error(err::InvalidProcedureCall);
    std::string_view head = text.substr(0, text.size() - 2);
    std::string_view tail = text.substr(text.size() - 2);
    std::string out = negative ? "-" : "";
    out.append(head.substr(negative ? 2 : 1));
    out += '.';
    out.append(tail);
    return out;
}

Value RemoveFirstDash(Value& value)
{
    if (value.isNull())
        return value;
    value = Value(trimBlanks(value.toText()));
    const std::string& text = value.asText();
    std::size_t dash = text.find('-');
    if (dash == std::string::npos)
        return value;
    return Value(text.substr(0, dash) + text.substr(dash + 1));
}

Value RemoveFirstDash(const Value& value)
{
    Value copy = value;
    return RemoveFirstDash(copy);
}

double Round2(const Value& value)
{
    if (value.isNull() || !value.isNumeric())
        return 0.0;
    double v = value.toDouble();
    // A whole number of up to seven digits rounds to itself: the shortcut
    // skips the decimal text below, which gives the same for it.
    if (std::trunc(v) == v && std::fabs(v) < 1e7)
        return v == 0 ? 0.0 : v;
    double sign = v < 0 ? -1.0 : 1.0;
    double m = (std::fabs(v) + 0.005) * 100.0;
    // Exact decimal of 15 digits first, then the whole part, so that a sum a
    // hair short of a whole number still rounds up.
    double cents = platform::numbers::wholePart15(m);
    return cents == 0 ? 0.0 : sign * (cents / 100.0);
}

double ToLong(const Value& value)
{
    if (value.isNull() || !value.isNumeric())
        return 0.0;
    return static_cast<double>(value.toInt32());
}

platform::Currency CalcSalesTax(const Value& price, const Value& quantity, const Value& taxRate)
{
    if (price.isNull() || quantity.isNull() || taxRate.isNull())
        throw Error(err::InvalidUseOfNull);
    double product = price.toDouble() * quantity.toDouble() * taxRate.toDouble();
    return platform::Currency::fromDouble(product);
}

Value NullToSpace(const Value& value)
{
    return value.isNull() ? Value(" ") : value;
}

std::string SqlQuote(Value& value)
{
    if (value.isNull())
        value = Value("");
    std::string out;
    for (char c : value.toText()) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out;
}

std::string SqlQuote(const Value& value)
{
    Value copy = value;
    return SqlQuote(copy);
}

}  // namespace shell
