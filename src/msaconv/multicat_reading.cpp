/*
 * Reads MULTICAT lines back as Windows-1252 columns and turns field text into whole numbers,
 * amounts and dates. A MulticatRecord converts its line once, cuts each field out by the layout's
 * column and width, pads it with blanks, optionally trims it and returns UTF-8. monthDayYear
 * checks each of its three parts with wholeNumber.
 */
#include "msaconv/multicat_reading.h"

#include "multicat/multicat_layouts.h"
#include "platform/codec.h"
#include "platform/value.h"
#include "shell/trim.h"

#include <chrono>
#include <charconv>

namespace msaconv {

using shell::trimBlanks;

// Converting once here makes every layout column and width count bytes of the file, so an accented
// character takes one column, not two.
MulticatRecord::MulticatRecord(std::string_view utf8Line) : bytes_(platform::utf8ToCp1252(utf8Line)) {}

std::string MulticatRecord::type() const { return bytes_.substr(0, 3); }

std::string MulticatRecord::field(const mfrfiles::RecordLayout& layout, std::string_view name, bool trim) const
{
    const mfrfiles::FieldSpec& spec = multicat::fieldOf(layout, name);
    // Layout columns start at 1: column 4 with width 3 takes bytes 3 to 5 of the string.
    const auto start = static_cast<std::size_t>(spec.column - 1);
    const auto width = static_cast<std::size_t>(spec.width);
    // A line ending before the field gives an empty piece and one ending inside it a short piece;
    // resize pads both to the full width.
    std::string columns = start < bytes_.size() ? bytes_.substr(start, width) : std::string();
    columns.resize(width, ' ');
    const std::string_view kept = trim ? trimBlanks(columns) : std::string_view(columns);
    return platform::cp1252ToUtf8(kept);
}

std::optional<std::int64_t> wholeNumber(std::string_view text)
{
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text == "-")
        return std::nullopt;
    std::int64_t value = 0;
    // The '+' was stripped above because from_chars refuses it, while it takes '-' itself; text
    // left after the digits, as in "12a", fails the end check.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> amount(std::string_view text)
{
    text = trimBlanks(text);
    if (text.empty())
        return std::nullopt;
    // Only signs, digits and one point: the platform's wider number rules
    // would take "1E5" or "&H10" from a damaged column.
    int points = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.')
            ++points;
        else if ((c == '-' || c == '+') && i == 0)
            continue;
        else if (c < '0' || c > '9')
            return std::nullopt;
    }
    // A point may stand anywhere, so "12." and ".5" reach the parser, while "1.2.3" stops here.
    if (points > 1)
        return std::nullopt;
    return platform::numbers::parse(text);
}

std::optional<platform::Date> monthDayYear(const std::string& text)
{
    const auto first = text.find('/');
    const auto second = first == std::string::npos ? first : text.find('/', first + 1);
    if (second == std::string::npos)
        return std::nullopt;
    const auto m = wholeNumber(text.substr(0, first));
    const auto d = wholeNumber(text.substr(first + 1, second - first - 1));
    const auto y = wholeNumber(text.substr(second + 1));
    // Day 31 passes here for every month; date.ok() then refuses it where the month is shorter,
    // and years below 100 never pass.
    if (!m || !d || !y || *m < 1 || *m > 12 || *d < 1 || *d > 31 || *y < 100 || *y > 9999)
        return std::nullopt;
    const platform::Date date{std::chrono::year(static_cast<int>(*y)), std::chrono::month(static_cast<unsigned>(*m)),
                              std::chrono::day(static_cast<unsigned>(*d))};
    return date.ok() ? std::optional(date) : std::nullopt;
}

}  // namespace msaconv
