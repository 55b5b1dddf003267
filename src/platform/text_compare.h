#pragma once
// Characters classed, folded and compared as the file formats do: ASCII
// only, whatever the user's locale. The C library's classes and folds follow
// the locale (a Turkish one folds 'I' to a dotless i), so the logic never
// calls them; these are the ones it uses.

#include <algorithm>
#include <string>
#include <string_view>

namespace platform {

constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool isAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool isAsciiLetter(char c) { return isAsciiUpper(c) || isAsciiLower(c); }
constexpr bool isAsciiLetterOrDigit(char c) { return isAsciiLetter(c) || isAsciiDigit(c); }
// Blank, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The one case fold of the logic: the ASCII letters, every other byte as it
// stands.
constexpr char lowerAscii(char c) { return isAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char upperAscii(char c) { return isAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string lowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = lowerAscii(c);
    return out;
}

inline std::string upperAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = upperAscii(c);
    return out;
}

inline bool sameNameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// The order of SQLite's NOCASE collation, in which the databases' text
// columns sort: ASCII capitals read as small letters (no other letter is
// folded), byte by byte, then the shorter text first. Below 0, 0 or above 0.
inline int compareNoCase(std::string_view a, std::string_view b)
{
    const auto fold = [](char c) { return static_cast<unsigned char>(lowerAscii(c)); };
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (const int d = fold(a[i]) - fold(b[i]); d != 0)
            return d;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace platform
