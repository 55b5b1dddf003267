/*
 * Checks what a user types into dialog boxes: whole numbers, starting numbers, and the field-set
 * boxes, each with a caption, field, reset value and rule. fieldSetCorrection and fieldSetMessage
 * both index the table fieldSetEntries returns, so an index past its end throws std::out_of_range
 * from at().
 */
#include "shell/dialog_rules.h"

#include "platform/value.h"

namespace shell {

std::optional<std::int32_t> wholeNumberEntry(std::string_view text)
{
    const platform::Value typed{text};
    if (!typed.isNumeric())
        return std::nullopt;
    // Numeric text that toInt32 refuses with platform::Error gives no number rather than an error.
    try {
        return typed.toInt32();
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

std::optional<std::int32_t> startNumEntry(std::string_view text)
{
    // Only one to six decimal digits are taken, with no sign or space, so the number is at most
    // 999999 and cannot overflow.
    if (text.empty() || text.size() > 6)
        return std::nullopt;
    std::int32_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    // All zeros are refused: "000" gives nullopt, while "0042" gives 42.
    if (number == 0)
        return std::nullopt;
    return number;
}

std::string startNumTarget(std::string_view fromWhere)
{
    // Any caller other than startNumFromGrid goes to "addItem".
    return fromWhere == startNumFromGrid ? "addItemGrid" : "addItem";
}

const std::array<FieldSetEntry, fieldSetCount>& fieldSetEntries()
{
    static const std::array<FieldSetEntry, fieldSetCount> entries{{
        {"Price 1:", "Price1", "0", FieldSetRule::Numeric},
        {"Price 2:", "Price2", "0", FieldSetRule::Numeric},
        {"Price 3:", "Price3", "0", FieldSetRule::Numeric},
        {"Price 4:", "Price4", "0", FieldSetRule::Numeric},
        {"Base Cost:", "BaseCost", "0", FieldSetRule::Numeric},
        {"Net Cost:", "NetCost", "0", FieldSetRule::Numeric},
        {"Retail 1:", "Retail1", "0", FieldSetRule::Numeric},
        {"Retail 2:", "Retail2", "0", FieldSetRule::Numeric},
        {"Retail 3:", "Retail3", "0", FieldSetRule::Numeric},
        {"Size:", "Size", "EACH", FieldSetRule::None},
        {"Pack:", "Pack", "1", FieldSetRule::Numeric},
        {"Price Class:", "Price_Class", "1", FieldSetRule::PriceClass},
    }};
    return entries;
}

// Returns the text to put back in the box, or nullopt when the typed text stands. Price Class
// takes 1 to 99, so "150" gives "1". "abc" in Pack also gives "1". Size is never corrected.
std::optional<std::string> fieldSetCorrection(std::size_t index, std::string_view text)
{
    const FieldSetEntry& entry = fieldSetEntries().at(index);
    if (entry.rule == FieldSetRule::None)
        return std::nullopt;
    // A refused value falls back to the box's reset value.
    const std::string fallback = entry.resetValue;
    const platform::Value typed{text};
    if (!typed.isNumeric())
        return fallback;
    if (entry.rule == FieldSetRule::PriceClass) {
        const double n = typed.toDouble();
        if (n > 99 || n < 1)
            return fallback;
    }
    return std::nullopt;
}

std::string fieldSetMessage(std::size_t index)
{
    return "Invalid Entry For " + std::string(fieldSetEntries().at(index).caption) +
           " Selection will be cleared ... please verify settings before proceeding.";
}

}  // namespace shell
