#pragma once
// Leading and trailing blanks removed, as stored codes, keys, settings and
// programme texts are compared (blanks only; other white space stays); and
// the capitals of a text, as typed names and codes are compared.

#include <cctype>
#include <string>
#include <string_view>

namespace shell {

inline std::string_view trimBlanks(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The ASCII letters in capitals; every other character as it stands.
inline std::string upperCase(std::string_view s)
{
    std::string u(s);
    for (char& c : u)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

}  // namespace shell
