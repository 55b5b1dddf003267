#pragma once
// Leading and trailing blanks removed, as the programme texts, keys and
// settings are compared (blanks only; other white space stays); and a
// value's first characters, as a file's field takes them.

#include "platform/codec.h"
#include "platform/value.h"
#include "shell/trim.h"

#include <string>
#include <string_view>

namespace mfrfiles {

inline std::string trimBlanks(std::string_view s)
{
    return std::string(shell::trimBlanks(s));
}

// The first `n` characters of a value's text; Null stays Null.
inline platform::Value firstChars(const platform::Value& v, std::size_t n)
{
    return v.isNull() ? v : platform::Value(std::string(platform::firstCharacters(v.toText(), n)));
}

}  // namespace mfrfiles
