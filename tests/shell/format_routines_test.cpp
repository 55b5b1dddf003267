/*
 * Checks the shell's formatting helpers against tables of inputs, comparing the text or number
 * each routine returns and, for routines that take their argument by reference, the value left in
 * the variable afterwards. Errors are compared by number through errorNumberOf. The numeric key
 * filter's beeps are counted by a handler that BeepRecorder installs for one test and removes
 * again.
 */
#include "shell/format_routines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace shell;
using platform::Currency;
using platform::Error;
namespace err = platform::err;

namespace {

// Runs f and returns the number of the platform::Error it throws, or nullopt when f returns
// normally, so an expected error that never comes fails the comparison with an err:: constant.
// Exceptions of other types are not caught and leave the test.
std::optional<int> errorNumberOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return std::nullopt;
}

// Counts the beeps for one test and puts the silent default back after it.
class BeepRecorder {
public:
    // The handler captures this, so the recorder has to outlive every FilterNumericKey call made
    // while it is installed.
    BeepRecorder() { setBeepHandler([this] { ++beeps; }); }
    ~BeepRecorder() { setBeepHandler({}); }
    int beeps = 0;
};

}  // namespace

// The comma passes for the box's rule to read (a thousands separator, or a
// decimal comma that the box refuses): dropping it would make "67,75" 6775.
TEST(FormatRoutines, FilterNumericKeyPassesDigitsBackspaceFullStopAndComma)
{
    BeepRecorder recorder;
    // Character codes: the digits '0', '1', '5' and '9', backspace 8, full stop 46 and comma 44.
    // Each must come back unchanged and without a beep.
    for (int key : {48, 49, 53, 57, 8, 46, 44}) {
        EXPECT_EQ(FilterNumericKey(key), key) << key;
    }
    EXPECT_EQ(recorder.beeps, 0);
    // Minus, Enter, 'a', 'Z', slash, colon, space, plus and semicolon each give 0 and one beep, so
    // the count must reach exactly nine.
    for (int key : {45, 13, 97, 90, 47, 58, 32, 43, 59}) {
        EXPECT_EQ(FilterNumericKey(key), 0) << key;
    }
    EXPECT_EQ(recorder.beeps, 9);
}

TEST(FormatRoutines, PadRightAndPadLeft)
{
    // Blanks at either end are trimmed before padding, text longer than the width comes back
    // whole, and a null still gives one blank at width 0 while empty text gives nothing.
    struct Case {
        Value value;
        int width;
        const char* right;
        const char* left;
    } cases[] = {
        {"ab", 5, "ab   ", "   ab"},
        {" ab ", 5, "ab   ", "   ab"},
        {12, 4, "12  ", "  12"},
        {"abcdefg", 5, "abcdefg", "abcdefg"},
        {Value::null(), 3, "   ", "   "},
        {Value::null(), 0, " ", " "},
        {"", 0, "", ""},
        {0.5, 4, "0.5 ", " 0.5"},
        {"\tab", 4, "\tab ", " \tab"},              // only blanks are trimmed
        {"Cr\u00E8me", 6, "Cr\u00E8me ", " Cr\u00E8me"},  // widths count file characters
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PadRight(c.value, c.width), c.right) << c.value.textOr("null") << "/" << c.width;
        EXPECT_EQ(PadLeft(c.value, c.width), c.left) << c.value.textOr("null") << "/" << c.width;
    }
}

TEST(FormatRoutines, ZeroPadFillsAndChangesTheVariable)
{
    // after is what the variable must hold once ZeroPad returns. A negative number loses its sign
    // there (-7 is returned as "-07" and the variable becomes 7), null and empty text become 0,
    // and numeric text such as "012" stays as it was. 1234.9999999999998 is rounded in the text to
    // "0001235" but keeps its unrounded value in the variable.
    struct Case {
        Value value;
        int width;
        const char* result;
        Value after;
    } cases[] = {
        {42, 3, "042", 42},
        {-7, 3, "-07", 7},
        {-42, 5, "-0042", 42},
        {0, 3, "000", 0},
        {Value::null(), 3, "000", 0},
        {"", 3, "000", 0},
        {Value(), 3, "000", 0},
        {12.5, 5, "012.5", 12.5},
        {0.5, 3, "0.5", 0.5},
        {123, 2, "123", 123},
        {"012", 5, "00012", "012"},
        {1234.9999999999998, 7, "0001235", 1234.9999999999998},
        {-1235.0, 7, "-001235", 1235.0},
        {Value(*Currency::parse("-0.05")), 4, "-.05", Value(*Currency::parse("0.05"))},
        {"-12", 4, "-012", 12.0},
        // No fill position is left for the sign: the result comes out wider
        // than the width rather than losing the sign.
        {-12345, 5, "-12345", 12345},
    };
    for (auto& c : cases) {
        Value v = c.value;
        EXPECT_EQ(ZeroPad(v, c.width), c.result) << c.value.textOr("null") << "/" << c.width;
        // The kind is checked as well as equality, so "-12" must turn into the Double 12.0 and a
        // Long must stay a Long.
        EXPECT_EQ(v.kind(), c.after.kind()) << c.value.textOr("null");
        EXPECT_TRUE(v == c.after) << c.value.textOr("null") << " became " << v.textOr("null");
    }

    // Non-numeric text raises TypeMismatch and leaves the variable untouched. Text of only blanks
    // is refused too, unlike "", which counts as 0.
    Value text("abc");
    EXPECT_EQ(errorNumberOf([&] { ZeroPad(text, 3); }), err::TypeMismatch);
    EXPECT_EQ(text.asText(), "abc");
    EXPECT_EQ(errorNumberOf([] { ZeroPad(Value("  "), 3); }), err::TypeMismatch);
    // An expression passed in is worked on as a copy.
    const Value constant(-7);
    EXPECT_EQ(ZeroPad(constant, 3), "-07");
    EXPECT_EQ(constant.asLong(), -7);
}

// The whole numbers (the usual case) take a shorter way through a constant
// value: it must give what the general way gives.
TEST(FormatRoutines, ZeroPadOfAWholeNumberMatchesTheGeneralWay)
{
    // v is const, so the first call cannot change it, while general is a mutable copy. Negative
    // zero, the values around 1e15, 1e300 and numeric text test whether the two ways agree at
    // every width.
    const Value numbers[] = {0,      -1,         999999,      Value(-123456789012LL), 0.0,  -0.0,
                             -5.0,   123456789012.0, 999999999999999.0, 1e15,    -1e15, 1e300,
                             "0010", "0",        "999999999999999", "1000000000000000", "12.5", "-12"};
    for (const Value& v : numbers) {
        for (int width : {0, 3, 6, 14}) {
            Value general = v;
            EXPECT_EQ(ZeroPad(v, width), ZeroPad(general, width)) << v.toText() << "/" << width;
        }
    }
}

TEST(FormatRoutines, InsertDecimalPoint)
{
    // The point goes in before the last two characters, and one leading character is dropped so
    // the length stays the same. For example "0001235" becomes "00012.35", then "0012.35". The
    // sign is kept in front.
    struct Case {
        const char* text;
        const char* result;
    } cases[] = {
        {"0001235", "0012.35"}, {"-001235", "-012.35"}, {"0000", "0.00"}, {"012", ".12"},
        {"-012", "-.12"},       {"9999999", "9999.99"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsertDecimalPoint(c.text), c.result) << c.text;
    // Fewer than three characters after an optional minus sign raise InvalidProcedureCall.
    for (const char* tooShort : {"12", "", "-12", "-"})
        EXPECT_EQ(errorNumberOf([&] { InsertDecimalPoint(tooShort); }), err::InvalidProcedureCall) << tooShort;
}

TEST(FormatRoutines, MoneyFieldsAreBuiltFromRoundedCents)
{
    struct Case {
        double amount;
        const char* field;
    } cases[] = {{12.35, "0012.35"}, {-12.35, "-012.35"}, {0.05, "0000.05"}, {1.005, "0001.01"}};
    for (const auto& c : cases) {
        // Round2 first rounds to cents, and times 100 gives whole cents. For example 12.35 gives
        // 1235, padded to "0001235", giving "0012.35". 1.005 rounds up to 1.01 before padding, so
        // its field shows 0001.01.
        Value cents(Round2(Value(c.amount)) * 100);
        EXPECT_EQ(InsertDecimalPoint(ZeroPad(cents, 7)), c.field) << c.amount;
    }
}

TEST(FormatRoutines, RemoveFirstDash)
{
    // result is the trimmed text without its first dash. after shows that the variable is trimmed
    // too but keeps its dash. The number -5 comes back as the text "5".
    struct Case {
        Value value;
        Value result;
        Value after;
    } cases[] = {
        {"99999-9999", "999999999", "99999-9999"},
        {" 12-34-56 ", "1234-56", "12-34-56"},
        {"99999-", "99999", "99999-"},
        {"-5", "5", "-5"},
        {"99999", "99999", "99999"},
        {-5, "5", "-5"},
    };
    for (auto& c : cases) {
        Value v = c.value;
        Value result = RemoveFirstDash(v);
        EXPECT_TRUE(result.isText());
        EXPECT_EQ(result.asText(), c.result.asText());
        EXPECT_EQ(v.toText(), c.after.asText());
    }
    // A null comes back null and the variable stays null, unlike SqlQuote, which turns a null
    // variable into empty text.
    Value null = Value::null();
    EXPECT_TRUE(RemoveFirstDash(null).isNull());
    EXPECT_TRUE(null.isNull());
}

TEST(FormatRoutines, Round2RoundsHalvesAwayFromZero)
{
    // 1.005 and 2.675 are stored by a double slightly below the half, yet must still round away
    // from zero. Null, "abc" and an empty Value give 0, and numeric text is converted.
    struct Case {
        Value value;
        double result;
    } cases[] = {
        {1.005, 1.01},   {2.675, 2.68},   {0.285, 0.29},  {1.115, 1.12},       {12.345, 12.35},
        {-2.345, -2.35}, {-1.005, -1.01}, {2.344999, 2.34}, {0.005, 0.01},     {-0.004, 0},
        {100, 100},      {"1.005", 1.01}, {Value::null(), 0}, {"abc", 0},      {Value(), 0},
        {-7.0, -7},      {9999999, 9999999}, {1e7, 1e7},   {-0.0, 0},
        {Value(*Currency::parse("2.675")), 2.68},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Round2(c.value), c.result) << c.value.textOr("null");
        // A zero result must be positive zero, even from -0.004 or -0.0.
        EXPECT_FALSE(std::signbit(Round2(c.value)) && c.result == 0) << c.value.textOr("null");
    }
}

TEST(FormatRoutines, ToLongRoundsHalvesToEven)
{
    struct Case {
        Value value;
        // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. 2147483647 is
        // accepted, while values outside the 32-bit signed range raise Overflow below instead of
        // wrapping.
        double result;
    } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {12.7, 13}, {"12.7", 13}, {Value::null(), 0}, {"abc", 0},
        {2147483647.0, 2147483647.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToLong(c.value), c.result) << c.value.textOr("null");
    EXPECT_EQ(errorNumberOf([] { ToLong(Value(3000000000.0)); }), err::Overflow);
    EXPECT_EQ(errorNumberOf([] { ToLong(Value("-2147483649")); }), err::Overflow);
}

TEST(FormatRoutines, CalcSalesTaxKeepsFourDecimals)
{
    // 1.99 × 3 × 0.06 is exactly 0.3582, and all four decimals are kept in the Currency result.
    EXPECT_EQ(CalcSalesTax(Value(1.99), Value(3), Value(0.06)), *Currency::parse("0.3582"));
    EXPECT_EQ(CalcSalesTax(Value(10), Value(1), Value(0.075)), *Currency::parse("0.75"));
    EXPECT_EQ(CalcSalesTax(Value(*Currency::parse("1.25")), Value(1), Value(0.0001)).ticks(), 1);  // half to even
    // A null in any one of the three arguments raises InvalidUseOfNull.
    for (int nullAt = 0; nullAt < 3; ++nullAt) {
        Value args[3] = {1.99, 3, 0.06};
        args[nullAt] = Value::null();
        EXPECT_EQ(errorNumberOf([&] { CalcSalesTax(args[0], args[1], args[2]); }), err::InvalidUseOfNull);
    }
    // 1e12 × 1e6 × 0.5 is 5e17, too large for the Currency result, so Overflow is raised.
    EXPECT_EQ(errorNumberOf([] { CalcSalesTax(Value(1e12), Value(1e6), Value(0.5)); }), err::Overflow);
}

TEST(FormatRoutines, NullToSpace)
{
    EXPECT_EQ(NullToSpace(Value::null()).asText(), " ");
    // Values that are not null come back with their kind: 0 stays a Long, and empty text stays
    // empty rather than becoming a space.
    Value zero = NullToSpace(Value(0));
    EXPECT_EQ(zero.kind(), Value::Kind::Long);
    EXPECT_EQ(zero.asLong(), 0);
    EXPECT_EQ(NullToSpace(Value("")).asText(), "");
}

TEST(FormatRoutines, SqlQuoteDoublesApostrophes)
{
    struct Case {
        Value value;
        const char* result;
    } cases[] = {{"Smoke 'n Go", "Smoke ''n Go"}, {"''", "''''"}, {12, "12"}, {"plain", "plain"}};
    for (const auto& c : cases)
        EXPECT_EQ(SqlQuote(c.value), c.result);

    // A null variable is changed to empty text in place as well as giving "" as the result.
    Value null = Value::null();
    EXPECT_EQ(SqlQuote(null), "");
    ASSERT_TRUE(null.isText());
    EXPECT_EQ(null.asText(), "");
}
