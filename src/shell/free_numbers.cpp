/*
 * Reads the numbers typed into the add dialogs and finds free master numbers. readNumberEntry
 * sorts typed text into empty, no number, refused number or valid number; readStartNumber turns
 * the start box into a whole start. freeNumbers walks the ascending keys once and collects the
 * gaps above the start, and its database form feeds it from a cursor over one key field.
 */
#include "shell/free_numbers.h"

#include "platform/database.h"

#include <algorithm>

namespace shell {

namespace {

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool allDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

NumberEntry readNumberEntry(std::string_view text)
{
    using Kind = NumberEntry::Kind;
    const std::string_view s = trimBlanks(text);
    if (s.empty())
        return {Kind::Empty};
    // Checking the length first keeps the digit loop below 1000000, so n never overflows.
    if (s.size() > kMostDigits)
        return {Kind::Invalid};
    if (allDigits(s)) {
        std::int32_t n = 0;
        for (char c : s)
            n = n * 10 + (c - '0');
        // "0" and "000" are all digits but are not a master number.
        return n >= 1 ? NumberEntry{Kind::Valid, n} : NumberEntry{Kind::Invalid};
    }
    // Signed, decimal or other numeric forms count as a refused number; anything else counts as no
    // number.
    return platform::numbers::isNumeric(s) ? NumberEntry{Kind::Invalid} : NumberEntry{Kind::NotNumber};
}

StartNumber readStartNumber(const platform::Value& value)
{
    if (value.isNull() || !value.isNumeric())
        return {"0", 0};
    const double v = value.toDouble();
    // Beyond the numbers' range every start behaves alike; clamping keeps
    // the rounding within 64 bits.
    const double clamped = std::clamp(v, -1.0, static_cast<double>(kHighestNumber));
    return {value.toText(), platform::numbers::roundHalfEven(clamped)};
}

std::vector<std::int32_t> freeNumbers(std::int64_t start, const std::function<std::optional<std::int64_t>()>& nextKey,
                                      std::size_t count)
{
    start = std::clamp<std::int64_t>(start, -1, kHighestNumber);
    std::vector<std::int32_t> list;
    auto addFrom = [&](std::int64_t from, std::int64_t before) {
        for (std::int64_t n = from; n < before && n <= kHighestNumber && list.size() < count; ++n)
            list.push_back(static_cast<std::int32_t>(n));
    };
    // previous holds the highest key seen. It starts at 0, so no number below 1 is proposed, and
    // taking the max makes repeated keys harmless.
    std::int64_t previous = 0;
    while (list.size() < count) {
        const auto key = nextKey();
        if (!key)
            break;
        const std::int64_t v = *key;
        // Example: start 5, keys 3, 6, 7 and 10, count 3. Keys 3, 6 and 7 add nothing, 10 adds 8
        // and 9, and the tail below adds 11.
        if (v > start && v > previous + 1)
            addFrom(std::max(previous, start) + 1, v);
        previous = std::max(previous, v);
    }
    // Numbers above the last key fill the rest of the list, up to 999999.
    addFrom(std::max(previous, start) + 1, static_cast<std::int64_t>(kHighestNumber) + 1);
    return list;
}

std::vector<std::int32_t> freeNumbers(platform::Database& db, std::string_view table, std::string_view keyField,
                                      std::int64_t start, std::size_t count)
{
    const std::string key(keyField);
    platform::Cursor keys(db, "SELECT " + key + " FROM " + std::string(table) + " WHERE " + key + " IS NOT NULL AND " +
                                  key + " > ? ORDER BY " + key,
                          {platform::Value(static_cast<long long>(std::max<std::int64_t>(start, 0)))});
    return freeNumbers(
        start,
        [&]() -> std::optional<std::int64_t> {
            if (!keys.next())
                return std::nullopt;
            return keys.row().at(0).toInt64();
        },
        count);
}

}  // namespace shell
