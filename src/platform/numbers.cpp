/*
 * Converts between numeric text, doubles and whole numbers through one decimal form. scan trims
 * blanks and reads &H/&O text, or a sign, thousands-grouped whole digits, a fraction and an E/D
 * exponent, into a normalised DecimalText. parse builds a plain "digitsEexponent" string from that
 * and hands it to from_chars, and fromDouble goes the other way by printing 15 significant digits
 * and scanning them back. toScaledInt and roundHalfEven both round halves to even, one from the
 * decimal and one from the double, and formatSignificant prints a double's 15 significant digits
 * in fixed or E form.
 */
#include "platform/number_text.h"
#include "platform/text_compare.h"
#include "platform/value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace platform::numbers {

namespace detail {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Drops leading and trailing zeros so that equal numbers scan alike.
void normalise(DecimalText& d)
{
    // Worked case: "01200" with exponent -2 becomes "1200", then its two trailing zeros move into
    // the exponent, leaving "12" with exponent 0. All zeros reset to the zero value, with no sign.
    std::size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d = DecimalText{};
        return;
    }
    d.digits.erase(0, first);
    std::size_t last = d.digits.find_last_not_of('0');
    d.exponent += static_cast<int>(d.digits.size() - 1 - last);
    d.digits.erase(last + 1);
}

// A comma separates thousands only when exactly three digits follow it
// (before the next comma, the decimal point, an exponent or the end): "1,5"
// and "67,75" are decimal commas, no number, not 15 and 6775.
bool groupsThousands(std::string_view afterComma)
{
    return afterComma.size() >= 3 && isAsciiDigit(afterComma[0]) && isAsciiDigit(afterComma[1]) &&
           isAsciiDigit(afterComma[2]) && (afterComma.size() == 3 || !isAsciiDigit(afterComma[3]));
}

// &Hxxxx / &Oxxx: up to four hex digits make a 16-bit whole number and up
// to eight a 32-bit one, both read as signed (&HFFFF is -1).
std::optional<DecimalText> scanRadix(std::string_view s)
{
    // scan calls this only after checking that s has at least two characters and that s[1] is H,
    // h, O or o. A sign or blank inside the body is refused.
    int radix = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
    std::string_view body = s.substr(2);
    if (body.empty())
        return std::nullopt;
    std::uint64_t v = 0;
    for (char c : body) {
        int digit;
        if (isAsciiDigit(c))
            digit = c - '0';
        else if (radix == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (radix == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        if (digit >= radix)
            return std::nullopt;
        v = v * radix + digit;
        // The check after each digit keeps v within 32 bits, so the uint64 cannot overflow however
        // long the body is.
        if (v > 0xFFFFFFFFull)
            return std::nullopt;
    }
    std::int64_t value;
    // &HFFFF has four digits and reads as the 16-bit -1, while &H0FFFF has five digits and reads
    // as 65535. For octal the two tests agree, so any octal value up to 0177777 is 16-bit and
    // &O177777 is -1.
    if (v <= 0xFFFF && (radix == 16 ? body.size() <= 4 : v <= 0177777))
        value = static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    else
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    DecimalText d;
    d.negative = value < 0;
    d.digits = std::to_string(value < 0 ? -value : value);
    normalise(d);
    return d;
}

}  // namespace

std::optional<DecimalText> scan(std::string_view text)
{
    std::string_view s = trimBlanks(text);
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o'))
        return scanRadix(s);
    // A comma right after the last digit ends the number, as a field
    // separator left on the end of an exported line does: "5," is 5 and
    // "1,250," is 1250. A comma after anything else stays ("5,,", ",").
    if (s.size() >= 2 && s.back() == ',' && isAsciiDigit(s[s.size() - 2]))
        s.remove_suffix(1);

    DecimalText d;
    std::size_t i = 0;
    // A sign with no digits after it, as in "-", finds no digit and is refused below.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        d.negative = s[i] == '-';
        ++i;
    }
    bool anyDigit = false;
    // Whole part: digits, with thousands separators after the first digit.
    // Any other comma ends the number early, so the text is no number.
    while (i < s.size()) {
        if (isAsciiDigit(s[i])) {
            d.digits += s[i];
            anyDigit = true;
        } else if (!(s[i] == ',' && anyDigit && groupsThousands(s.substr(i + 1)))) {
            break;
        }
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isAsciiDigit(s[i])) {
            d.digits += s[i];
            // Each fraction digit lowers the exponent by one, so "2.50" is 250 times 10^-2 before
            // it is normalised.
            --d.exponent;
            anyDigit = true;
            ++i;
        }
    }
    // Empty text, a lone "." or a bare sign has no digit to scan. The check comes before the
    // exponent, so "E5" is refused.
    if (!anyDigit)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            expNegative = s[i] == '-';
            ++i;
        }
        if (i >= s.size() || !isAsciiDigit(s[i]))
            return std::nullopt;
        int e = 0;
        while (i < s.size() && isAsciiDigit(s[i])) {
            // Digits past 100000 are read but no longer added, so e stays below 1000000 and the
            // int exponent cannot overflow. parse then treats such values as zero or as out of
            // range.
            if (e < 100000)
                e = e * 10 + (s[i] - '0');
            ++i;
        }
        d.exponent += expNegative ? -e : e;
    }
    // Any leftover character, such as a second point or a letter, makes the whole text no number.
    if (i != s.size())
        return std::nullopt;
    normalise(d);
    return d;
}

DecimalText fromDouble(double v)
{
    if (!std::isfinite(v))
        throw Error(err::Overflow);
    char buf[64];
    // Precision 14 in scientific form gives one leading digit plus 14 more, as in
    // "-1.2345678901234e+05", which scan reads back with its sign and exponent.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    return *scan(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}

std::optional<std::int64_t> toScaledInt(const DecimalText& d, int shift)
{
    if (d.digits.empty())
        return 0;
    long long e = static_cast<long long>(d.exponent) + shift;
    const long long len = static_cast<long long>(d.digits.size());
    // len + e counts the whole digits, and 19 digits is the most any int64 magnitude has. The
    // early return also bounds the zero-padding loop below.
    if (len + e > 19)
        return std::nullopt;
    std::uint64_t whole = 0;
    // The negative limit is one higher so that the magnitude of INT64_MIN still fits.
    const std::uint64_t limit = d.negative ? 9223372036854775808ull : 9223372036854775807ull;
    auto push = [&](int digit) {
        // whole * 10 + digit stays within limit exactly when whole <= (limit - digit) / 10, so
        // overflow is caught before the multiply.
        if (whole > (limit - digit) / 10)
            return false;
        whole = whole * 10 + digit;
        return true;
    };
    // Digits are normalised, so anything behind the first dropped digit is
    // non-zero exactly when there is anything behind it.
    const long long wholeDigits = len + e;
    for (long long k = 0; k < std::min(len, wholeDigits); ++k)
        if (!push(d.digits[static_cast<std::size_t>(k)] - '0'))
            return std::nullopt;
    for (long long k = 0; k < e; ++k)
        if (!push(0))
            return std::nullopt;
    // Here e < 0 means digits were dropped, and index wholeDigits is the first one dropped. Worked
    // case: "25" with exponent -1 keeps 2 and leaves it even, while "35" rounds up to 4. When
    // wholeDigits < 0 the value is under 0.1 and whole stays 0.
    if (e < 0 && wholeDigits >= 0) {
        int first = d.digits[static_cast<std::size_t>(wholeDigits)] - '0';
        bool restNonZero = len > wholeDigits + 1;
        if (first > 5 || (first == 5 && (restNonZero || whole % 2 == 1))) {
            if (whole == limit)
                return std::nullopt;
            ++whole;
        }
    }
    // INT64_MIN cannot be made by negating a positive int64, so its magnitude is returned as the
    // minimum directly.
    if (d.negative)
        return whole == 9223372036854775808ull ? std::numeric_limits<std::int64_t>::min()
                                              : -static_cast<std::int64_t>(whole);
    return static_cast<std::int64_t>(whole);
}

}  // namespace detail

// A text whose value is beyond a double's range fails parse, so it is not numeric either.
bool isNumeric(std::string_view text)
{
    return parse(text).has_value();
}

std::optional<double> parse(std::string_view text)
{
    auto d = detail::scan(text);
    if (!d)
        return std::nullopt;
    if (d->digits.empty())
        return 0.0;
    // The value lies in [10^(magnitude-1), 10^magnitude). Below -340 it is under the smallest
    // subnormal and gives a signed zero, and above 310 it is over the largest double.
    long long magnitude = static_cast<long long>(d->exponent) + static_cast<long long>(d->digits.size());
    if (magnitude < -340)
        return d->negative ? -0.0 : 0.0;
    if (magnitude > 310)
        return std::nullopt;  // beyond the range of a double
    std::string canonical = d->digits + "e" + std::to_string(d->exponent);
    double v = 0;
    auto res = std::from_chars(canonical.data(), canonical.data() + canonical.size(), v);
    // An out-of-range result with a negative magnitude is an underflow and gives a signed zero.
    // Any other out-of-range result is an overflow and gives no value.
    if (res.ec == std::errc::result_out_of_range) {
        if (magnitude < 0)
            return d->negative ? -0.0 : 0.0;
        return std::nullopt;
    }
    return d->negative ? -v : v;
}

namespace {

// Worked cases: 0.00012 gives "0.00012" (or ".00012" without the leading zero), 1e-5 gives
// "1E-05", 1.5e20 gives "1.5E+20" and 123.45 gives "123.45".
std::string formatSignificant(double v, bool leadingZero)
{
    // Zero, negative zero, NaN and infinity all print "0".
    if (v == 0 || !std::isfinite(v))
        return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.')
            digits += c;
    int exp10 = 0;
    // from_chars does not accept a leading '+', so it is skipped and a '-' is kept.
    std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exp10);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = v < 0 ? "-" : "";
    if (exp10 < -4 || exp10 >= 15) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exp10 < 0 ? "E-" : "E+";
        int a = exp10 < 0 ? -exp10 : exp10;
        if (a < 10)
            out += '0';
        out += std::to_string(a);
    } else if (exp10 < 0) {
        if (leadingZero)
            out += '0';
        out += '.';
        out.append(static_cast<std::size_t>(-exp10 - 1), '0');
        out += digits;
    } else {
        std::size_t whole = static_cast<std::size_t>(exp10) + 1;
        if (digits.size() <= whole) {
            out += digits;
            out.append(whole - digits.size(), '0');
        } else {
            out.append(digits, 0, whole);
            out += '.';
            out.append(digits, whole);
        }
    }
    return out;
}

}  // namespace

std::string toText(double v)
{
    return formatSignificant(v, true);
}

std::string toTextNoLeadingZero(double v)
{
    return formatSignificant(v, false);
}

std::string toFixed(double v, int decimals)
{
    // The whole digits of the largest double, the sign, the point and the
    // decimals.
    std::string out(std::numeric_limits<double>::max_exponent10 + 3 + static_cast<std::size_t>(decimals), '\0');
    // This is fixed form with exactly `decimals` places, rounded from the double's binary value,
    // so 2.675 with 2 places gives "2.67".
    const auto res = std::to_chars(out.data(), out.data() + out.size(), v, std::chars_format::fixed, decimals);
    out.resize(static_cast<std::size_t>(res.ptr - out.data()));
    return out;
}

std::int64_t roundHalfEven(double v)
{
    if (!std::isfinite(v) || v >= 9223372036854775808.0 || v < -9223372036854775808.0)
        throw Error(err::Overflow);
    double f = std::floor(v);
    double diff = v - f;
    // Worked cases: 2.5 stays 2 and 3.5 becomes 4. For -2.5, f is -3, diff is 0.5 and fmod(-3, 2)
    // is -1, so the result is -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(f, 2.0) != 0))
        f += 1;
    if (f >= 9223372036854775808.0)
        throw Error(err::Overflow);
    return static_cast<std::int64_t>(f);
}

std::int32_t toInt32(double v)
{
    // Rounding happens before the range check, so 2147483647.5 rounds to 2147483648 and throws
    // Overflow.
    std::int64_t r = roundHalfEven(v);
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        throw Error(err::Overflow);
    return static_cast<std::int32_t>(r);
}

}  // namespace platform::numbers

namespace platform::numbers {

// The value is cut toward zero after rounding to 15 significant digits. So 2.9999999999999996
// gives 3, not 2, and -1.5 gives -1.
double wholePart15(double v)
{
    detail::DecimalText d = detail::fromDouble(v);
    if (d.exponent < 0) {
        auto drop = static_cast<std::size_t>(-d.exponent);
        // When every digit is a fraction digit, the digits empty out and 0.0 is returned. This
        // happens for any magnitude below 1, so -0.5 gives a positive zero.
        d.digits.resize(d.digits.size() > drop ? d.digits.size() - drop : 0);
        d.exponent = 0;
    }
    if (d.digits.empty())
        return 0.0;
    std::string canonical = d.digits + "e" + std::to_string(d.exponent);
    double whole = 0;
    std::from_chars(canonical.data(), canonical.data() + canonical.size(), whole);
    return d.negative ? -whole : whole;
}

}  // namespace platform::numbers
