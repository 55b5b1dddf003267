/*
 * Checks the field cutters and value readers the imports read records with. GetData cuts fixed
 * columns and counts the file's characters, so a two- or three-byte UTF-8 character still takes
 * one column. RecordText splits one line once and serves columns, comma fields and tab fields from
 * it. splitTabs pads or cuts to a field count. MyDbl and MyDate report unreadable text in a box
 * and fall back to 0 or today. The plain conversions throw platform errors instead. Tests whose
 * code can show a box set up ScriptedMessages, so the texts can be compared.
 */
#include "import/engine/field_cut.h"
#include "import/engine/layout.h"

#include "platform/messages.h"

#include <gtest/gtest.h>

namespace {

using namespace importengine;

TEST(GetData, CutsByColumnAndWidthWithoutTrimming_CountingCharactersOfTheFile)
{
    // start is a one-based column and width a count of characters; for example, JALAPEÑO GUM  24
    // from column 15 with width 2 gives 24, because Ñ counts as column 7 although it is two bytes
    // in the string.
    struct Case {
        const char* line;
        int start, width;
        const char* expected;
    } cases[] = {
        {"ABCDEF", 5, 4, "EF"},  {"ABCDEF", 9, 4, ""},    {"ABCDEF", 3, 2, "CD"},
        {"ABCDEF", 5, 10, "EF"}, {"ABCDEF", 7, 1, ""},    {"  12  ", 1, 6, "  12  "},
        {"ABCDEF", 1, 0, ""},    {"", 1, 6, ""},
        // Columns are characters of the file: one byte there, two or three
        // in the line as read.
        {"JALAPE\u00d1O GUM  24", 1, 12, "JALAPE\u00d1O GUM"},
        {"JALAPE\u00d1O GUM  24", 15, 2, "24"},
        {"JOS\u00c9 DELI\u00c9\u00c9", 10, 5, "\u00c9\u00c9"},
        {"CAF\u00c9 MINTS", 4, 1, "\u00c9"},
        {"CAF\u00c9", 5, 1, ""},
        {"\u20ac12", 2, 2, "12"},
    };
    // A start past the end or a zero width gives an empty text, and a width running past the end
    // stops at the line's end: ABCDEF from 5 with width 4 gives EF. Spaces inside the cut are
    // kept.
    for (const auto& c : cases)
        EXPECT_EQ(GetData(c.line, c.start, c.width), c.expected) << c.line << " " << c.start << " " << c.width;
}

TEST(RecordText, CutsEveryKindOfFieldFromOneSplit)
{
    const std::string line = "A\u00c9,B\tC,D\t'E'";
    const RecordText record(line);
    // Column 2 is É, one column although two bytes, so three columns from it give É,B.
    EXPECT_EQ(record.columns(2, 3), "\u00c9,B");
    EXPECT_EQ(record.commaFields(), (std::vector<std::string_view>{"A\u00c9", "B\tC", "D\t'E'"}));
    // Tab fields drop the apostrophes around E, while the comma fields keep them and hold the tabs
    // as text.
    EXPECT_EQ(record.tabFields(), (std::vector<std::string>{"A\u00c9,B", "C,D", "E"}));
    // The same address on both calls shows that the comma fields are kept from the one split
    // rather than rebuilt on each call.
    EXPECT_EQ(&record.commaFields(), &record.commaFields());
}

TEST(SplitTabs, AsManyFieldsAsTheLineHoldsOrExactlyTheNumberAsked_ApostrophesDroppedWhereAsked)
{
    using Fields = std::vector<std::string>;
    // The default split keeps apostrophes and returns as many fields as the line holds; an empty
    // line still gives one empty field, and a count pads with empty fields or cuts the rest.
    const struct {
        const char* line;
        TabSplit how;
        Fields expected;
    } cases[] = {
        {"a\tb'c\t\td", {}, {"a", "b'c", "", "d"}},
        {"a\tb'c\t\td", {.dropApostrophes = true}, {"a", "bc", "", "d"}},
        {"", {}, {""}},
        {"a\tb", {.fields = 4}, {"a", "b", "", ""}},
        {"a\tb\tc\td'e", {.fields = 2}, {"a", "b"}},
        {"'a'\tb", {.dropApostrophes = true, .fields = 3}, {"a", "b", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitTabs(c.line, c.how), c.expected) << c.line;
}

TEST(GetData, AColumnBeforeTheLineIsAnInvalidCall)
{
    // A start of 0 or a negative width is thrown as a platform error, not read as an empty field.
    EXPECT_THROW(GetData("ABC", 0, 1), platform::Error);
    EXPECT_THROW(GetData("ABC", 1, -1), platform::Error);
}

TEST(MyDbl, ReadsTheDashAnywhereAsMinusAndTrimsTheCallersText)
{
    platform::ScriptedMessages boxes;
    struct Case {
        const char* text;
        double expected;
        const char* trimmed;
    } cases[] = {
        {"  42  ", 42, "42"},      {"  12.50 ", 12.5, "12.50"}, {"12.50-", -12.5, "12.50-"},
        {"-12.50", -12.5, "-12.50"}, {"12-50", -1250, "12-50"}, {"--5", 5, "--5"},
        {"3-", -3, "3-"},          {"-3", -3, "-3"},            {"1-0", -10, "1-0"},
        {"12", 12, "12"},
    };
    // The first dash is taken out and the value negated: 12-50 reads 1250 and gives -1250, and --5
    // reads -5 and gives 5. The caller's string is trimmed but keeps its dash.
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_DOUBLE_EQ(MyDbl(text, "ref"), c.expected) << c.text;
        EXPECT_EQ(text, c.trimmed);
    }
    // None of these readable values shows a box.
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(MyDbl, UnreadableTextIsTold_AndGivesZero)
{
    platform::ScriptedMessages boxes;
    // Only the first dash is taken out; a value beyond a double is no number.
    for (const char* text : {"", "   ", "ABC", "-", "12A", "1-2-3", "1E999"}) {
        std::string t = text;
        // Each bad text gives 0 and one box naming the text and the reference passed, here 001234.
        EXPECT_EQ(MyDbl(t, "001234"), 0) << text;
    }
    // clang-format off
    const std::vector<std::string> expected{
        "Invalid Data:  Reference: 001234 - Set to 0", "Invalid Data:  Reference: 001234 - Set to 0",
        "Invalid Data: ABC Reference: 001234 - Set to 0", "Invalid Data: - Reference: 001234 - Set to 0",
        "Invalid Data: 12A Reference: 001234 - Set to 0", "Invalid Data: 1-2-3 Reference: 001234 - Set to 0",
        "Invalid Data: 1E999 Reference: 001234 - Set to 0"};
    // clang-format on
    EXPECT_EQ(boxes.texts(), expected);
    // The box carries the application's title.
    EXPECT_EQ(boxes.last().request.title, platform::applicationTitle());
}

TEST(MyBoolAndMyDate, ReadTheirFlagsAndDates)
{
    EXPECT_TRUE(MyBool("Y"));
    EXPECT_TRUE(MyBool("y"));
    EXPECT_FALSE(MyBool("yes"));
    EXPECT_FALSE(MyBool(""));

    platform::ScriptedMessages boxes;
    const auto today = platform::dates::make(2026, 12, 14);
    // MyDate reads mmddyy, so 123199 gives 31 Dec 1999 and 010524 gives 5 Jan 2024.
    EXPECT_EQ(MyDate("123199", "77", today), platform::dates::make(1999, 12, 31));
    EXPECT_EQ(MyDate("010524", "77", today), platform::dates::make(2024, 1, 5));
    EXPECT_TRUE(boxes.shown().empty());
    // Month 13 cannot be read, so the date passed as today is returned and a box names the text
    // and the item.
    EXPECT_EQ(MyDate("133199", "77", today), today);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Invalid Date: 133199 Item # 77 Set to Today's Date"});
}

TEST(PlainConversions, WholeNumbersRoundHalvesToEven_AndFailuresAreTypeMismatch)
{
    EXPECT_EQ(wholeNumber("001234"), 1234);
    EXPECT_EQ(wholeNumber("  471 "), 471);
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(wholeNumber("2.5"), 2);
    EXPECT_EQ(wholeNumber("3.5"), 4);
    EXPECT_EQ(shortWholeNumber("12"), 12);
    EXPECT_DOUBLE_EQ(number("  -3.5"), -3.5);
    EXPECT_EQ(dateOf("01/05/24"), platform::dates::make(2024, 1, 5));
    // A two-digit year of 30 gives 1930, while 24 gives 2024.
    EXPECT_EQ(dateOf("01/05/30"), platform::dates::make(1930, 1, 5));
    EXPECT_EQ(dateOf("01-05-2024"), platform::dates::make(2024, 1, 5));

    // Empty, blank or non-numeric text throws TypeMismatch instead of giving 0 as MyDbl does.
    for (const char* bad : {"", "   ", "12A", "ABC"}) {
        try {
            wholeNumber(bad);
            ADD_FAILURE() << bad;
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), platform::err::TypeMismatch) << bad;
        }
    }
    EXPECT_THROW(dateOf("13/45/2024"), platform::Error);
    try {
        // 40000 is beyond a short whole number, so it throws Overflow.
        shortWholeNumber("40000");
        ADD_FAILURE();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::err::Overflow);
    }
}

}  // namespace
