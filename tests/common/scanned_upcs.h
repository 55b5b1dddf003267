#pragma once
// Items holding their UPCs in both forms, and what scanning a code must find
// on every screen where a clerk scans a UPC to find an item: a product the
// catalogue added under its ten-digit form is found by its full code, an
// item holding the scanned code as it is comes first, and a code that only
// looks alike finds nothing.

#include "platform/database.h"
#include "platform/table_writes.h"

#include <cstdint>
#include <optional>

namespace testsupport {

// In this (rowid) order: a catalogue add of 012800101061, a catalogue add of
// 712345678905 before an item holding that code as typed, an EAN-13.
inline void addScannedUpcItems(platform::Database& db)
{
    const struct {
        std::int32_t number;
        const char* description;
        double upc;
    } items[] = {
        {101, "VORNAK BLUE KING BOX", 1280010106.0},
        {102, "COLA 12OZ (catalogue)", 7123456789.0},
        {103, "COLA 12OZ (as typed)", 712345678905.0},
        {104, "IMPORTED MINTS", 4006381333931.0},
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
    {"012800101061", 101},           // the full UPC-A, leading zero and check digit
    {"12800101061", 101},            // without its leading zero
    {"1280010106", 101},             // as the catalogue add stored it
    {"712345678905", 103},           // held as typed: before the catalogue form's item
    {"7123456789", 102},             // held as typed
    {"1280010107", std::nullopt},    // one apart
    {"812345678906", std::nullopt},  // long codes sharing only their ten-digit form
    {"5006381333938", std::nullopt}, // an EAN-13 apart in its first digit
    {"0006381333931", std::nullopt}, // leading zeros make another number
};
// clang-format on

}  // namespace testsupport
