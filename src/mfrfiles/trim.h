#pragma once
// Leading and trailing blanks removed, as the programme texts, keys and
// settings are compared (blanks only; other white space stays).

#include <string>
#include <string_view>

namespace mfrfiles {

inline std::string trimBlanks(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

}  // namespace mfrfiles
