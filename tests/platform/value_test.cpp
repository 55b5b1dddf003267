/*
 * Tests the platform value layer: the Currency fixed-point type, the numbers helpers for parsing,
 * formatting and rounding, the dates helpers, and the Value type's conversions and comparisons.
 * Each test feeds literal inputs and checks the exact result. Failures are checked by the number
 * carried by the thrown Error, read through errorNumberOf. Together the cases fix rules that other
 * code relies on: four decimal places with round half to even, US number and date forms that do
 * not depend on the machine locale, fifteen significant digits in text, and the difference between
 * empty and null in comparisons.
 */
#include "platform/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace platform;

namespace {

// Runs f and returns the number of the Error it throws, or 0 when f returns normally; an exception
// of any other type passes straight through to the test.
int errorNumberOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

TEST(Currency, HoldsDecimalAmountsExactly)
{
    // A tick is a ten-thousandth, so 0.145 becomes 1450 ticks both from the double and from text:
    // the double's binary error is rounded away at the fourth decimal.
    EXPECT_EQ(Currency::fromDouble(0.145).ticks(), 1450);
    EXPECT_EQ(Currency::fromDouble(0.145).toString(), "0.145");
    EXPECT_EQ(Currency::parse("0.145")->ticks(), 1450);
    // Ten times 0.1 is exactly one, unlike the doubles.
    Currency sum;
    // Each 0.1 is 1000 ticks, so ten of them sum to exactly 10000 ticks, the same as fromLong(1).
    for (int i = 0; i < 10; ++i)
        sum += Currency::fromDouble(0.1);
    EXPECT_EQ(sum, Currency::fromLong(1));
    // 1.99 is 19900 ticks; multiplying by the integer 3 gives 59700 ticks, shown as 5.97.
    EXPECT_EQ((Currency::parse("1.99").value() * 3).toString(), "5.97");
}

TEST(Currency, ConversionsRoundHalfToEvenAtTheFourthDecimal)
{
    // Each double is scaled by 10000 and rounded half to even: 0.00015 is 1.5 ticks and goes to 2,
    // 0.00025 is 2.5 ticks and also goes to 2, and 0.00005 is 0.5 ticks and goes to 0. The product
    // 1.99 * 3 * 0.06, computed in doubles, still lands on 3582. 922337203685477.0 sits just under
    // the int64 tick limit.
    struct Case {
        double in;
        std::int64_t ticks;
    } cases[] = {
        {0.00005, 0},     {0.00015, 2},      {0.00025, 2},     {-0.00015, -2},  {1.23456, 12346},
        {0.12345, 1234},  {0.12355, 1236},   {0.3582, 3582},   {1.99 * 3 * 0.06, 3582},
        {-2.5, -25000},   {922337203685477.0, 9223372036854770000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency::fromDouble(c.in).ticks(), c.ticks) << c.in;

    // Text rounds the same way without passing through a double: "0.00005" is exactly half a tick
    // and goes to the even 0, "0.000051" is past half and goes up to 1, and "-0.00035" is -3.5
    // ticks and goes to -4.
    EXPECT_EQ(Currency::parse("0.00005")->ticks(), 0);
    EXPECT_EQ(Currency::parse("0.000051")->ticks(), 1);
    EXPECT_EQ(Currency::parse("-0.00035")->ticks(), -4);
    // Surrounding spaces and a comma that groups three digits are accepted; a trailing letter
    // makes parse return an empty optional rather than throw.
    EXPECT_EQ(Currency::parse(" 1,234.5 ")->ticks(), 12345000);
    EXPECT_FALSE(Currency::parse("12a").has_value());
}

TEST(Currency, ArithmeticAndOverflow)
{
    Currency a = *Currency::parse("12.3456");
    Currency b = *Currency::parse("0.5");
    // The product of two Currency values is rounded back to four decimals half to even. 12.3456 *
    // 0.5 is exactly 6.1728, 0.0001 * 0.5 is half a tick and gives 0, and 0.0003 * 0.5 is 1.5
    // ticks and gives 2.
    EXPECT_EQ((a * b).toString(), "6.1728");
    EXPECT_EQ((*Currency::parse("0.0001") * *Currency::parse("0.5")).ticks(), 0);   // half to even
    EXPECT_EQ((*Currency::parse("0.0003") * *Currency::parse("0.5")).ticks(), 2);
    EXPECT_EQ((-a).toString(), "-12.3456");
    // A zero result prints as "0", and whole amounts print with no decimal point.
    EXPECT_EQ((a - a).toString(), "0");
    EXPECT_EQ(Currency::fromLong(-3).toString(), "-3");

    // max holds the largest tick count. Adding one tick to it, or doubling it by an integer or by
    // a Currency of 2, must throw Overflow rather than wrap.
    Currency max = Currency::fromTicks(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(errorNumberOf([&] { (void)(max + Currency::fromTicks(1)); }), err::Overflow);
    EXPECT_EQ(errorNumberOf([&] { (void)(max * 2); }), err::Overflow);
    EXPECT_EQ(errorNumberOf([&] { (void)(max * Currency::fromLong(2)); }), err::Overflow);
    // 1e16 would need 1e20 ticks, fromLong(1e15) 1e19 ticks and the parsed text about 1e21 ticks,
    // all past the int64 maximum of about 9.22e18, so conversion and parsing throw Overflow too.
    EXPECT_EQ(errorNumberOf([] { (void)Currency::fromDouble(1e16); }), err::Overflow);
    EXPECT_EQ(errorNumberOf([] { (void)Currency::fromLong(1'000'000'000'000'000); }), err::Overflow);
    EXPECT_EQ(errorNumberOf([] { (void)Currency::parse("99999999999999999"); }), err::Overflow);
}

// The accepted cases cover an optional sign, digits with a leading or trailing point, exponents,
// comma grouping and &H or &O prefixes, each inside surrounding spaces. The refused cases cover
// empty or blank text, a lone sign or point, a second point, a bare exponent, bad grouping,
// currency signs, invalid hex digits, words, and inner spaces.
TEST(Numbers, IsNumericFollowsTheUsRules)
{
    struct Case {
        const char* text;
        bool numeric;
    };
    // clang-format off
    const Case cases[] = {
        {"12", true},     {" -12.5 ", true}, {"+3", true},   {"1,234.5", true}, {".5", true},  {"5.", true},
        {"1E5", true},    {"1.5e-3", true},  {"&HFF", true}, {"&O17", true},    {"", false},   {" ", false},
        {".", false},     {"-", false},      {"1.2.3", false}, {"12a", false},  {"1e", false}, {",5", false},
        {"1,5", false},   {"$12", false},    {"&HG", false}, {"True", false},   {"1 2", false},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(numbers::isNumeric(c.text), c.numeric) << '"' << c.text << '"';
}

TEST(Numbers, ParseIgnoresTheMachineLocale)
{
    // The period is always the decimal point and the comma groups digits, whatever the machine's
    // locale says.
    EXPECT_DOUBLE_EQ(*numbers::parse("1,234.5"), 1234.5);
    EXPECT_DOUBLE_EQ(*numbers::parse(" -0.25"), -0.25);
    EXPECT_DOUBLE_EQ(*numbers::parse("1.5E+3"), 1500);
    EXPECT_DOUBLE_EQ(*numbers::parse("&HFF"), 255);
    // &HFFFF gives -1, so four hex digits are read as a signed 16-bit value, while &HFF stays 255.
    EXPECT_DOUBLE_EQ(*numbers::parse("&HFFFF"), -1);
    EXPECT_DOUBLE_EQ(*numbers::parse("&O10"), 8);
    // This uses exact equality, not DOUBLE_EQ: "0.1" must give the same double as the literal.
    EXPECT_EQ(*numbers::parse("0.1"), 0.1);
    // 1e400 is beyond the double range, and parse returns an empty optional instead of infinity.
    EXPECT_FALSE(numbers::parse("1e400").has_value());
}

// A comma groups digits only when exactly three digits follow it, before
// the next comma, the decimal point, an exponent or the end: a decimal comma
// ("67,75", as a German clerk types a price) is no number, not 6775. One
// right after the last digit at the end ends the number (a field separator
// left on an exported line: "5," is 5).
TEST(Numbers, ACommaGroupsThreeDigitsOrTheTextIsNoNumber)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // clang-format off
    const Case cases[] = {
        {"1,234", 1234},             {"1,234.50", 1234.5},         {"1,234,567", 1234567},
        {"12,345,678.9", 12345678.9}, {"-1,234.5", -1234.5},       {"+1,234", 1234},
        {" 1,234 ", 1234},           {"1,234E2", 123400},          {"1,234.", 1234},
        {"0,000", 0},                {"999,999,999,999", 999999999999.0},
        {"67,75", std::nullopt},     {"1,5", std::nullopt},        {"1,2345", std::nullopt},
        {"1,23,456", std::nullopt},  {",5", std::nullopt},         {",234", std::nullopt},
        {"1,", 1},                   {"1,,234", std::nullopt},     {"1,234,", 1234},
        {"5,", 5},                   {"1,250,", 1250},             {"5.5,", 5.5},
        {" -5, ", -5},               {",", std::nullopt},          {"5,,", std::nullopt},
        {"5 ,", std::nullopt},       {"1,5,", std::nullopt},       {"1,2345,", std::nullopt},
        {"1,234,56", std::nullopt},  {"1.234,5", std::nullopt},    {"1,23", std::nullopt},
        {"1, 234", std::nullopt},    {"-,5", std::nullopt},        {"1,234,5678", std::nullopt},
    };
    // clang-format on
    for (const auto& c : cases) {
        // numbers::parse and Currency::parse must accept and refuse the same texts; values are
        // compared only when both the result and the expected case hold one.
        const auto v = numbers::parse(c.text);
        EXPECT_EQ(v.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (v && c.value) {
            EXPECT_DOUBLE_EQ(*v, *c.value) << '"' << c.text << '"';
        }
        EXPECT_EQ(Currency::parse(c.text).has_value(), c.value.has_value()) << '"' << c.text << '"';
    }
}

TEST(Numbers, ToTextShowsFifteenSignificantDigits)
{
    // toText rounds to fifteen significant digits and drops trailing zeros, so 1234.9999999999998
    // becomes 1235 and 0.1 + 0.2 becomes 0.3. Sixteen or more integer digits, or values below
    // 0.0001, switch to E notation with a signed exponent of at least two digits, as in 1E+15 and
    // 1E-05.
    struct Case {
        double in;
        const char* text;
        const char* noLeadingZero;
    } cases[] = {
        {12, "12", "12"},
        {0.5, "0.5", ".5"},
        {-0.5, "-0.5", "-.5"},
        {0, "0", "0"},
        {12.5, "12.5", "12.5"},
        {1234.9999999999998, "1235", "1235"},
        {0.1 + 0.2, "0.3", ".3"},
        {1.0 / 3, "0.333333333333333", ".333333333333333"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {1e15, "1E+15", "1E+15"},
        {1e20, "1E+20", "1E+20"},
        {123456789012345678.0, "1.23456789012346E+17", "1.23456789012346E+17"},
        {0.0001, "0.0001", ".0001"},
        {0.00001, "1E-05", "1E-05"},
        {-1.5e-7, "-1.5E-07", "-1.5E-07"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numbers::toText(c.in), c.text) << c.in;
        // toTextNoLeadingZero drops only the 0 before the point of fractions, so 0 itself stays
        // "0" and E forms are unchanged.
        EXPECT_EQ(numbers::toTextNoLeadingZero(c.in), c.noLeadingZero) << c.in;
    }
}

TEST(Numbers, WholeNumbersRoundHalfToEven)
{
    // Halves go to the even neighbour in both directions: 2.5 goes to 2, 3.5 to 4 and -2.5 to -2.
    // Other values round to the nearest integer, so -2.6 goes to -3.
    EXPECT_EQ(numbers::toInt32(2.5), 2);
    EXPECT_EQ(numbers::toInt32(3.5), 4);
    EXPECT_EQ(numbers::toInt32(-2.5), -2);
    EXPECT_EQ(numbers::toInt32(-2.6), -3);
    EXPECT_EQ(numbers::toInt32(2147483647.4), 2147483647);
    // 2147483647.5 rounds half to even up to 2147483648, one past the int32 maximum, so it
    // overflows even though the input itself is smaller.
    EXPECT_EQ(errorNumberOf([] { numbers::toInt32(2147483647.5); }), err::Overflow);
    EXPECT_EQ(errorNumberOf([] { numbers::toInt32(-2147483649.0); }), err::Overflow);
    EXPECT_EQ(numbers::roundHalfEven(4.5), 4);
    EXPECT_EQ(errorNumberOf([] { numbers::roundHalfEven(1e19); }), err::Overflow);
    // NaN has no whole value and is reported as Overflow as well.
    EXPECT_EQ(errorNumberOf([] { numbers::roundHalfEven(std::nan("")); }), err::Overflow);
    // wholePart15 rounds to fifteen significant digits before truncating toward zero, so
    // 100.99999999999997 becomes 101 while -12.7 becomes -12.
    EXPECT_EQ(numbers::wholePart15(100.99999999999997), 101);
    EXPECT_EQ(numbers::wholePart15(-12.7), -12);
}

TEST(Dates, ParsesTheUsFormsWithATwoDigitYearPivot)
{
    // Two-digit years pivot at 30: 29 becomes 2029, 30 becomes 1930, 00 becomes 2000 and 99
    // becomes 1999. secs is the time of day in seconds: 10:30 is 37800, 10:30:15 PM is 22*3600 +
    // 30*60 + 15 = 81015, and 12:00:00 AM is midnight, 0.
    struct Case {
        const char* text;
        int y;
        unsigned m, d;
        long long secs;
    } cases[] = {
        {"12/5/2026", 2026, 12, 5, 0},
        {"1/2/29", 2029, 1, 2, 0},
        {"1/2/30", 1930, 1, 2, 0},
        {"01/02/00", 2000, 1, 2, 0},
        {"12/31/99", 1999, 12, 31, 0},
        {"12-5-2026", 2026, 12, 5, 0},
        {"2026-12-05", 2026, 12, 5, 0},
        {" 2/29/2024 ", 2024, 2, 29, 0},
        {"Dec 12, 2026", 2026, 12, 12, 0},
        {"December 12 2026", 2026, 12, 12, 0},
        {"12-Dec-2026", 2026, 12, 12, 0},
        {"12/5/2026 10:30", 2026, 12, 5, 37800},
        {"12/5/2026 10:30:15 PM", 2026, 12, 5, 81015},
        {"12/5/2026 12:00:00 AM", 2026, 12, 5, 0},
        {"2026-12-05 23:59:59", 2026, 12, 5, 86399},
        {"2026-12-05T08:00:00", 2026, 12, 5, 28800},
    };
    for (const auto& c : cases) {
        auto dt = dates::parse(c.text);
        ASSERT_TRUE(dt.has_value()) << c.text;
        EXPECT_EQ(dt->date, dates::make(c.y, c.m, c.d)) << c.text;
        EXPECT_EQ(dt->time.count(), c.secs) << c.text;
    }
    // These are refused: an impossible day (2/30), month 13, a missing or three-digit year, hour
    // 25, mixed separators, an unknown month name or AM/PM marker, and a plain number.
    for (const char* bad : {"", "2/30/2024", "13/1/2026", "12/5", "12/5/202", "abc", "12/5/2026 25:00",
                            "12/5-2026", "1.5", "12/5/2026 10:30 XM", "Foo 12, 2026"})
        EXPECT_FALSE(dates::isDate(bad)) << bad;
}

TEST(Dates, FormatsAndArithmetic)
{
    Date d = dates::make(2026, 3, 7);
    // yyyymmdd, yymmdd and mdyyyy pad month and day to two digits. toText leaves them unpadded and
    // adds a 12-hour time only when the time is not zero.
    EXPECT_EQ(dates::yyyymmdd(d), "20260307");
    EXPECT_EQ(dates::yymmdd(d), "260307");
    EXPECT_EQ(dates::mdyyyy(d), "03/07/2026");
    EXPECT_EQ(dates::iso(d), "2026-03-07");
    // 3723 seconds is 1 h 2 min 3 s, shown as 01:02:03.
    EXPECT_EQ(dates::iso(DateTime(d, std::chrono::seconds{3723})), "2026-03-07 01:02:03");
    EXPECT_EQ(dates::toText(DateTime(d)), "3/7/2026");
    EXPECT_EQ(dates::toText(DateTime(d, std::chrono::seconds{13 * 3600 + 5})), "3/7/2026 1:00:05 PM");
    EXPECT_EQ(dates::addDays(dates::make(2024, 2, 28), 1), dates::make(2024, 2, 29));
    EXPECT_EQ(dates::addDays(dates::make(2026, 1, 1), -1), dates::make(2025, 12, 31));
    // January has 31 days and February 2026 has 28, so 1 January to 1 March is 59 days.
    EXPECT_EQ(dates::daysBetween(dates::make(2026, 1, 1), dates::make(2026, 3, 1)), 59);

    auto round = dates::parseIso("2026-03-07 01:02:03");
    ASSERT_TRUE(round);
    EXPECT_EQ(dates::iso(*round), "2026-03-07 01:02:03");
    // parseIso requires a two-digit month and day and a real calendar date.
    EXPECT_FALSE(dates::parseIso("2026-3-7"));
    EXPECT_FALSE(dates::parseIso("2026-02-30"));

    // The serial counts whole days with 1900-01-01 as 2, and adds the time as a fraction of a day.
    // Six hours is 0.25, so 2000-01-01 06:00 is 36526.25, and fromSerial maps it back.
    EXPECT_DOUBLE_EQ(dates::toSerial(DateTime(dates::make(1900, 1, 1))), 2);
    EXPECT_DOUBLE_EQ(dates::toSerial(DateTime(dates::make(2000, 1, 1), std::chrono::hours{6})), 36526.25);
    EXPECT_EQ(dates::fromSerial(36526.25), DateTime(dates::make(2000, 1, 1), std::chrono::hours{6}));
}

TEST(ValueConversion, NumbersTextsAndYesNo)
{
    EXPECT_EQ(Value(12).toText(), "12");
    EXPECT_EQ(Value(0.5).toText(), "0.5");
    EXPECT_EQ(Value(*Currency::parse("12.50")).toText(), "12.5");
    // A boolean's text is "True". A Value built with no argument is empty and gives "", while null
    // has no text and textOr supplies the fallback instead.
    EXPECT_EQ(Value::boolean(true).toText(), "True");
    EXPECT_EQ(Value(dates::make(2026, 12, 5)).toText(), "12/5/2026");
    EXPECT_EQ(Value().toText(), "");
    EXPECT_EQ(Value::null().textOr("n/a"), "n/a");

    EXPECT_DOUBLE_EQ(Value("1,234.5").toDouble(), 1234.5);
    // A true boolean reads as -1 as a number, and the number -1 reads back as true.
    EXPECT_DOUBLE_EQ(Value::boolean(true).toDouble(), -1);
    EXPECT_DOUBLE_EQ(Value().toDouble(), 0);
    // Text converts through a double rounded half to even, so 2.5 gives 2 and 3.5 gives 4;
    // Currency rounds the same way from its ticks.
    EXPECT_EQ(Value("2.5").toInt32(), 2);
    EXPECT_EQ(Value("3.5").toInt64(), 4);
    EXPECT_EQ(Value(*Currency::parse("2.5")).toInt64(), 2);
    EXPECT_EQ(Value(*Currency::parse("-2.5")).toInt64(), -2);
    EXPECT_EQ(Value(*Currency::parse("-2.6")).toInt64(), -3);
    // Both the text and the double 0.145 land on 1450 ticks.
    EXPECT_EQ(Value("0.145").toCurrency().ticks(), 1450);
    EXPECT_EQ(Value(0.145).toCurrency().ticks(), 1450);
    EXPECT_TRUE(Value("true").toBool());
    EXPECT_FALSE(Value("0").toBool());
    EXPECT_TRUE(Value(-1).toBool());
    EXPECT_EQ(Value("12/5/2026").toDateTime().date, dates::make(2026, 12, 5));

    EXPECT_EQ(Value(true).kind(), Value::Kind::Bool);
    // A char argument makes a Long value, not text.
    EXPECT_EQ(Value('7').kind(), Value::Kind::Long);
    EXPECT_TRUE(Value("12").isNumeric());
    // isNumeric asks whether the value can be read as a number, and isNumber asks whether it
    // already holds one; text "12" passes only the first.
    EXPECT_FALSE(Value("12").isNumber());
    EXPECT_FALSE(Value("abc").isNumeric());
    EXPECT_FALSE(Value::null().isNumeric());
}

TEST(ValueConversion, FailuresCarryTheirNumbers)
{
    // Null throws InvalidUseOfNull on conversion, unreadable text throws TypeMismatch, and values
    // outside the int32 range throw Overflow. Error also maps its number to a fixed description.
    EXPECT_EQ(errorNumberOf([] { Value::null().toText(); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorNumberOf([] { Value::null().toDouble(); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorNumberOf([] { Value("abc").toDouble(); }), err::TypeMismatch);
    EXPECT_EQ(errorNumberOf([] { Value("abc").toCurrency(); }), err::TypeMismatch);
    EXPECT_EQ(errorNumberOf([] { Value("yes").toBool(); }), err::TypeMismatch);
    EXPECT_EQ(errorNumberOf([] { Value("12/40/2026").toDateTime(); }), err::TypeMismatch);
    EXPECT_EQ(errorNumberOf([] { Value(3000000000LL).toInt32(); }), err::Overflow);
    EXPECT_EQ(errorNumberOf([] { Value("2147483647.5").toInt32(); }), err::Overflow);
    EXPECT_EQ(Error(err::TypeMismatch).description(), "Type mismatch");
    EXPECT_EQ(Error(err::NoCurrentRecord).description(), "No current record.");
}

TEST(ValueComparison, NumbersTextsAndNull)
{
    // Text compares without regard to case. When either side is a number, text is read as a
    // number, so "9" is below 10; two texts compare as text, so "9" is above "10".
    EXPECT_TRUE(Value("ABC") == Value("abc"));
    EXPECT_EQ(Value::compare(Value("apple"), Value("Banana")), -1);
    EXPECT_TRUE(Value(12) == Value(12.0));
    EXPECT_TRUE(Value(12) == Value("12.0"));
    EXPECT_EQ(Value::compare(Value("9"), Value(10)), -1);   // as numbers
    EXPECT_EQ(Value::compare(Value("9"), Value("10")), 1);  // as texts
    EXPECT_TRUE(Value(*Currency::parse("0.145")) == Value(0.145));
    EXPECT_TRUE(Value(*Currency::parse("0.145")) == Value("0.145"));
    EXPECT_TRUE(Value::boolean(true) == Value(-1));
    // An empty Value equals both 0 and "", but null equals nothing, itself included. == returns
    // false for unreadable text against a number, while compare throws TypeMismatch for the same
    // pair.
    EXPECT_TRUE(Value() == Value(0));
    EXPECT_TRUE(Value() == Value(""));
    EXPECT_FALSE(Value::null() == Value::null());
    EXPECT_FALSE(Value::null() == Value(0));
    EXPECT_FALSE(Value("abc") == Value(0));
    EXPECT_EQ(errorNumberOf([] { Value::compare(Value("abc"), Value(0)); }), err::TypeMismatch);
    // A date equals text that parses to the same date.
    EXPECT_TRUE(Value(dates::make(2026, 12, 5)) == Value("12/5/2026"));
    EXPECT_EQ(Value::compare(Value(dates::make(2026, 12, 5)), Value(dates::make(2027, 1, 1))), -1);
}
