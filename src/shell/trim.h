#pragma once
// Leading and trailing blanks removed, as stored codes, keys, settings and
// programme texts are compared (blanks only; other white space stays).

#include <string_view>

namespace shell {

inline std::string_view trimBlanks(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace shell
