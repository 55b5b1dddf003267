#pragma once
// Items holding their UPCs in both forms, and what scanning a code must find
// on every screen where a clerk scans a UPC to find an item: a product the
// catalogue added under its ten-digit form is found by its full code (a
// UPC-A of number system 0 with a right check digit), an item holding the
// scanned code as it is comes first, and a code that only looks alike
// (another number system, an EAN-13, a case code, a wrong check digit, an
// in-store code) finds nothing.

#include "platform/database.h"
#include "platform/table_writes.h"

#include <cstdint>
#include <optional>

namespace testsupport {

// In this (rowid) order: a catalogue add of 012800101061, a catalogue add of
// 712345678905 before an item holding that code as typed, an EAN-13, an item
// whose code was typed as 12345, a catalogue add of 047110520035.
inline void addScannedUpcItems(platform::Database& db)
{
    const struct {
        std::int32_t number;
        const char* description;
        double upc;
    } items[] = {
        // clang-format off
        {101, "VORNAK BLUE KING BOX", 1280010106.0},
        {102, "COLA 12OZ (catalogue)", 7123456789.0},
        {103, "COLA 12OZ (as typed)", 712345678905.0},
        {104, "IMPORTED MINTS", 4006381333931.0},
        {105, "HOUSE CANDY (typed)", 12345.0},
        {106, "GINGER CHEWS (catalogue)", 4711052003.0},
        // clang-format on
    };
    for (const auto& i : items)
        platform::insertRow(db, "Inventory",
                            {{"Item_Number", platform::Value(i.number)},
                             {"Description", platform::Value(i.description)},
                             {"Upc_Number", platform::Value(i.upc)}});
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
};
// clang-format on

}  // namespace testsupport
