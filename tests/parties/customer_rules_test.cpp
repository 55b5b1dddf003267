// The rules behind the customer screen's boxes and lookups, and the
// customer listing.

#include "parties/customer_fields.h"
#include "parties/party_lookups.h"
#include "parties/party_records.h"
#include "parties/party_reports.h"

#include "common/temp_folder.h"
#include "platform/db.h"
#include "platform/report.h"

#include <gtest/gtest.h>

using namespace parties;

namespace {

TEST(CustomerRules, TheClassOfTradeCodeIsComparedWithoutItsBlanks)
{
    // The code is matched to a list entry after trimming blanks at both ends, so " 011 " finds
    // entry 3. An empty or all-blank code matches nothing rather than a blank entry.
    EXPECT_EQ(classOfTradeEntry("FS "), 17u);
    EXPECT_EQ(classOfTradeEntry("FS"), 17u);
    EXPECT_EQ(classOfTradeEntry("S"), 18u);
    EXPECT_EQ(classOfTradeEntry(" 011 "), 3u);
    EXPECT_EQ(classOfTradeEntry("050"), std::nullopt);
    EXPECT_EQ(classOfTradeEntry(""), std::nullopt);
    EXPECT_EQ(classOfTradeEntry("   "), std::nullopt);

    // The code is the text before the colon, cut to at most three characters: "0501" becomes
    // "050", and "FS " keeps its blank.
    EXPECT_EQ(classOfTradeCode("FS :Food Service"), "FS ");
    EXPECT_EQ(classOfTradeCode("FS"), "FS");
    EXPECT_EQ(classOfTradeCode("050"), "050");
    EXPECT_EQ(classOfTradeCode("0501"), "050");
    EXPECT_EQ(classOfTradeCode(""), "");
    EXPECT_EQ(classOfTradeCode("\xC3\xA9t\xC3\xA9x"), "\xC3\xA9t\xC3\xA9");  // characters, not bytes
}

TEST(CustomerRules, TheChainAccountKeepsTheWholeNumberAndTheStateIsCapitals)
{
    // Only the whole part of a fraction is kept. An entry with no whole part, such as "" or ".",
    // becomes "0", and a thousands separator is dropped.
    EXPECT_EQ(normaliseChainAccount("12.7"), "12");
    EXPECT_EQ(normaliseChainAccount("12"), "12");
    EXPECT_EQ(normaliseChainAccount(""), "0");
    EXPECT_EQ(normaliseChainAccount("."), "0");
    EXPECT_EQ(normaliseChainAccount("1,234"), "1234");
    EXPECT_EQ(normaliseChainAccount("12,5"), "12,5") << "a decimal comma stays for the store to refuse";
    EXPECT_EQ(stateCode("ny"), "NY");
}

TEST(CustomerRules, TheNumberSearchReadsTheEntryOrRefusesIt)
{
    // A search plan carries either a refusal, for an entry that is not a number, or criteria to
    // search on.
    auto plan = customerSearch(CustomerSearch::Number, "12a", std::nullopt);
    ASSERT_TRUE(plan.refusal);
    EXPECT_EQ(plan.refusal->text, "Non-numeric Entry.");
    EXPECT_EQ(plan.refusal->title, "Invalid Data");

    // A fraction is a number but no customer's: nothing is found, and no
    // rounding turns it into customer 2.
    plan = customerSearch(CustomerSearch::Number, "1.5", std::nullopt);
    // With neither a refusal nor criteria, nothing is searched, and the screen reports the
    // customerNotFound message.
    EXPECT_FALSE(plan.refusal);
    EXPECT_FALSE(plan.criteria);

    EXPECT_EQ(customerNotFound(CustomerSearch::Number).title, "Invalid Customer Number");
    EXPECT_EQ(customerNotFound(CustomerSearch::Phone).title, "Invalid Phone Number");
    // The ALT search reuses the phone search's title.
    EXPECT_EQ(customerNotFound(CustomerSearch::AltNumber).title, "Invalid Phone Number");
    EXPECT_EQ(customerNotFound(CustomerSearch::AltNumber).text, "Customer not found!");

    // Only import type 8 moves the ALT search to C_Terms. No import type, or type 0, keeps
    // C_AltNumber.
    EXPECT_EQ(altNumberField(8), std::string("C_Terms"));
    EXPECT_EQ(altNumberField(std::nullopt), std::string("C_AltNumber"));
    EXPECT_EQ(altNumberField(0), std::string("C_AltNumber"));
}

TEST(CustomerRules, TheListingListsEveryCustomerByName)
{
    testsupport::TempFolder folder;
    // A fresh main database in a temporary folder, filled through addCustomer and then given
    // names.
    platform::Database db(testsupport::createMainDatabase(folder));
    for (auto [n, name] : {std::pair{1, "Zeller's Market"}, {2, "Abbott Fuel"}, {3, "Miller Foods"}}) {
        addCustomer(db, n);
        db.exec("UPDATE Customer SET C_Name = ? WHERE C_Number = ?", {name, n});
    }
    platform::ReportCatalogue catalogue;
    registerPartyReports(catalogue);
    platform::ReportRequest request;
    request.reportFile = (folder.path() / "C_LIST.RPT").string();
    // The leading "+" sorts ascending, so the rows come back by name: Abbott Fuel (customer 2)
    // first and Zeller's Market last.
    request.setSortField(0, "+{customer.c_name}");
    const auto data = platform::reportRows(request, db, catalogue);
    ASSERT_EQ(data.rows.size(), 3u);
    EXPECT_EQ(data.value(0, "C_Name").toText(), "Abbott Fuel");
    EXPECT_EQ(data.value(2, "C_Name").toText(), "Zeller's Market");
    EXPECT_EQ(data.value(0, "C_Number").toInt64(), 2);
}

}  // namespace
