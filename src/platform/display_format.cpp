/*
 * Turns a stored value into the text that a display format shows, and reads typed text back into a
 * value. formatValue sends every number through fixedDecimal, which rounds on the currency's four
 * exact decimals and falls back to the double's own text beyond the currency's range. grouped
 * inserts the thousands commas and signedText puts a minus in front, while the Currency format
 * wraps negatives in parentheses instead. parseDisplayText takes off the $, % and parentheses that
 * these formats write and reads the rest as a number, and alignsRight picks out the number
 * formats.
 */
#include "platform/display_format.h"

#include "platform/error.h"
#include "platform/text_compare.h"

#include <cstdint>

namespace platform {

namespace {

// Digits of a non-negative whole number with a comma every three places.
std::string grouped(std::string digits)
{
    // Commas go in from the right so that earlier positions stay valid: "1234567" gets one at 4
    // ("1234,567") and one at 1 ("1,234,567"). It is only ever given unsigned digits, because the
    // sign is kept apart.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

// A number with `decimals` places (halves away from zero), optionally with
// thousands separators; the sign is kept apart.
struct Decimal {
    // The sign, held apart so that the Currency format can write it as parentheses rather than a
    // minus.
    bool negative = false;
    // The digits, any commas and the decimals, without a sign.
    std::string text;
};

// The callers here pass 0 or 2 decimals.
Decimal fixedDecimal(const Value& v, int decimals, bool thousands)
{
    // Through the currency's four exact decimals, so that 2.675 shows as 2.68
    // as its decimal text reads, not as the nearest double would round.
    std::int64_t ticks = 0;
    Decimal out;
    if (v.kind() == Value::Kind::Currency) {
        ticks = v.asCurrency().ticks();
    } else {
        try {
            // fromDouble throws an Error when the value lies beyond the currency's range.
            ticks = Currency::fromDouble(v.toDouble()).ticks();
        } catch (const Error&) {
            // Beyond the currency's range: four decimals no longer matter.
            double d = v.toDouble();
            // The magnitude is fixed first, and then only its whole part is grouped, so no comma
            // lands among the decimals.
            const std::string s = numbers::toFixed(d < 0 ? -d : d, decimals);
            auto point = s.find('.');
            std::string whole = s.substr(0, point);
            out.negative = d < 0;
            out.text = (thousands ? grouped(whole) : whole) + (point == std::string::npos ? "" : s.substr(point));
            return out;
        }
    }
    out.negative = ticks < 0;
    // Negated as -(ticks + 1) + 1 so that the most negative tick count does not overflow.
    std::uint64_t mag = out.negative ? static_cast<std::uint64_t>(-(ticks + 1)) + 1 : static_cast<std::uint64_t>(ticks);
    std::uint64_t unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    // The magnitude is rounded, so halves go away from zero. For 2.675, ticks are 26750 and unit
    // is 100, so (26750 + 50) / 100 = 268, which shows as "2" and "68", giving 2.68.
    std::uint64_t scaled = (mag + unit / 2) / unit;
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    std::string whole = std::to_string(scaled / scale);
    out.text = thousands ? grouped(whole) : whole;
    if (decimals > 0) {
        std::string frac = std::to_string(scaled % scale);
        // The fraction is padded with leading zeros. With scaled 205 and two decimals, frac is "5"
        // and the text ends ".05".
        out.text += "." + std::string(static_cast<std::size_t>(decimals) - frac.size(), '0') + frac;
    }
    // A value that rounds to zero loses its sign, so -0.001 shows as "0.00" and not "-0.00".
    if (scaled == 0)
        out.negative = false;
    return out;
}

std::string signedText(const Decimal& d)
{
    return d.negative ? "-" + d.text : d.text;
}

}  // namespace

std::string formatValue(const Value& v, DisplayFormat format)
{
    if (v.isNull() || v.isEmpty())
        return {};
    // Under Text, a numeric text keeps its own spelling instead of being reformatted.
    const bool number = v.isNumeric() && !(v.isText() && format == DisplayFormat::Text);
    switch (format) {
    case DisplayFormat::Text:
        return v.textOr();
    case DisplayFormat::Whole:
        return number ? signedText(fixedDecimal(v, 0, true)) : v.textOr();
    case DisplayFormat::Fixed2:
        return number ? signedText(fixedDecimal(v, 2, false)) : v.textOr();
    case DisplayFormat::Number2:
        return number ? signedText(fixedDecimal(v, 2, true)) : v.textOr();
    case DisplayFormat::Currency: {
        if (!number)
            return v.textOr();
        Decimal d = fixedDecimal(v, 2, true);
        // For example, -1234.5 shows as "($1,234.50)".
        return d.negative ? "($" + d.text + ")" : "$" + d.text;
    }
    case DisplayFormat::Percent:
        if (!number)
            return v.textOr();
        // The value is scaled by 100 as a double and then rounded: 0.256 gives 25.6, which shows
        // as 26%.
        return signedText(fixedDecimal(Value(v.toDouble() * 100.0), 0, true)) + "%";
    case DisplayFormat::Percent2:
        if (!number)
            return v.textOr();
        return signedText(fixedDecimal(Value(v.toDouble() * 100.0), 2, true)) + "%";
    case DisplayFormat::Date:
        // Only the date part is shown. A text that dates::parse cannot read keeps its own text.
        if (v.kind() == Value::Kind::Date)
            return dates::toText(DateTime(v.asDateTime().date));
        if (v.isText())
            if (auto d = dates::parse(v.asText()))
                return dates::toText(DateTime(d->date));
        return v.textOr();
    case DisplayFormat::YesNo:
        // toBool throws an Error for a value it cannot read, and then the value's own text is
        // shown.
        try {
            return v.toBool() ? "Yes" : "No";
        } catch (const Error&) {
            return v.textOr();
        }
    }
    return v.textOr();
}

// Text, Date and YesNo stay at the left.
bool alignsRight(DisplayFormat format)
{
    switch (format) {
    case DisplayFormat::Whole:
    case DisplayFormat::Fixed2:
    case DisplayFormat::Number2:
    case DisplayFormat::Currency:
    case DisplayFormat::Percent:
    case DisplayFormat::Percent2:
        return true;
    default:
        return false;
    }
}

Value parseDisplayText(std::string_view text, DisplayFormat format)
{
    std::string t(text);
    switch (format) {
    case DisplayFormat::Whole:
    case DisplayFormat::Number2:
    case DisplayFormat::Currency:
    case DisplayFormat::Percent:
    case DisplayFormat::Percent2: {
        std::string s;
        bool parenthesised = false;
        // Whether a percent sign was typed is noted before the strip loop drops it, because
        // Percent2 reads the number differently with and without one.
        const bool percentSign = t.find('%') != std::string::npos;
        for (char c : t) {
            if (c == '$' || c == '%')
                continue;
            // Either parenthesis alone marks the number as negative.
            if (c == '(' || c == ')') {
                parenthesised = true;
                continue;
            }
            s += c;
        }
        auto n = numbers::parse(s);
        // Text that is not a number is returned as typed, with any $, % or parentheses still in
        // it.
        if (!n)
            return Value(t);
        double d = parenthesised ? -*n : *n;
        // Percent always divides by 100, while Percent2 divides only when a percent sign was
        // typed.
        if (format == DisplayFormat::Percent || (format == DisplayFormat::Percent2 && percentSign))
            return Value(d / 100.0);
        if (format == DisplayFormat::Percent2)
            return Value(d);
        // A number format other than Whole becomes a Currency when the text reads as one, which
        // keeps its decimals exact. Whole, and text that Currency::parse cannot read, become a
        // double.
        if (auto c = Currency::parse(s); c && format != DisplayFormat::Whole)
            return Value(parenthesised ? -*c : *c);
        return Value(d);
    }
    // The words are compared with case ignored. Fixed2, like Text and Date, falls to the default
    // and stays text for the field's own conversion.
    case DisplayFormat::YesNo:
        if (sameNameIgnoringCase(t, "Yes") || sameNameIgnoringCase(t, "True"))
            return Value::boolean(true);
        if (sameNameIgnoringCase(t, "No") || sameNameIgnoringCase(t, "False"))
            return Value::boolean(false);
        return Value(t);
    default:
        return Value(t);
    }
}

}  // namespace platform
