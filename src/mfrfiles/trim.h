#pragma once
// Leading and trailing blanks removed, as the programme texts, keys and
// settings are compared (blanks only; other white space stays).

#include "shell/trim.h"

#include <string>
#include <string_view>

namespace mfrfiles {

inline std::string trimBlanks(std::string_view s)
{
    return std::string(shell::trimBlanks(s));
}

}  // namespace mfrfiles
