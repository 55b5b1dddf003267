#pragma once
// The one scanner behind the number rules: reads a numeric text into its
// decimal digits and exponent, so that doubles and currency amounts are
// both converted from the exact decimal the text spells.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::numbers::detail {

// value = (negative ? -1 : 1) * digits * 10^exponent; digits holds no
// leading zeros ("" for zero). A &H / &O text is held as its whole value.
struct DecimalText {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

std::optional<DecimalText> scan(std::string_view text);

// The decimal of a double rounded to 15 significant digits, as the
// platform's conversions see a double.
DecimalText fromDouble(double v);

// digits * 10^(exponent + shift), rounded to a whole number with halves to
// even; nullopt when it does not fit in 64 bits.
std::optional<std::int64_t> toScaledInt(const DecimalText& d, int shift);

}  // namespace platform::numbers::detail
