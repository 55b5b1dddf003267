/*
 * Tests the helpers that read, check and propose customer and vendor numbers. readNumberEntry
 * sorts typed text into empty, not a number, invalid or valid. invalidNumberMessage words the
 * refusal by party and by what is wrong. freeNumbers proposes up to ten unused numbers above a
 * start, either from a callback that hands out keys in ascending order or from the database.
 * readStartNumber and startSetting turn the stored start setting into box text and a whole start.
 * Most cases feed plain values; the last test runs the same calls against a fresh main database.
 */
#include "parties/party_numbers.h"

#include "common/temp_folder.h"
#include "platform/db.h"

#include <gtest/gtest.h>

using namespace parties;
using Kind = NumberEntry::Kind;

namespace {

// Only plain decimal digits count as Valid, from 1 to 999999, with surrounding spaces trimmed and
// leading zeros allowed: "000042" reads as 42. "0", "000" and any seven characters are Invalid,
// not NotNumber.
TEST(PartyNumbers, OnlyOneToSixPlainDigitsMakeANumber)
{
    struct Case {
        const char* text;
        Kind kind;
        std::int32_t number;
    };
    // clang-format off
    const Case cases[] = {
        {"", Kind::Empty, 0},          {"   ", Kind::Empty, 0},     {"abc", Kind::NotNumber, 0},
        {"12a", Kind::NotNumber, 0},   {"1", Kind::Valid, 1},       {" 42 ", Kind::Valid, 42},
        {"000042", Kind::Valid, 42},   {"999999", Kind::Valid, 999999},
        // Numbers elsewhere, but storing them would store another number.
        {"1.5", Kind::Invalid, 0},     {"-5", Kind::Invalid, 0},    {"1,234", Kind::Invalid, 0},
        {"&H1F", Kind::Invalid, 0},    {"+5", Kind::Invalid, 0},    {"1e3", Kind::Invalid, 0},
        {"0", Kind::Invalid, 0},       {"000", Kind::Invalid, 0},   {"1234567", Kind::Invalid, 0},
        {"abcdefg", Kind::Invalid, 0},
        // A decimal comma makes no number.
        {"1,5", Kind::NotNumber, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        const NumberEntry e = readNumberEntry(c.text);
        EXPECT_EQ(e.kind, c.kind) << '"' << c.text << '"';
        // The number is compared only for Valid cases; the 0 given for other kinds is never
        // checked.
        if (c.kind == Kind::Valid) {
            EXPECT_EQ(e.number, c.number) << c.text;
        }
    }
}

// Seven or more characters get the length text even when they are letters ("abcdefg"). Zero,
// spaced zeros, negatives and decimals get the range text. The party's name goes into both the
// text and the title.
TEST(PartyNumbers, AnInvalidEntryIsRefusedForWhatIsWrongWithIt)
{
    const struct {
        Party party;
        const char* typed;
        const char* text;
        const char* title;
    } cases[] = {
        {Party::Customer, "1234567", "A Customer number must be 6 digits or less.", "Customer Number Exceeds Max Length"},
        {Party::Vendor, "abcdefg", "A Vendor number must be 6 digits or less.", "Vendor Number Exceeds Max Length"},
        {Party::Customer, "0", "A Customer number must be a whole number from 1 to 999999.", "Invalid Customer Number"},
        {Party::Vendor, " 000 ", "A Vendor number must be a whole number from 1 to 999999.", "Invalid Vendor Number"},
        {Party::Customer, "-5", "A Customer number must be a whole number from 1 to 999999.", "Invalid Customer Number"},
        {Party::Customer, "1.5", "A Customer number must be a whole number from 1 to 999999.", "Invalid Customer Number"},
    };
    for (const auto& c : cases) {
        const auto m = invalidNumberMessage(c.party, c.typed);
        EXPECT_EQ(m.text, c.text) << c.typed;
        EXPECT_EQ(m.title, c.title) << c.typed;
    }
}

// Both ends are included, so range(6, 15) holds ten numbers; from > to gives an empty vector.
std::vector<std::int32_t> range(std::int32_t from, std::int32_t to)
{
    std::vector<std::int32_t> v;
    for (auto n = from; n <= to; ++n)
        v.push_back(n);
    return v;
}

// Start 100 with keys 50, 100, 101, 105: keys at or below the start are passed over, 102 to 104
// are free, 105 is taken, and 106 to 112 complete the ten. A negative start proposes from 1. No
// proposal goes above 999999, so start 999995 yields only four and start 999999 yields none.
TEST(PartyNumbers, FreeNumbersAreTheTenSmallestAboveTheStart)
{
    struct Case {
        const char* name;
        std::int64_t start;
        std::vector<std::int64_t> keys;
        std::vector<std::int32_t> expected;
    };
    // clang-format off
    const Case cases[] = {
        {"gaps above the start", 100, {50, 100, 101, 105}, {102, 103, 104, 106, 107, 108, 109, 110, 111, 112}},
        {"after the keys", 0, {1, 2, 3, 4, 5}, range(6, 15)},
        {"empty table", 0, {}, range(1, 10)},
        {"negative start", -5, {}, range(1, 10)},
        {"negative start above keys", -5, {1, 2}, range(3, 12)},
        {"four left below the highest number", 999995, {}, range(999996, 999999)},
        {"no number left", 999999, {}, {}},
        {"start beyond every number", 5000000, {1}, {}},
        {"keys at or below the start add nothing", 10, {3, 7, 10}, range(11, 20)},
    };
    // clang-format on
    for (const auto& c : cases) {
        std::size_t i = 0;
        // Hands out the case's keys in order, then nullopt once they run out.
        auto next = [&]() -> std::optional<std::int64_t> {
            if (i == c.keys.size())
                return std::nullopt;
            return c.keys[i++];
        };
        EXPECT_EQ(freeNumbers(c.start, next), c.expected) << c.name;
    }
}

// Reading 1 leaves 2 to 11 free, which is already ten before the next key 50. Only two keys are
// read, so 51 and 52 are never asked for.
TEST(PartyNumbers, AGapOfMoreThanTenStopsReadingTheKeys)
{
    const std::vector<std::int64_t> keys{1, 50, 51, 52};
    std::size_t read = 0;
    auto next = [&]() -> std::optional<std::int64_t> {
        if (read == keys.size())
            return std::nullopt;
        return keys[read++];
    };
    EXPECT_EQ(freeNumbers(0, next), range(2, 11));
    EXPECT_EQ(read, 2u);
}

// Null, letters and empty text all give text "0" and start 0. Numeric text is kept as it was
// stored, and the start is rounded to a whole number: "100.5" gives 100 and 101.5 gives 102.
TEST(PartyNumbers, TheStartBoxTakesTheSettingAsAWholeNumber)
{
    using platform::Value;
    struct Case {
        Value value;
        std::string text;
        std::int64_t start;
    };
    // clang-format off
    const Case cases[] = {
        {Value::null(), "0", 0},  {Value("abc"), "0", 0},   {Value(""), "0", 0},
        {Value(100), "100", 100}, {Value("100.5"), "100.5", 100}, {Value(101.5), "101.5", 102},
    };
    // clang-format on
    for (const auto& c : cases) {
        const StartNumber s = readStartNumber(c.value);
        EXPECT_EQ(s.text, c.text);
        EXPECT_EQ(s.start, c.start) << c.text;
    }
}

// Customers get the same keys and start as the first pure case and the same ten proposals. The
// Vendor start is NULL and reads as "0", and with no vendor rows the proposals are 1 to 10.
TEST(PartyNumbers, ProposalsAndTheStartSettingComeFromTheDatabase)
{
    testsupport::TempFolder folder;
    platform::Database db(testsupport::createMainDatabase(folder));
    db.exec("UPDATE Settings SET CustAdd_RangeBegin = 100, VendAdd_RangeBegin = NULL");
    for (int n : {50, 100, 101, 105})
        db.exec("INSERT INTO Customer (C_Number) VALUES (?)", {n});

    const StartNumber customers = startSetting(db, Party::Customer);
    EXPECT_EQ(customers.text, "100");
    EXPECT_EQ(freeNumbers(db, Party::Customer, customers.start),
              (std::vector<std::int32_t>{102, 103, 104, 106, 107, 108, 109, 110, 111, 112}));
    EXPECT_TRUE(numberInUse(db, Party::Customer, 105));
    EXPECT_FALSE(numberInUse(db, Party::Customer, 102));

    const StartNumber vendors = startSetting(db, Party::Vendor);
    EXPECT_EQ(vendors.text, "0");
    EXPECT_EQ(freeNumbers(db, Party::Vendor, vendors.start), range(1, 10));
}

}  // namespace
