#pragma once
// Items holding their UPCs in both forms, and what scanning a code must find
// on every screen where a clerk scans a UPC to find an item: a product the
// catalogue added under its ten-digit form is found by its full code (the
// code the single add recorded it was made from, or, for an add without that
// record, a UPC-A of number system 0 with a right check digit), an item
// holding the scanned code as it is comes first, and a code that only looks
// alike (another number system, an EAN-13, a case code, a wrong check digit,
// an in-store code, a vendor's code the purchase-order sheet recorded) finds
// nothing.

#include "platform/database.h"
#include "platform/table_writes.h"

#include <cstdint>
#include <optional>

namespace testsupport {

// In this (rowid) order: a catalogue add of 012800101061 without the record
// of that code; an item whose code was typed as 7123456789 (the first ten
// digits of 712345678905, not its ten-digit form 1234567890) before an item
// holding 712345678905 as typed; an EAN-13; an item whose code was typed as
// 12345; a catalogue add of 047110520035 without the record of that code;
// catalogue adds of 723456789014 and 611269000016, each with the record of
// the code it was made from; and an item the purchase-order sheet added, with
// a vendor's case code recorded and no UPC of its own.
inline void addScannedUpcItems(platform::Database& db)
{
    const struct {
        std::int32_t number;
        const char* description;
        double upc;
        std::optional<double> recorded;  // in Inventory_UPC
    } items[] = {
        // clang-format off
        {101, "VORNAK BLUE KING BOX", 1280010106.0, std::nullopt},
        {102, "COLA 12OZ (typed)", 7123456789.0, std::nullopt},
        {103, "COLA 12OZ (as typed)", 712345678905.0, std::nullopt},
        {104, "IMPORTED MINTS", 4006381333931.0, std::nullopt},
        {105, "HOUSE CANDY (typed)", 12345.0, std::nullopt},
        {106, "GINGER CHEWS (catalogue)", 4711052003.0, std::nullopt},
        {107, "LEMON SODA 2L (catalogue)", 2345678901.0, 723456789014.0},
        {108, "SPRING WATER 1L (catalogue)", 1126900001.0, 611269000016.0},
        {109, "PAPER CUPS (order sheet)", 0.0, 10012345678902.0},
        // clang-format on
    };
    for (const auto& i : items) {
        platform::insertRow(db, "Inventory",
                            {{"Item_Number", platform::Value(i.number)},
                             {"Description", platform::Value(i.description)},
                             {"Upc_Number", platform::Value(i.upc)}});
        if (i.recorded)
            platform::insertRow(db, "Inventory_UPC",
                                {{"Item_Number", platform::Value(i.number)},
                                 {"UPC_Number", platform::Value(*i.recorded)}});
    }
}

struct ScannedUpcCase {
    const char* scanned;
    std::optional<std::int32_t> item;
};
// clang-format off
inline constexpr ScannedUpcCase kScannedUpcCases[] = {
    {"012800101061", 101},            // the full UPC-A, leading zero and check digit
    {"12800101061", 101},             // without its leading zero
    {"1280010106", 101},              // as the catalogue add stored it
    {"712345678905", 103},            // held as typed: before the catalogue form's item
    {"7123456789", 102},              // held as typed
    {"1280010107", std::nullopt},     // one apart
    {"812345678906", std::nullopt},   // long codes sharing only their ten-digit form
    {"5006381333938", std::nullopt},  // an EAN-13 apart in its first digit
    {"0006381333931", std::nullopt},  // leading zeros make another number
    {"047110520035", 106},            // another UPC-A of number system 0
    {"47110520035", 106},             // without its leading zero
    {"712800101060", std::nullopt},   // number system 7 around the same ten digits
    {"5012800101066", std::nullopt},  // an EAN-13 around them
    {"10012800101068", std::nullopt}, // a case code around them
    {"012800101062", std::nullopt},   // a wrong check digit
    {"12800101062", std::nullopt},    // the same without its leading zero
    {"400000123455", std::nullopt},   // in-store codes around a short code
    {"200000123451", std::nullopt},
    {"0000012345", 105},              // held as typed: the same number
    {"723456789014", 107},            // the code a catalogue add of number system 7 was made from
    {"0723456789014", 107},           // as a 13-digit scanner sends it: the same number
    {"2345678901", 107},              // as the catalogue add stored it
    {"823456789011", std::nullopt},   // number system 8 around the same ten digits, check digit right
    {"023456789015", std::nullopt},   // number system 0 around them, check digit right: the item's code is recorded
    {"10723456789011", std::nullopt}, // a case code around them
    {"4723456789010", std::nullopt},  // an EAN-13 around them
    {"723456789015", std::nullopt},   // a wrong check digit
    {"611269000016", 108},            // the code a catalogue add of number system 6 was made from
    {"711269000013", std::nullopt},   // number system 7 around the same ten digits, check digit right
    {"10611269000013", std::nullopt}, // a case code around them
    {"611269000017", std::nullopt},   // a wrong check digit
    {"10012345678902", std::nullopt}, // a vendor's code the order sheet recorded: the item holds no form of it
};
// clang-format on

}  // namespace testsupport
