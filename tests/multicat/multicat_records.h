/*
 * Each function concatenates fixed-width pieces from L, R and B, with the distributor and the
 * dates of MulticatFixture built in, and returns one expected record. expectLines checks a written
 * file against a list of these.
 */
#pragma once
// The records of a MULTICAT file as the tests expect them, field by field,
// for the distributor of MulticatFixture and the week ending 5 April 2013.

#include "multicat_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace mctest {

inline std::string hid(const std::string& id, const std::string& test, const std::string& measuresPUR)
{
    // The first address line is padded to 32, then a blank and the second line follow, and the
    // whole is padded to 90.
    return "HID" + L("QV1234", 8) + id + test + "W" + "20130405" + L("Acme Wholesale", 32) +
           L(L("1 Main St", 32) + " Suite 5", 90) + L("Springfield", 25) + "IL" + L("62701", 9) + "USA" +
           L("Smith", 20) + L("Jo", 20) + B(5) + "2175550100" + B(5) + "2175550101" + B(60) + "0001" + "0000" +
           measuresPUR + "20130408" + " ";
}

struct Bid {
    std::string upc;
    std::string sku;  // digits, zero-filled to the field's 14; anything else as it stands
    std::string desc;
    std::string promo;
    std::string units;  // 6 digits
    char promoFlag;
    std::string category;
    char component;
    std::string msaPromo;
    std::string onHand;  // 11 characters
};

inline std::string bid(const Bid& b)
{
    // An empty SKU counts as not digits.
    const bool digits = !b.sku.empty() && b.sku.find_first_not_of("0123456789") == std::string::npos;
    // For example, "000500000601" gets two zeros in front and becomes 14 digits, while a SKU with
    // letters is padded with blanks on the right.
    const std::string sku = digits ? std::string(14 - std::min<std::size_t>(14, b.sku.size()), '0') + b.sku : L(b.sku, 14);
    return "BID" + R(b.upc, 14) + sku + L(b.desc, 50) + L(b.promo, 50) + b.units + b.promoFlag + B(6) +
           L(b.category, 6) + B(10) + B(6) + B(10) + b.component + L(b.msaPromo, 10) + B(14) + B(2) + B(4) + B(2) +
           B(38) + "003" + b.onHand;
}

inline std::string sid(const std::string& number, const std::string& name, const std::string& address1,
                const std::string& address2, const std::string& city, const std::string& zip,
                const std::string& trade, char promotions, const std::string& state = "OH",
                const std::string& taxColumns = B(18))
{
    // The customer number appears twice in a row. taxColumns defaults to 18 blanks.
    return "SID" + number + number + B(8) + L(name, 32) + B(8) + L(L(address1, 32) + " " + address2, 90) +
           L(city, 25) + state + L(zip, 9) + taxColumns + L(trade, 20) + B(266) + promotions + B(53);
}

inline std::string pur(const std::string& number, const std::string& sku, const std::string& units,
                const std::string& dollars = {})
{
    // The 12-digit SKU follows "00" to fill 14 characters. The "002" dollars part appears only
    // when dollars are given.
    return "PUR" + number + number + B(8) + "00" + sku + B(61) + "001" + units + (dollars.empty() ? "" : "002" + dollars);
}

inline std::string tot(const std::string& counts, const std::string& units, const std::string& dollars,
                const std::string& onHand)
{
    // When dollars are absent, 18 blanks take the place of "002" plus the 15-character amount, so
    // the record keeps its length.
    return "TOT" + L("QV1234", 8) + "20130405" + counts + B(40) + "001" + units +
           (dollars.empty() ? B(18) : "002" + dollars) + "003" + onHand;
}

inline void expectLines(const std::filesystem::path& file, const std::vector<std::string>& expected)
{
    const auto lines = crlfLines(file);
    // If the counts differ, the test stops here instead of indexing past the end of either list.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lengths are compared apart from the text, so a padding error shows up as a plain size
        // mismatch for that line.
        EXPECT_EQ(lines[i].size(), expected[i].size()) << "line " << i + 1;
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    }
}

}  // namespace mctest
