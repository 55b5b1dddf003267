#pragma once
// The rules of the customer screen's boxes that are more than a binding:
// the class-of-trade list, the chain account and the state code.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace parties {

// The class-of-trade entries in list order. An entry's stored code is its
// first three characters, blanks included ("FS "); it is compared without
// its blanks.
inline constexpr std::array<const char*, 20> kClassOfTradeEntries = {
    "000:Retail (MULTICAT)",
    "001:Distributor (MULTICAT)",
    "002:Other (MULTICAT)",
    "011:Convenience Food Store",
    "012:Convenience Food/Gas Store",
    "021:Grocery Store",
    "022:Supermarket",
    "030:Pharmacy/Drug Store",
    "040:Mass Merchandiser",
    "041:Variety",
    "042:Warehouse Club",
    "051:Fine Tobacco Shop",
    "052:Cigarette Store",
    "091:Liquor Store",
    "092:Kiosk/Gas Station",
    "093:News Stand",
    "100:Unidentifiable/Other",
    "FS :Food Service",
    "S  :Snack Tray Operator",
    "V  :Regular Vendor",
};

// The entry whose code, without blanks, equals the stored code without
// blanks; none for an empty or unknown code.
std::optional<std::size_t> classOfTradeEntry(std::string_view storedCode);
// The code the combo's text stores: its first three characters when it is
// longer, else the whole text ("FS :Food Service" -> "FS ", "FS" -> "FS").
std::string classOfTradeCode(std::string_view comboText);

// The chain account box on leaving: the whole-number part of a number
// ("12.7" -> "12", "1,234" -> "1234"), else "0" (an empty box included).
// A text with a comma that is no number ("12,5", a decimal comma) stays as
// typed, for the store to refuse with the box's name: read as 0, the
// account typed would be lost without a word.
std::string normaliseChainAccount(std::string_view text);

// The state box on leaving: capitals.
std::string stateCode(std::string_view text);

}  // namespace parties
