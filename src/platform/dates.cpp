/*
 * Reads and writes the platform's dates: text in m/d/y, month-name or year-first order with an
 * optional h:mm[:ss] time and AM/PM, ISO text, and several fixed output layouts. parse trims the
 * text and sends one with 'T' at index 10 to parseIso. Any other text is split at the word holding
 * the first colon into a date part (tokenize, then parseDatePart) and a time part (parseTimePart).
 * A time without a date lands on serialZero's day, so toSerial gives it a serial from 0 up to but
 * not including 1. Two-digit years go through pivotYear, and every date must pass validDate.
 */
#include "platform/long_date.h"
#include "platform/text_compare.h"
#include "platform/value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace platform::dates {

using namespace std::chrono;

namespace {

// A run of at most a few digits as a number.
int digitsValue(std::string_view digits)
{
    // v stays 0 when the text does not parse or does not fit an int; callers pass runs of at most
    // four digits.
    int v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return v;
}

std::string twoDigits(unsigned v)
{
    char buf[8];
    // The % 100 keeps the output at two digits for any value, e.g. 123 gives "23".
    std::snprintf(buf, sizeof buf, "%02u", v % 100);
    return buf;
}

std::string fourDigits(int v)
{
    char buf[16];
    // Pads years below 1000, e.g. 100 gives "0100".
    std::snprintf(buf, sizeof buf, "%04d", v);
    return buf;
}

// Years the platform can hold.
bool validDate(int y, int m, int d)
{
    // d has no upper bound here because year_month_day::ok rejects a day past its month's end,
    // e.g. 2/29 in a non-leap year or 4/31.
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1)
        return false;
    return year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}.ok();
}

int pivotYear(int y, std::size_t digitCount)
{
    // One or two digits: 0 to 29 land in the 2000s and 30 to 99 in the 1900s, so "29" gives 2029
    // and "30" gives 1930. Four digits are kept as written.
    if (digitCount <= 2)
        return y < 30 ? 2000 + y : 1900 + y;
    return y;
}

std::optional<int> monthFromName(std::string_view word)
{
    static constexpr std::array<std::string_view, 12> names = {"january", "february", "march",     "april",
                                                               "may",     "june",     "july",      "august",
                                                               "september", "october", "november", "december"};
    // A match is exactly three letters of a name, the whole name, or "sept", compared in lower
    // case: "dec" and "december" match, but "dece" and "de" do not.
    if (word.size() < 3)
        return std::nullopt;
    const std::string w = lowerAscii(word);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].substr(0, w.size()) == w && (w.size() == 3 || w.size() == names[i].size() ||
                                                   (i == 8 && w == "sept")))
            return static_cast<int>(i) + 1;
    return std::nullopt;
}

struct Token {
    std::string text;
    bool number;
};

// Splits a date part into numbers and words; separators are blanks, commas,
// slashes, dashes and full stops.
std::optional<std::pair<std::vector<Token>, char>> tokenize(std::string_view s)
{
    std::vector<Token> tokens;
    char separator = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        // Slashes, dashes and full stops count as one kind of separator, so mixing two of them
        // ("12/5-2026") fails. Blanks, commas and tabs mix freely. The separator is returned so
        // that parseDatePart can refuse the full stop.
        if (c == ' ' || c == ',' || c == '/' || c == '-' || c == '.' || c == '\t') {
            if (c == '/' || c == '-' || c == '.') {
                if (separator && separator != c)
                    return std::nullopt;
                separator = c;
            }
            ++i;
            continue;
        }
        // A token is a run of only digits or only letters, so "12Dec2026" gives three tokens. Any
        // other character, such as ':' or '+', makes j == i and fails the whole part.
        std::size_t j = i;
        bool number = isAsciiDigit(c);
        while (j < s.size() && (number ? isAsciiDigit(s[j]) : isAsciiLetter(s[j])))
            ++j;
        if (j == i)
            return std::nullopt;
        tokens.push_back({std::string(s.substr(i, j - i)), number});
        i = j;
    }
    return std::make_pair(tokens, separator);
}

std::optional<Date> parseDatePart(std::string_view s)
{
    auto tokenized = tokenize(s);
    if (!tokenized)
        return std::nullopt;
    const auto& [tokens, separator] = *tokenized;
    // Exactly three tokens are required, and a full stop separator ("12.5.2026") is refused.
    if (tokens.size() != 3 || separator == '.')
        return std::nullopt;
    int y = 0, m = 0, d = 0;
    std::size_t yearDigits = 0;
    // More than four digits gives -1, which the range check below rejects.
    auto num = [](const Token& t) { return t.text.size() > 4 ? -1 : digitsValue(t.text); };
    const Token &t0 = tokens[0], &t1 = tokens[1], &t2 = tokens[2];
    // Year first only when all three tokens are numbers and the first has four digits; otherwise
    // the year is the last token.
    if (t0.number && t1.number && t2.number && t0.text.size() == 4) {  // yyyy-mm-dd
        y = num(t0);
        yearDigits = 4;
        m = num(t1);
        d = num(t2);
    } else {
        if (!t2.number)
            return std::nullopt;
        y = num(t2);
        yearDigits = t2.text.size();
        // Two leading numbers are always month then day: "12/5/26" gives December 5, 2026. There
        // is no day-first order.
        if (t0.number && t1.number) {  // m/d/y
            m = num(t0);
            d = num(t1);
        } else {
            // A month name before or after the day: "Dec 12, 2026", "12-Dec-2026".
            const Token& name = t0.number ? t1 : t0;
            const Token& dayToken = t0.number ? t0 : t1;
            // The day must be a number: with two words first ("Dec Jan 2026"), dayToken is a word
            // and the parse fails.
            auto mm = dayToken.number ? monthFromName(name.text) : std::nullopt;
            if (!mm)
                return std::nullopt;
            m = *mm;
            d = num(dayToken);
        }
    }
    // A three-digit year is refused even though validDate would accept it; negative values come
    // only from num's -1.
    if (yearDigits == 3 || y < 0 || m < 0 || d < 0)
        return std::nullopt;
    y = pivotYear(y, yearDigits);
    if (!validDate(y, m, d))
        return std::nullopt;
    return make(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
}

// h:mm, h:mm:ss, optionally followed by AM or PM.
std::optional<seconds> parseTimePart(std::string_view s)
{
    std::size_t i = 0;
    int parts[3] = {0, 0, 0};
    int count = 0;
    // Up to three colon-separated fields of one or two digits each: "9:30" gives {9, 30, 0}. A
    // trailing colon ("9:") fails on the empty field.
    while (count < 3) {
        std::size_t j = i;
        while (j < s.size() && isAsciiDigit(s[j]))
            ++j;
        if (j == i || j - i > 2)
            return std::nullopt;
        parts[count++] = digitsValue(s.substr(i, j - i));
        i = j;
        if (i < s.size() && s[i] == ':' && count < 3)
            ++i;
        else
            break;
    }
    if (count < 2)
        return std::nullopt;
    while (i < s.size() && s[i] == ' ')
        ++i;
    const std::string rest = lowerAscii(s.substr(i));
    int h = parts[0];
    // With AM/PM (or a/p) the hour must be 1 to 12: 12 AM gives 0, 12 PM gives 12, and 3 PM gives
    // 15. Only blanks may stand before the marker.
    if (rest == "am" || rest == "pm" || rest == "a" || rest == "p") {
        if (h < 1 || h > 12)
            return std::nullopt;
        h %= 12;
        if (rest[0] == 'p')
            h += 12;
    } else if (!rest.empty()) {
        return std::nullopt;
    }
    // Without a marker the hour is read on a 24-hour clock: "14:05" gives 50400 + 300 = 50700
    // seconds.
    if (h > 23 || parts[1] > 59 || parts[2] > 59)
        return std::nullopt;
    return seconds{h * 3600 + parts[1] * 60 + parts[2]};
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Day 0 of the serial count. toSerial counts days from it, fromSerial adds days to it, and parse
// gives it to a time read without a date.
constexpr sys_days serialZero = sys_days{year{1899} / December / 30};

}  // namespace

Date make(int y, unsigned m, unsigned d)
{
    return year_month_day{year{y}, month{m}, day{d}};
}

// Adding through sys_days carries over month and year ends.
Date addDays(Date d, int n)
{
    return year_month_day{sys_days{d} + days{n}};
}

int daysBetween(Date from, Date to)
{
    // Negative when `to` comes before `from`.
    return static_cast<int>((sys_days{to} - sys_days{from}).count());
}

std::string yyyymmdd(Date d)
{
    return fourDigits(static_cast<int>(d.year())) + twoDigits(static_cast<unsigned>(d.month())) +
           twoDigits(static_cast<unsigned>(d.day()));
}

std::string yymmdd(Date d)
{
    return twoDigits(static_cast<unsigned>(static_cast<int>(d.year()) % 100)) +
           twoDigits(static_cast<unsigned>(d.month())) + twoDigits(static_cast<unsigned>(d.day()));
}

std::string mdyyyy(Date d)
{
    // Month and day are zero-padded here, unlike toText, which writes 1/5/2026 where this writes
    // 01/05/2026.
    return twoDigits(static_cast<unsigned>(d.month())) + "/" + twoDigits(static_cast<unsigned>(d.day())) + "/" +
           fourDigits(static_cast<int>(d.year()));
}

std::string iso(Date d)
{
    return fourDigits(static_cast<int>(d.year())) + "-" + twoDigits(static_cast<unsigned>(d.month())) + "-" +
           twoDigits(static_cast<unsigned>(d.day()));
}

std::string iso(const DateTime& d)
{
    std::string out = iso(d.date);
    if (d.hasTime()) {
        // time counts seconds from midnight and is split into hours, minutes and seconds.
        long long t = d.time.count();
        out += " " + twoDigits(static_cast<unsigned>(t / 3600)) + ":" + twoDigits(static_cast<unsigned>(t / 60 % 60)) +
               ":" + twoDigits(static_cast<unsigned>(t % 60));
    }
    return out;
}

std::optional<DateTime> parseIso(std::string_view text)
{
    // Yields nullopt when the n characters run past the end or include a non-digit, so short text
    // fails before any fixed index is read.
    auto digitsAt = [&](std::size_t pos, std::size_t n) -> std::optional<int> {
        if (pos + n > text.size())
            return std::nullopt;
        int v = 0;
        for (std::size_t k = pos; k < pos + n; ++k) {
            if (!isAsciiDigit(text[k]))
                return std::nullopt;
            v = v * 10 + (text[k] - '0');
        }
        return v;
    };
    auto y = digitsAt(0, 4), m = digitsAt(5, 2), d = digitsAt(8, 2);
    if (!y || !m || !d || text[4] != '-' || text[7] != '-' || !validDate(*y, *m, *d))
        return std::nullopt;
    DateTime out(make(*y, static_cast<unsigned>(*m), static_cast<unsigned>(*d)));
    if (text.size() == 10)
        return out;
    // Date and time are joined by a blank or 'T'; seconds are optional; a fraction is allowed only
    // after the seconds.
    if (text[10] != ' ' && text[10] != 'T')
        return std::nullopt;
    auto h = digitsAt(11, 2), mi = digitsAt(14, 2);
    if (!h || !mi || text[13] != ':' || *h > 23 || *mi > 59)
        return std::nullopt;
    int s = 0;
    std::size_t end = 16;
    if (text.size() > 16) {
        auto sec = digitsAt(17, 2);
        if (text[16] != ':' || !sec || *sec > 59)
            return std::nullopt;
        s = *sec;
        end = 19;
        if (text.size() > 19 && text[19] == '.') {  // fractions of a second are dropped
            end = 20;
            while (end < text.size() && isAsciiDigit(text[end]))
                ++end;
        }
    }
    // Anything after the seconds or fraction, such as a zone suffix, fails.
    if (end != text.size())
        return std::nullopt;
    out.time = seconds{*h * 3600 + *mi * 60 + s};
    return out;
}

bool isDate(std::string_view text)
{
    return parse(text).has_value();
}

std::optional<DateTime> parse(std::string_view text)
{
    std::string_view s = trim(text);
    if (s.empty())
        return std::nullopt;
    // Other year-first texts, such as "2026-12-05 14:05", go through the general path below.
    if (s.size() >= 16 && s[10] == 'T')
        return parseIso(s);
    // The time begins with the word that holds the first colon.
    std::size_t colon = s.find(':');
    std::string_view datePart = s, timePart;
    if (colon != std::string_view::npos) {
        // Finds the blank before the word with the first colon: "Dec 12, 2026 3:15 PM" gives the
        // date part "Dec 12, 2026" and the time part "3:15 PM". With no blank, the whole text is
        // the time.
        std::size_t start = s.find_last_of(" \t", colon);
        start = start == std::string_view::npos ? 0 : start + 1;
        datePart = trim(s.substr(0, start));
        timePart = s.substr(start);
    }
    DateTime out(make(1899, 12, 30));
    if (!datePart.empty()) {
        auto d = parseDatePart(datePart);
        if (!d)
            return std::nullopt;
        out.date = *d;
    }
    if (!timePart.empty()) {
        auto t = parseTimePart(timePart);
        if (!t)
            return std::nullopt;
        out.time = *t;
    }
    return out;
}

std::string toText(const DateTime& d)
{
    std::string out = std::to_string(static_cast<unsigned>(d.date.month())) + "/" +
                      std::to_string(static_cast<unsigned>(d.date.day())) + "/" +
                      fourDigits(static_cast<int>(d.date.year()));
    if (d.hasTime()) {
        long long t = d.time.count();
        long long h = t / 3600;
        // Hour 0 is written as 12 AM, and hour 13 as 1 PM.
        long long h12 = h % 12 == 0 ? 12 : h % 12;
        out += " " + std::to_string(h12) + ":" + twoDigits(static_cast<unsigned>(t / 60 % 60)) + ":" +
               twoDigits(static_cast<unsigned>(t % 60)) + (h < 12 ? " AM" : " PM");
    }
    return out;
}

std::string longDate(Date d)
{
    static constexpr std::array<const char*, 7> weekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                         "Thursday", "Friday", "Saturday"};
    static constexpr std::array<const char*, 12> months{"January", "February", "March",     "April",
                                                        "May",     "June",     "July",      "August",
                                                        "September", "October", "November", "December"};
    // c_encoding gives 0 for Sunday, matching the table's order.
    const std::chrono::weekday wd{std::chrono::sys_days{d}};
    return std::string(weekdays[wd.c_encoding()]) + ", " + months[static_cast<unsigned>(d.month()) - 1] + " " +
           std::to_string(static_cast<unsigned>(d.day())) + ", " + std::to_string(static_cast<int>(d.year()));
}

double toSerial(const DateTime& d)
{
    // Whole days from serialZero, plus the time as a fraction of a day. Before day 0 the fraction
    // is subtracted, so day -1 at 6:00 gives -1.25, and fromSerial reads that back the same way.
    double days = static_cast<double>((sys_days{d.date} - serialZero).count());
    double fraction = static_cast<double>(d.time.count()) / 86400.0;
    // Before the serial zero the fraction still counts forward from midnight.
    return days < 0 ? days - fraction : days + fraction;
}

DateTime fromSerial(double serial)
{
    // 1/1/100 and 12/31/9999 as serial numbers.
    if (!std::isfinite(serial) || serial < -657434.0 || serial >= 2958466.0)
        throw Error(err::Overflow);
    // trunc rounds toward zero and the fraction is taken as its absolute value, so -1.25 gives day
    // -1 with 21600 seconds.
    double whole = std::trunc(serial);
    double fraction = std::fabs(serial - whole);
    long long secs = std::llround(fraction * 86400.0);
    // Rounding to the nearest second can reach a whole day: 0.9999999 gives 86400 seconds, so it
    // becomes day 1 at midnight, carried in the direction of the serial's sign.
    if (secs >= 86400) {
        secs = 0;
        whole += serial < 0 ? -1 : 1;
    }
    DateTime out(year_month_day{serialZero + days{static_cast<long long>(whole)}});
    out.time = seconds{secs};
    return out;
}

}  // namespace platform::dates
