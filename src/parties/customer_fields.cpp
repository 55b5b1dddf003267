/*
 * Maps stored class-of-trade codes to the combo's entries and back, and tidies the chain account
 * and state boxes' text on leaving.
 */
#include "parties/customer_fields.h"

#include "platform/codec.h"
#include "platform/text_compare.h"
#include "platform/value.h"
#include "shell/trim.h"

#include <cmath>
#include <limits>

namespace parties {

std::optional<std::size_t> classOfTradeEntry(std::string_view storedCode)
{
    const std::string_view code = shell::trimBlanks(storedCode);
    if (code.empty())
        return std::nullopt;
    // Returns the first match in list order; both sides lose their blanks, so stored "FS" and "FS
    // " both give index 17, and "S" gives 18.
    for (std::size_t i = 0; i < kClassOfTradeEntries.size(); ++i)
        if (shell::trimBlanks(std::string_view(kClassOfTradeEntries[i]).substr(0, 3)) == code)
            return i;
    return std::nullopt;
}

std::string classOfTradeCode(std::string_view comboText)
{
    // Three characters, not bytes: a letter beyond ASCII is never split.
    return std::string(platform::firstCharacters(comboText, 3));
}

std::string normaliseChainAccount(std::string_view text)
{
    const auto v = platform::numbers::parse(text);
    if (!v && text.find(',') != std::string_view::npos)
        return std::string(text);
    if (!v || !std::isfinite(*v))
        return "0";
    const double whole = std::trunc(*v);
    // A whole part beyond the 32-bit range gives "0", the same as no number; e.g. "12.7" truncates
    // to 12 and "-3.9" to -3.
    if (std::fabs(whole) > std::numeric_limits<std::int32_t>::max())
        return "0";
    return std::to_string(static_cast<std::int64_t>(whole));
}

std::string stateCode(std::string_view text) { return platform::upperAscii(text); }

}  // namespace parties
