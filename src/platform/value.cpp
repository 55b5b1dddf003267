/*
 * Implements Currency arithmetic and conversions on a signed count of ten-thousandths, and Value's
 * conversions and comparison over its variant. Currency sums check for 64-bit overflow before they
 * add. Products split off the sign, multiply the unsigned magnitudes into a 128-bit product and
 * divide it back with half-even rounding, then put the sign back. Value's conversions switch on
 * kind(), which maps the variant's index to a Kind, and read text through the numbers and dates
 * helpers. compare settles Null, Empty and dates first, then compares texts or numbers, and
 * operator== wraps it so that Null or any thrown Error counts as unequal.
 */
#include "platform/value.h"

#include "platform/number_text.h"
#include "platform/text_compare.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
// Ticks per whole unit, for four decimals.
constexpr std::int64_t kTicksPerUnit = 10000;

std::uint64_t magnitude(std::int64_t v)
{
    // Negating in unsigned arithmetic gives kMin a magnitude of 2^63 without signed overflow.
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

std::int64_t withSign(std::uint64_t mag, bool negative)
{
    if (negative) {
        // A negative result may reach 2^63, one more than a positive one, because kMin has no
        // positive counterpart.
        if (mag > static_cast<std::uint64_t>(kMax) + 1)
            throw Error(err::Overflow);
        // 2^63 cannot be negated as an int64, so it maps straight to kMin.
        return mag == static_cast<std::uint64_t>(kMax) + 1 ? kMin : -static_cast<std::int64_t>(mag);
    }
    if (mag > static_cast<std::uint64_t>(kMax))
        throw Error(err::Overflow);
    return static_cast<std::int64_t>(mag);
}

// a * b / divisor with halves to even, in 32-bit limbs so that it needs no
// 128-bit type; throws Error(Overflow) when the result exceeds 64 bits.
std::uint64_t mulDivHalfEven(std::uint64_t a, std::uint64_t b, std::uint32_t divisor)
{
    const std::uint64_t mask = 0xFFFFFFFFull;
    // Splits each operand into 32-bit halves so that every partial product fits in 64 bits.
    std::uint64_t a0 = a & mask, a1 = a >> 32, b0 = b & mask, b1 = b >> 32;
    std::uint32_t p[4];
    std::uint64_t t = a0 * b0;
    p[0] = static_cast<std::uint32_t>(t);
    // This cannot overflow: (2^32-1)^2 plus a 32-bit carry stays below 2^64. p ends up as the
    // 128-bit product, least significant limb first.
    std::uint64_t mid = a1 * b0 + (t >> 32);
    t = a0 * b1 + (mid & mask);
    p[1] = static_cast<std::uint32_t>(t);
    t = a1 * b1 + (mid >> 32) + (t >> 32);
    p[2] = static_cast<std::uint32_t>(t);
    p[3] = static_cast<std::uint32_t>(t >> 32);

    std::uint32_t q[4];
    std::uint64_t rem = 0;
    // Long division by a 32-bit divisor from the top limb down: rem stays below divisor, so (rem
    // << 32) | p[i] fits in 64 bits.
    for (int i = 3; i >= 0; --i) {
        std::uint64_t cur = (rem << 32) | p[i];
        q[i] = static_cast<std::uint32_t>(cur / divisor);
        rem = cur % divisor;
    }
    // A nonzero upper quotient limb means the quotient needs more than 64 bits.
    if (q[3] != 0 || q[2] != 0)
        throw Error(err::Overflow);
    std::uint64_t result = (static_cast<std::uint64_t>(q[1]) << 32) | q[0];
    // Halves go to the even result. Example: 1.5 × 0.0005 is 15000 × 5 / 10000, which gives 7
    // remainder 5000, an exact half; 7 is odd, so the result is 8 ticks (0.0008). rem is below
    // 2^32, so rem * 2 cannot overflow.
    if (rem * 2 > divisor || (rem * 2 == divisor && (result & 1))) {
        if (result == std::numeric_limits<std::uint64_t>::max())
            throw Error(err::Overflow);
        ++result;
    }
    return result;
}

template <class T>
int threeWay(const T& a, const T& b)
{
    // Needs only operator<, so it serves Currency, DateTime, strings and numbers alike.
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

// ---- Currency --------------------------------------------------------------

Currency Currency::fromDouble(double v)
{
    auto ticks = numbers::detail::toScaledInt(numbers::detail::fromDouble(v), 4);
    // A decimal that cannot be scaled to four places in 64 bits counts as an overflow.
    if (!ticks)
        throw Error(err::Overflow);
    return fromTicks(*ticks);
}

Currency Currency::fromLong(std::int64_t whole)
{
    // The bounds are kMax and kMin divided by 10000, so the multiplication below cannot overflow.
    if (whole > kMax / kTicksPerUnit || whole < kMin / kTicksPerUnit)
        throw Error(err::Overflow);
    return fromTicks(whole * kTicksPerUnit);
}

std::optional<Currency> Currency::parse(std::string_view text)
{
    auto d = numbers::detail::scan(text);
    // Text that is no number gives nullopt, while a number out of range throws; callers tell these
    // two cases apart.
    if (!d)
        return std::nullopt;
    auto ticks = numbers::detail::toScaledInt(*d, 4);
    if (!ticks)
        throw Error(err::Overflow);
    return fromTicks(*ticks);
}

std::string Currency::toString() const
{
    // Works on the magnitude so that kMin also prints its digits correctly.
    std::uint64_t mag = magnitude(ticks_);
    std::string out = ticks_ < 0 ? "-" : "";
    out += std::to_string(mag / kTicksPerUnit);
    std::uint64_t frac = mag % kTicksPerUnit;
    if (frac != 0) {
        // Adding 10000 and dropping the leading 1 pads to four digits. Example: -1234500 ticks
        // gives "-123", then frac 4500 gives "14500", then "4500", trimmed to "45", so the result
        // is "-123.45".
        std::string f = std::to_string(frac + kTicksPerUnit).substr(1);  // four digits
        while (f.back() == '0')
            f.pop_back();
        out += "." + f;
    }
    return out;
}

Currency operator+(Currency a, Currency b)
{
    // Checks before adding: with b > 0 the sum overflows exactly when a > kMax - b, and likewise
    // toward kMin.
    if ((b.ticks_ > 0 && a.ticks_ > kMax - b.ticks_) || (b.ticks_ < 0 && a.ticks_ < kMin - b.ticks_))
        throw Error(err::Overflow);
    return Currency::fromTicks(a.ticks_ + b.ticks_);
}

Currency operator-(Currency a, Currency b)
{
    // Subtracting a negative b raises a, so the upper bound is checked then, and the lower bound
    // when b is positive.
    if ((b.ticks_ < 0 && a.ticks_ > kMax + b.ticks_) || (b.ticks_ > 0 && a.ticks_ < kMin + b.ticks_))
        throw Error(err::Overflow);
    return Currency::fromTicks(a.ticks_ - b.ticks_);
}

Currency operator*(Currency a, Currency b)
{
    // The product of two tick counts carries eight decimals, so dividing by 10000 brings it back
    // to four. Example: 2.5 × 1.5 is 25000 × 15000 / 10000 = 37500, which is 3.75.
    bool negative = (a.ticks_ < 0) != (b.ticks_ < 0);
    return Currency::fromTicks(
        withSign(mulDivHalfEven(magnitude(a.ticks_), magnitude(b.ticks_), kTicksPerUnit), negative));
}

Currency operator*(Currency a, std::int64_t n)
{
    bool negative = (a.ticks_ < 0) != (n < 0);
    // A divisor of 1 makes this exact; only overflow can throw.
    return Currency::fromTicks(withSign(mulDivHalfEven(magnitude(a.ticks_), magnitude(n), 1), negative));
}

// ---- Value -----------------------------------------------------------------

Value::Kind Value::kind() const
{
    // The cases must follow the order of data_'s alternatives; index 7 is DateTime.
    switch (data_.index()) {
    case 0: return Kind::Empty;
    case 1: return Kind::Null;
    case 2: return Kind::Long;
    case 3: return Kind::Currency;
    case 4: return Kind::Double;
    case 5: return Kind::Text;
    case 6: return Kind::Bool;
    default: return Kind::Date;
    }
}

bool Value::isNumber() const
{
    Kind k = kind();
    return k == Kind::Long || k == Kind::Currency || k == Kind::Double || k == Kind::Bool;
}

bool Value::isNumeric() const
{
    return isNumber() || (isText() && numbers::isNumeric(asText()));
}

double Value::toDouble() const
{
    switch (kind()) {
    case Kind::Empty: return 0.0;
    case Kind::Null: throw Error(err::InvalidUseOfNull);
    case Kind::Long: return static_cast<double>(asLong());
    case Kind::Currency: return asCurrency().toDouble();
    case Kind::Double: return asDouble();
    // A true yes/no reads as -1.
    case Kind::Bool: return asBool() ? -1.0 : 0.0;
    case Kind::Date: return dates::toSerial(asDateTime());
    case Kind::Text: {
        auto v = numbers::parse(asText());
        if (!v)
            throw Error(err::TypeMismatch);
        return *v;
    }
    }
    return 0.0;
}

std::int64_t Value::toInt64() const
{
    switch (kind()) {
    case Kind::Long: return asLong();
    case Kind::Currency: {
        std::int64_t t = asCurrency().ticks();
        // Division truncates toward zero, so a negative remainder is moved into 0..9999 and whole
        // is lowered by one. Example: -25000 ticks gives whole -2 and rest -5000, which become -3
        // and 5000; that is a half with an odd whole, so the result is -2.
        std::int64_t whole = t / kTicksPerUnit, rest = t % kTicksPerUnit;
        if (rest < 0) {
            rest += kTicksPerUnit;
            --whole;
        }
        if (rest > kTicksPerUnit / 2 || (rest == kTicksPerUnit / 2 && (whole & 1)))
            ++whole;
        return whole;
    }
    case Kind::Text: {
        // Text is scaled straight from its decimal form, not through a double, so large whole
        // numbers keep every digit.
        auto d = numbers::detail::scan(asText());
        if (!d)
            throw Error(err::TypeMismatch);
        auto v = numbers::detail::toScaledInt(*d, 0);
        if (!v)
            throw Error(err::Overflow);
        return *v;
    }
    default: return numbers::roundHalfEven(toDouble());
    }
}

std::int32_t Value::toInt32() const
{
    std::int64_t v = toInt64();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw Error(err::Overflow);
    return static_cast<std::int32_t>(v);
}

Currency Value::toCurrency() const
{
    switch (kind()) {
    case Kind::Empty: return Currency{};
    case Kind::Null: throw Error(err::InvalidUseOfNull);
    case Kind::Long: return Currency::fromLong(asLong());
    case Kind::Currency: return asCurrency();
    // A yes/no becomes -1 or 0 whole units.
    case Kind::Bool: return Currency::fromLong(asBool() ? -1 : 0);
    case Kind::Text: {
        auto c = Currency::parse(asText());
        if (!c)
            throw Error(err::TypeMismatch);
        return *c;
    }
    default: return Currency::fromDouble(toDouble());
    }
}

bool Value::toBool() const
{
    switch (kind()) {
    case Kind::Bool: return asBool();
    case Kind::Text: {
        std::string t = lowerAscii(asText());
        if (t == "true")
            return true;
        if (t == "false")
            return false;
        return toDouble() != 0.0;
    }
    case Kind::Long: return asLong() != 0;
    case Kind::Currency: return asCurrency().ticks() != 0;
    default: return toDouble() != 0.0;
    }
}

DateTime Value::toDateTime() const
{
    switch (kind()) {
    case Kind::Date: return asDateTime();
    case Kind::Null: throw Error(err::InvalidUseOfNull);
    case Kind::Text: {
        auto d = dates::parse(asText());
        if (!d)
            throw Error(err::TypeMismatch);
        return *d;
    }
    // Numbers, yes/no and Empty are taken as serial day numbers; Empty is serial 0.
    default: return dates::fromSerial(toDouble());
    }
}

std::string Value::toText() const
{
    switch (kind()) {
    case Kind::Empty: return "";
    case Kind::Null: throw Error(err::InvalidUseOfNull);
    case Kind::Long: return std::to_string(asLong());
    case Kind::Currency: return asCurrency().toString();
    case Kind::Double: return numbers::toText(asDouble());
    case Kind::Text: return asText();
    case Kind::Bool: return asBool() ? "True" : "False";
    case Kind::Date: return dates::toText(asDateTime());
    }
    return "";
}

std::string Value::textOr(std::string_view ifNull) const
{
    return isNull() ? std::string(ifNull) : toText();
}

namespace {

int compareNumbers(const Value& a, const Value& b)
{
    using K = Value::Kind;
    // Two Longs or two Currencies are compared exactly. Any other pair is compared as doubles,
    // where a non-numeric text throws TypeMismatch.
    if (a.kind() == K::Long && b.kind() == K::Long)
        return threeWay(a.asLong(), b.asLong());
    if (a.kind() == K::Currency && b.kind() == K::Currency)
        return threeWay(a.asCurrency(), b.asCurrency());
    return threeWay(a.toDouble(), b.toDouble());
}

}  // namespace

int Value::compare(const Value& a, const Value& b)
{
    if (a.isNull() || b.isNull())
        return threeWay(!a.isNull(), !b.isNull());
    // Empty takes the other side's kind: 0, "" or the serial zero.
    if (a.isEmpty() && b.isEmpty())
        return 0;
    if (a.isEmpty())
        return compare(b.isText() ? Value("") : Value(0), b);
    if (b.isEmpty())
        return compare(a, a.isText() ? Value("") : Value(0));

    const bool aDate = a.kind() == Kind::Date, bDate = b.kind() == Kind::Date;
    if (aDate || bDate) {
        auto asDate = [](const Value& v) {
            if (v.isText()) {
                auto d = dates::parse(v.asText());
                if (!d)
                    throw Error(err::TypeMismatch);
                return *d;
            }
            // Only a text is parsed strictly as a date; any other value goes through toDateTime
            // (Null throws there).
            return v.toDateTime();
        };
        if (aDate && bDate)
            return threeWay(a.asDateTime(), b.asDateTime());
        if (a.isText() || b.isText())
            return threeWay(asDate(a), asDate(b));
        // A Date against a number compares serial day numbers.
        return threeWay(a.toDouble(), b.toDouble());
    }
    if (a.isText() && b.isText())
        return threeWay(lowerAscii(a.asText()), lowerAscii(b.asText()));
    return compareNumbers(a, b);  // a text against a number must read as a number
}

bool operator==(const Value& a, const Value& b)
{
    if (a.isNull() || b.isNull())
        return false;
    // Any Error from compare, such as a type mismatch, makes the values unequal rather than
    // propagating.
    try {
        return Value::compare(a, b) == 0;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace platform
