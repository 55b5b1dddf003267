/*
 * OrderData adds to MainData a fixed clock set to kToday, scripted message boxes, and the tax
 * rates 0.07 for code 1 and 0.065 for code 3. It also gives helpers that write customers, detail
 * lines and marker files, and that read back counts and header rows. clockScope is built from
 * clock, and members are built in declaration order, so clock must stay declared before it.
 */
#pragma once
// A data folder with a fresh main database for order entry, the globals and
// the clock pointing at it, a few customers and tax rates, and the marker
// files that switch order entry's options.

#include "common/main_data.h"
#include "common/temp_folder.h"
#include "parties/party_records.h"
#include "platform/clock.h"
#include "platform/db.h"
#include "platform/messages.h"
#include "shell/globals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ordertests {

using platform::Value;

// The day the fixture's clock reads; tests compare new order dates and report dates against it.
inline const platform::Date kToday = platform::dates::make(2026, 12, 14);

class OrderData : public testsupport::MainData {
public:
    // taxRate only updates rows, so these two rates take effect only because the fresh database
    // already holds TaxCode rows 1 and 3.
    OrderData() : clock(platform::DateTime(kToday)), clockScope(clock)
    {
        taxRate(1, 0.07);
        taxRate(3, 0.065);
    }

    void customer(int number, platform::FieldValues fields = {})
    {
        parties::addCustomer(*db, number);
        // An empty field set skips the update, leaving the customer exactly as addCustomer wrote
        // it.
        if (!fields.empty())
            platform::updateRows(*db, "Customer", fields, platform::Criteria("C_Number", platform::CompareOp::Eq, number));
    }
    // By name: Abbott Fuel (2), Miller Foods (3), O'Neil's (4), Zeller's Market (1).
    void fourCustomers()
    {
        customer(1, {{"C_Name", "Zeller's Market"}, {"C_AltNumber", "Z-1"}, {"C_SalesTaxCode", 3}});
        // Customers 2 and 3 share the alternate number O'NEIL-7. Customer 4's tax code 11 has no
        // TaxRates row, so its rate reads as zero.
        customer(2, {{"C_Name", "Abbott Fuel"}, {"C_AltNumber", "O'NEIL-7"}, {"C_Salesman", 4},
                     {"C_Truck", 2}, {"C_Stop", 9}, {"C_SalesTaxCode", 3}, {"C_City", "Albany"}});
        customer(3, {{"C_Name", "Miller Foods"}, {"C_AltNumber", "O'NEIL-7"}});
        customer(4, {{"C_Name", "O'Neil's"}, {"C_SalesTaxCode", 11}});
    }
    void taxRate(int code, double rate)
    {
        platform::updateRows(*db, "TaxRates", {{"TaxRate", rate}},
                             platform::Criteria("TaxCode", platform::CompareOp::Eq, code));
    }
    void marker(const char* name) { testsupport::writeBytes(folder / name, ""); }
    // Sets the option on every Settings row, with no condition.
    void pricingOption(const char* option) { db->exec("UPDATE Settings SET Pricing_Option = ?", {option}); }
    // Every line is item 10101 at price 2.5, with shipped equal to ordered, so a quantity of 3
    // extends to 7.5.
    void line(std::int32_t order, int lineNumber, double quantity)
    {
        platform::insertRow(*db, "Order_Detail",
                            {{"Order_Number", order}, {"Line_Number", lineNumber}, {"Item_Number", 10101},
                             {"Quantity_Ordered", quantity}, {"Quantity_Shipped", quantity}, {"Price", 2.5}});
    }
    std::int64_t count(const char* table)
    {
        return db->scalar(std::string("SELECT COUNT(*) FROM ") + table).toInt64();
    }
    platform::Row header(std::int32_t order)
    {
        // The first row is dereferenced unchecked, so the order must already exist.
        return *db->queryFirst("SELECT * FROM Order_Header WHERE Order_Number = ?", {order});
    }

    platform::FixedClock clock;
    platform::ClockScope clockScope;
    platform::ScriptedMessages boxes;
};

}  // namespace ordertests
