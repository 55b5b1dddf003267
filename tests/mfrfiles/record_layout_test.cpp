// Fixed-width fields as the manufacturer files write them: every format at
// its edges, the width rules (texts cut, numbers refused) and the layouts'
// own consistency.

#include "mfrfiles/qv_layouts.h"
#include "mfrfiles/record_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using mfrfiles::FieldFormat;
using mfrfiles::FieldSpec;
using platform::Value;

// One field to format: its format and width, the value given, and the exact text it must come out
// as. The refusal cases leave the expected text empty because they check only the error.
struct FieldCase {
    FieldFormat format;
    int width;
    Value value;
    std::string expected;
};

// Texts drop leading blanks, pad with blanks and are cut to the width. The width counts
// characters, not bytes: "Café" is four wide although é takes two bytes in UTF-8. Numbers are
// zero-filled, with the minus sign taking the first column. Amounts round half away from zero to
// two places (0.125 gives .13). Upc10 keeps ten digits: a twelve-digit value loses its first and
// last digit, an eleven-digit one loses its last. YesNoFlag gives Y only for an upper-case "Y".
TEST(RecordLayout, FieldsAreFormattedToTheirWidth)
{
    // clang-format off
    const std::vector<FieldCase> cases{
        {FieldFormat::Text, 6, Value("  ab  "), "ab    "},
        {FieldFormat::Text, 6, Value::null(), "      "},
        {FieldFormat::Text, 4, Value("Kettering"), "Kett"},
        {FieldFormat::Text, 4, Value("Café!"), "Café"},
        {FieldFormat::AsIs, 4, Value("  1 "), "  1 "},
        {FieldFormat::Code, 12, Value("000303000401"), "000303000401"},
        {FieldFormat::Number, 8, Value(1001), "00001001"},
        {FieldFormat::Number, 8, Value::null(), "00000000"},
        {FieldFormat::Number, 4, Value(-7), "-007"},
        {FieldFormat::Amount, 9, Value(12), "000012.00"},
        {FieldFormat::Amount, 9, Value(-12), "-00012.00"},
        {FieldFormat::Amount, 9, Value(0.125), "000000.13"},
        {FieldFormat::Amount, 9, Value(-0.125), "-00000.13"},
        {FieldFormat::Amount, 9, Value(99999.994), "099999.99"},
        {FieldFormat::Amount, 9, Value(-9999.99), "-09999.99"},
        {FieldFormat::Amount, 9, Value(999999.99), "999999.99"},
        {FieldFormat::Amount, 9, Value(-99999.99), "-99999.99"},
        {FieldFormat::Amount, 10, Value::null(), "0000000.00"},
        {FieldFormat::Hundredths, 10, Value(12.345), "0000001235"},
        {FieldFormat::Hundredths, 10, Value(-12.345), "-000001235"},
        {FieldFormat::Upc10, 10, Value(712345678905.0), "1234567890"},
        {FieldFormat::Upc10, 10, Value(28200003577.0), "2820000357"},
        {FieldFormat::Upc10, 10, Value(1234567890.0), "1234567890"},
        {FieldFormat::Upc10, 10, Value::null(), "0000000000"},
        {FieldFormat::DateYmd8, 8, Value(platform::dates::make(2013, 4, 5)), "20130405"},
        {FieldFormat::DateYmd6, 6, Value(platform::dates::make(2013, 4, 5)), "130405"},
        {FieldFormat::YesNoFlag, 1, Value("Y"), "Y"},
        {FieldFormat::YesNoFlag, 1, Value("y"), "N"},
        {FieldFormat::YesNoFlag, 1, Value(" "), "N"},
        {FieldFormat::YesNoFlag, 1, Value::null(), "N"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The expected text names the failing case, since several cases share a format and a
        // width.
        SCOPED_TRACE(c.expected);
        // Each case is a lone field at column 1. "T" is the record name, which only an error would
        // show.
        EXPECT_EQ(mfrfiles::formatField(FieldSpec{"F", 1, c.width, c.format}, c.value, "T"), c.expected);
    }
}

// A number that does not fit stops the run with a message that names the
// record, the field and the value.
TEST(RecordLayout, ANumberThatDoesNotFitIsRefused)
{
    // clang-format off
    const std::vector<FieldCase> cases{
        {FieldFormat::Number, 8, Value(123456789), ""},
        {FieldFormat::Number, 4, Value(-1234), ""},
        {FieldFormat::Amount, 9, Value(1000000), ""},
        {FieldFormat::Amount, 9, Value(-100000), ""},
        {FieldFormat::Amount, 9, Value(999999.995), ""},
        {FieldFormat::Hundredths, 10, Value(-100000000), ""},
        {FieldFormat::Code, 4, Value("12345"), ""},
        {FieldFormat::Upc10, 10, Value(-12345678901.0), ""},
        // An infinite or enormous quantity stored in the database.
        {FieldFormat::Number, 8, Value(std::numeric_limits<double>::infinity()), ""},
        {FieldFormat::Number, 8, Value(-1e300), ""},
        {FieldFormat::Amount, 9, Value(std::numeric_limits<double>::infinity()), ""},
        {FieldFormat::Amount, 9, Value(1e300), ""},
        {FieldFormat::Hundredths, 10, Value(-std::numeric_limits<double>::infinity()), ""},
        {FieldFormat::Hundredths, 10, Value(1e300), ""},
        {FieldFormat::Upc10, 10, Value(1e300), ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Each case here is one character or digit too many. For example, -1234 needs five columns
        // in a width of 4, and 999999.995 rounds up to 1000000.00. A Code that is too long is
        // refused too, whereas a Text is cut.
        SCOPED_TRACE(c.value.toText());
        try {
            // The field is named "Inventory" and the record "UIR" so that the error can be checked
            // for both names.
            mfrfiles::formatField(FieldSpec{"Inventory", 1, c.width, c.format}, c.value, "UIR");
            // Reached only if formatField returned without throwing.
            ADD_FAILURE() << "accepted";
        } catch (const mfrfiles::RecordFieldError& e) {
            // Every refusal in this table is an overflow, unlike the text in a numbers column,
            // which is a type mismatch.
            EXPECT_EQ(e.number(), platform::err::Overflow);
            EXPECT_EQ(e.record(), "UIR");
            EXPECT_EQ(e.field(), "Inventory");
            // An infinite double is expected to be shown as "Infinity" or "-Infinity", not as
            // whatever toText makes of it. Every other value is shown as toText gives it.
            const std::string shown = c.value.kind() == Value::Kind::Double && std::isinf(c.value.asDouble())
                                          ? (c.value.asDouble() < 0 ? "-Infinity" : "Infinity")
                                          : c.value.toText();
            EXPECT_EQ(e.value(), shown);
            // The value must appear in the readable message as well as in value().
            EXPECT_NE(e.description().find(shown), std::string::npos);
        }
    }
}

// A value that cannot be read as a number in a numeric column is a type mismatch, and the message
// names the value, the field and the record in one sentence.
TEST(RecordLayout, ATextInANumbersColumnIsNamed)
{
    try {
        mfrfiles::formatField(FieldSpec{"UPC_Number", 4, 10, FieldFormat::Upc10}, Value("12AB"), "PCH");
        ADD_FAILURE() << "accepted";
    } catch (const mfrfiles::RecordFieldError& e) {
        EXPECT_EQ(e.number(), platform::err::TypeMismatch);
        EXPECT_EQ(e.description(), "The value 12AB of the field UPC_Number of the PCH record is not a number.");
    }
}

TEST(RecordLayout, QvLayoutsCoverTheirRecordsWithoutGaps)
{
    // Every QV record layout must pass the layout check; a failure names the layout through the
    // trace.
    for (const auto* layout : {&mfrfiles::qv::didLayout(), &mfrfiles::qv::uirLayout(), &mfrfiles::qv::roiLayout(),
                               &mfrfiles::qv::pchLayout(), &mfrfiles::qv::ttlLayout()}) {
        SCOPED_TRACE(std::string(layout->name));
        EXPECT_NO_THROW(mfrfiles::checkLayout(*layout));
    }
    // The record is 5 wide, but A covers columns 1–2 and B starts at 4, so column 3 belongs to no
    // field and the check must throw.
    const mfrfiles::RecordLayout gap{"X", 5, {{"A", 1, 2, FieldFormat::Text}, {"B", 4, 2, FieldFormat::Text}}};
    EXPECT_THROW(mfrfiles::checkLayout(gap), std::logic_error);
}

TEST(RecordLayout, ARecordIsItsFieldsInOrder)
{
    mfrfiles::RecordValues values;
    // Only these five values are given; the record type and the four blanks between UPC and SKU
    // come from the layout itself.
    values.set("C_Number", Value(1001))
        .set("C_Number2", Value(1001))
        .set("UPC_Number", Value(5555.0))
        .set("SKU_Number", Value("009001000505"))
        .set("SumOfQuantity_Shipped", Value(-2.5));
    // The record reads: PCH, then two customer numbers of 8 digits each, the UPC in 10 digits,
    // four blanks, the 12-character SKU, and -2.5 as a 9-wide amount, "-00002.50".
    EXPECT_EQ(mfrfiles::formatRecord(mfrfiles::qv::pchLayout(), values),
              "PCH0000100100001001" "0000005555" "    " "009001000505" "-00002.50");
    mfrfiles::RecordValues missing;
    // A value the layout needs but the caller did not set is a logic error, not a blank or a zero.
    EXPECT_THROW(mfrfiles::formatRecord(mfrfiles::qv::pchLayout(), missing), std::logic_error);
}

// A line break or tab stored in a text (an imported name) would split or
// shift the record: it is a blank before the text is cut to its column.
TEST(RecordLayout, ControlCharactersInTextsBecomeBlanks)
{
    // clang-format off
    const std::vector<FieldCase> cases{
        {FieldFormat::Text, 10, Value("Corner\r\nStore"), "Corner  St"},
        {FieldFormat::Text, 8, Value("Corner\r\n"), "Corner  "},
        {FieldFormat::AsIs, 6, Value("a\tb\x7f"), "a b   "},
        {FieldFormat::Code, 4, Value("12\n4"), "12 4"},
    };
    // clang-format on
    for (const FieldCase& c : cases) {
        // Each of \r, \n, \t and \x7f becomes one blank. That is why "Corner\r\nStore" keeps two
        // blanks before the text is cut to 10.
        const std::string got = mfrfiles::formatField(FieldSpec{"F", 1, c.width, c.format}, c.value, "X");
        EXPECT_EQ(got, c.expected);
    }
    mfrfiles::RecordValues roi;
    // All six name and address texts of the ROI record carry both a CR and an LF.
    for (const char* f : {"C_Name", "C_Address1", "C_Address2", "C_City", "C_State", "C_Zip"})
        roi.set(f, Value("A\rB\nC"));
    roi.set("C_Number", Value(1)).set("C_Number2", Value(1));
    const std::string line = mfrfiles::formatRecord(mfrfiles::qv::roiLayout(), roi);
    // The whole record must stay at its 150 columns, with no line break left to split it.
    EXPECT_EQ(line.size(), 150u);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
}

// Whatever a field makes of its value, a record that does not come out at
// its layout's width is refused, naming the field, and never written short.
TEST(RecordLayout, ARecordOfAnotherWidthIsRefused)
{
    // The Fixed field is 3 wide but its text "AB" gives only 2 characters, so the record would be
    // 4 of its 5 columns and must be refused.
    const mfrfiles::RecordLayout shortFixed{"X", 5, {{"Type", 1, 3, FieldFormat::Fixed, "AB"},
                                                      {"Flag", 4, 2, FieldFormat::YesNoFlag}}};
    mfrfiles::RecordValues values;
    values.set("Flag", Value("Y"));
    try {
        mfrfiles::formatRecord(shortFixed, values);
        ADD_FAILURE() << "a record of 3 characters was made";
    } catch (const mfrfiles::RecordFieldError& e) {
        EXPECT_EQ(e.record(), "X");
        // The field blamed is the one whose text was short, not the last field.
        EXPECT_EQ(e.field(), "Type");
    }
}

}  // namespace
