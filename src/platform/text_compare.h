#pragma once
// Names compared as the file formats compare them: ASCII case ignored.

#include <algorithm>
#include <cctype>
#include <string_view>

namespace platform {

inline bool sameNameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The order of SQLite's NOCASE collation, in which the databases' text
// columns sort: ASCII capitals read as small letters (no other letter is
// folded), byte by byte, then the shorter text first. Below 0, 0 or above 0.
inline int compareNoCase(std::string_view a, std::string_view b)
{
    const auto fold = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
    };
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (const int d = fold(a[i]) - fold(b[i]); d != 0)
            return d;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace platform
