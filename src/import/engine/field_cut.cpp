#include "import/engine/field_cut.h"

#include "platform/messages.h"

#include <limits>

namespace importengine {

using platform::Error;
namespace err = platform::err;

std::string GetData(std::string_view strData, int fldStart, int fldLength)
{
    if (fldStart < 1 || fldLength < 0)
        throw Error(err::InvalidProcedureCall);
    const auto start = static_cast<std::size_t>(fldStart - 1);
    if (start >= strData.size())
        return {};
    return std::string(strData.substr(start, static_cast<std::size_t>(fldLength)));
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
