#pragma once
// Rows for the ZR, U.S. Tobacco, M&M Mars and Frito Lay runs on top of the
// manufacturer-file fixture: items with their pack, vendor item number and
// unit ounces, customers with phone and class of trade, sales lines with
// their delivery code, invoice and price, and the programmes' supplier IDs.

#include "mfr_fixture.h"

#include "common/crlf_lines.h"

#include <gtest/gtest.h>

namespace mfrtest {

struct ProgrammeItem {
    long number = 0;
    std::string project;
    std::string description;
    Value pack = 1;
    Value vendorItem = 0;
    double upc = 0;
};

struct FullCustomer {
    long number = 0;
    std::string name;
    std::string address;
    std::string coName;
    std::string city;
    std::string state = "OH";
    Value zip = "";
    Value phone = "";
    Value classOfTrade = "";
    long chain = 0;
};

struct SalesLine {
    long customer = 0;
    long item = 0;
    double quantity = 0;
    platform::Date date{};
    std::string deliveryCode;
    long invoice = 0;
    Value price = 0.0;
};

inline void addItem(MfrFixture& f, const ProgrammeItem& i)
{
    f.insert("Inventory", {{"Item_Number", i.number},
                           {"Project_Identifier", i.project},
                           {"Description", i.description},
                           {"Upc_Number", i.upc},
                           {"Pack", i.pack},
                           {"Vendor_ItemNumber", i.vendorItem}});
}

inline void addCustomer(MfrFixture& f, const FullCustomer& c)
{
    f.insert("Customer", {{"C_Number", c.number},
                          {"C_Name", c.name},
                          {"C_Address", c.address},
                          {"C_CoName", c.coName},
                          {"C_City", c.city},
                          {"C_State", c.state},
                          {"C_Zip", c.zip},
                          {"C_Phone", c.phone},
                          {"C_ClassOfTrade", c.classOfTrade},
                          {"C_StatementAccount", c.chain}});
}

inline void addLine(MfrFixture& f, const SalesLine& l)
{
    f.insert("Item_Tracking", {{"C_Number", l.customer},
                               {"Item_Number", l.item},
                               {"Quantity_Shipped", l.quantity},
                               {"Invoice_Date", l.date},
                               {"Delivery_Code", l.deliveryCode},
                               {"Invoice_Number", l.invoice},
                               {"Price", l.price}});
}

inline void setSupplierId(MfrFixture& f, const std::string& code, const std::string& id)
{
    f.db->exec("UPDATE Diskette_Programs SET ID_Number = ? WHERE Program_ID = ?", {Value(id), Value(code)});
}

inline std::string blanks(std::size_t n)
{
    return std::string(n, ' ');
}

inline std::string bytesOf(const std::filesystem::path& file) { return testsupport::readBytes(file); }

// The lines of a file whose every line, the last one included, ends in CR LF.
inline std::vector<std::string> linesOf(const std::filesystem::path& file) { return testsupport::crlfLines(file); }

// A run stopped by a row its file cannot hold: the fixture broken by one
// statement, the error number and the words its message must contain.
struct BadRow {
    const char* name;
    const char* breakIt;
    int number;
    std::vector<std::string> named;
};

template <class Run>
void expectStoppedBy(const BadRow& bad, Run&& run)
{
    try {
        run();
        ADD_FAILURE() << "the run did not stop";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), bad.number);
        for (const auto& word : bad.named)
            EXPECT_NE(e.description().find(word), std::string::npos) << e.description();
    }
}

// No file of the run's week, not even a temporary one, in the folder.
inline void expectNoFileOf2013(const std::filesystem::path& folder)
{
    for (const auto& name : platform::listFiles(folder))
        EXPECT_EQ(name.find("2013"), std::string::npos) << name;
}

}  // namespace mfrtest
