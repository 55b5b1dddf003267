/*
 * Cuts fields out of import record lines by character column or by separator, and converts field
 * text to numbers and dates. RecordText indexes a line's UTF-8 character starts once, so column
 * cuts land on character boundaries, and it caches the separated fields on first request.
 * FieldReader wraps the plain conversions and turns any platform::Error they raise into a
 * FieldError naming the file, line and field. MyDbl and MyDate never throw; bad text shows a
 * message and yields 0 or the given date.
 */
#include "import/engine/field_cut.h"

#include "import/engine/layout.h"
#include "platform/messages.h"

#include <algorithm>
#include <limits>

namespace importengine {

using platform::Error;
namespace err = platform::err;

namespace {

// A UTF-8 continuation byte has the bit pattern 10xxxxxx; every other byte begins a character.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

RecordText::RecordText(std::string_view line) : line_(line)
{
    const bool oneByteEach =
        std::none_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // A line of pure ASCII leaves starts_ empty, and byteOf and characters then treat each byte as
    // one column.
    if (oneByteEach)
        return;
    starts_.reserve(line.size() + 1);
    for (std::size_t i = 0; i < line.size(); ++i)
        if (!continuation(line[i]))
            starts_.push_back(i);
    // The end offset after the last start lets byteOf map the column one past the last character.
    // For "JOSÉ DELI" (10 bytes), starts_ holds 9 starts plus 10.
    starts_.push_back(line.size());
}

std::string RecordText::columns(int start, int width) const
{
    if (start < 1 || width < 0)
        throw Error(err::InvalidProcedureCall);
    const auto first = static_cast<std::size_t>(start - 1);
    const std::size_t count = characters();
    if (first >= count)
        return {};
    // The width is clamped to the characters left. On "ABCDE", columns(4, 5) has first 3 and last
    // 5, giving "DE".
    const std::size_t last = first + std::min(static_cast<std::size_t>(width), count - first);
    return std::string(line_.substr(byteOf(first), byteOf(last) - byteOf(first)));
}

const std::vector<std::string_view>& RecordText::commaFields() const
{
    // The split runs once and is cached in the mutable member. The comma fields are views into
    // line_, so they are valid only while the line lives.
    if (!commas_)
        commas_ = splitCommas(line_);
    return *commas_;
}

const std::vector<std::string>& RecordText::tabFields() const
{
    if (!tabs_)
        tabs_ = splitTabs(line_, {.dropApostrophes = true});
    return *tabs_;
}

std::string GetData(std::string_view strData, int fldStart, int fldLength)
{
    // Each call builds a fresh RecordText, so a non-ASCII line is rescanned for every field cut.
    return RecordText(strData).columns(fldStart, fldLength);
}

void FieldReader::fail(const platform::Error& cause, std::string_view field, std::string_view text) const
{
    throw FieldError(cause, "File " + place_.file + ", line " + std::to_string(place_.line) + ", field " +
                                std::string(field) + ": \"" + std::string(text) + "\"");
}

namespace {

template <class Convert>
auto convertAt(const FieldReader& reader, std::string_view field, std::string_view text, Convert convert)
{
    try {
        return convert(text);
    } catch (const platform::Error& e) {
        // fail is noreturn, so control never leaves the catch without throwing.
        reader.fail(e, field, text);
    }
}

}  // namespace

std::int32_t FieldReader::wholeNumber(std::string_view field, std::string_view text) const
{
    return convertAt(*this, field, text, importengine::wholeNumber);
}

std::int16_t FieldReader::shortWholeNumber(std::string_view field, std::string_view text) const
{
    return convertAt(*this, field, text, importengine::shortWholeNumber);
}

double FieldReader::number(std::string_view field, std::string_view text) const
{
    return convertAt(*this, field, text, importengine::number);
}

platform::Date FieldReader::dateOf(std::string_view field, std::string_view text) const
{
    return convertAt(*this, field, text, importengine::dateOf);
}

namespace {

// Spaces only: a tab is part of the field.
std::string trimSpaces(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
}

std::optional<double> dashValue(const std::string& text)
{
    const auto dash = text.find('-');
    if (dash == std::string::npos)
        return platform::numbers::parse(text);
    // Only the first dash is removed. A text that is just "-" leaves nothing and counts as no
    // number.
    const std::string rest = text.substr(0, dash) + text.substr(dash + 1);
    if (rest.empty())
        return std::nullopt;
    const auto v = platform::numbers::parse(rest);
    if (!v)
        return std::nullopt;
    return -*v;
}

}  // namespace

double MyDbl(std::string& strTest, std::string_view strRef)
{
    // The trimmed text is written back before parsing, so the caller's string changes even when
    // the value is rejected.
    strTest = trimSpaces(strTest);
    if (const auto v = dashValue(strTest))
        return *v;
    platform::messages().show("Invalid Data: " + strTest + " Reference: " + std::string(strRef) + " - Set to 0");
    return 0;
}

bool MyBool(std::string_view strTest) { return strTest == "Y" || strTest == "y"; }

platform::Date MyDate(std::string_view strDate, std::string_view strItem, platform::Date today)
{
    if (strDate.size() == 6) {
        // The six characters are read as mmddyy and rebuilt with slashes for the date parser; any
        // other length goes straight to the message.
        const std::string text = std::string(strDate.substr(0, 2)) + "/" + std::string(strDate.substr(2, 2)) + "/" +
                                 std::string(strDate.substr(4, 2));
        if (const auto d = platform::dates::parse(text))
            return d->date;
    }
    platform::messages().show("Invalid Date: " + std::string(strDate) + " Item # " + std::string(strItem) +
                              " Set to Today's Date");
    return today;
}

bool isNumber(std::string_view text) { return platform::numbers::parse(text).has_value(); }

double number(std::string_view text)
{
    const auto v = platform::numbers::parse(text);
    if (!v)
        throw Error(err::TypeMismatch);
    return *v;
}

std::int32_t wholeNumber(std::string_view text) { return platform::numbers::toInt32(number(text)); }

std::int16_t shortWholeNumber(std::string_view text)
{
    const std::int32_t v = wholeNumber(text);
    // The value is converted to 32 bits first, then checked against the 16-bit range, so "40000"
    // raises Overflow here.
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
        throw Error(err::Overflow);
    return static_cast<std::int16_t>(v);
}

platform::Date dateOf(std::string_view text)
{
    const auto d = platform::dates::parse(text);
    if (!d)
        throw Error(err::TypeMismatch);
    return d->date;
}

}  // namespace importengine
