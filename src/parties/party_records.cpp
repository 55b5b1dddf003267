#include "parties/party_records.h"

#include "platform/database.h"
#include "platform/db_errors.h"
#include "platform/messages.h"
#include "platform/table_writes.h"
#include "schema/customer_tables.h"

#include <string>

namespace parties {

namespace {

using platform::CompareOp;
using platform::Criteria;
using platform::Currency;
using platform::Database;
using platform::Value;

Criteria customerNumber(std::int32_t number) { return Criteria("C_Number", CompareOp::Eq, number); }

// One row per key from 1 to `count`, at the table's defaults otherwise.
void addNumberedRows(Database& db, const char* table, const char* keyField, int count, std::int32_t customer)
{
    platform::RowInserter rows(db, table, {"C_Number", keyField});
    for (int key = 1; key <= count; ++key)
        rows.insert({customer, key});
}

// A sum of a currency column; a sum over no rows is Null, which counts as 0.
Currency currencySum(Database& db, const std::string& sql, std::int32_t number)
{
    const Value v = db.scalar(sql, {number}, platform::FieldType::Currency);
    return v.isNull() ? Currency{} : v.toCurrency();
}

// The tables whose rows belong to a customer and go with it.
const char* const kCompanions[] = {schema::kCustPricing, schema::kCustReceivables, schema::kCustSalesHistory,
                                   schema::kCustAuthorized};

}  // namespace

std::int64_t addCustomer(Database& db, std::int32_t number)
{
    platform::Transaction tx(db);
    if (numberInUse(db, Party::Customer, number))
        throw platform::dbError(platform::err::DuplicateKey);
    const std::int64_t rowid = platform::insertRow(
        db, schema::kCustomer, {{"C_Number", number}, {"C_Zip", ""}, {"C_AuthorizedOnly", Value::boolean(true)}});
    platform::deleteRows(db, schema::kCustPricing, customerNumber(number));
    addNumberedRows(db, schema::kCustPricing, "Price_Class", schema::kPriceClasses, number);
    platform::deleteRows(db, schema::kCustSalesHistory, customerNumber(number));
    addNumberedRows(db, schema::kCustSalesHistory, "Sales_Category", schema::kSalesCategories, number);
    tx.commit();
    return rowid;
}

std::int64_t addVendor(Database& db, std::int32_t number)
{
    platform::Transaction tx(db);
    if (numberInUse(db, Party::Vendor, number))
        throw platform::dbError(platform::err::DuplicateKey);
    const std::int64_t rowid = platform::insertRow(db, schema::kVendor, {{"Primary_Vendor", number}});
    tx.commit();
    return rowid;
}

CustomerDeleteCheck checkCustomerDelete(Database& db, std::int32_t number)
{
    CustomerDeleteCheck c;
    c.balance = currencySum(
        db, std::string("SELECT Sum(Amount - Applied) AS ttlDue FROM ") + schema::kCustReceivables + " WHERE C_Number = ?",
        number);
    c.salesYtd = currencySum(
        db, std::string("SELECT Sum(Sales_YTD) AS ttlSalesYTD FROM ") + schema::kCustSalesHistory + " WHERE C_Number = ?",
        number);
    return c;
}

bool deleteCustomer(Database& db, std::int32_t number)
{
    platform::Transaction tx(db);
    // A receivable posted at another workstation since the question was
    // asked must not go with the customer: the balance again, under the lock.
    if (!checkCustomerDelete(db, number).allowed())
        return false;
    for (const char* table : kCompanions)
        platform::deleteRows(db, table, customerNumber(number));
    // The weekly extract's work table is emptied whatever customers its rows
    // belong to: the next run rebuilds it.
    platform::deleteRows(db, "QVExtractTable");
    platform::deleteRows(db, schema::kCustomer, customerNumber(number));
    tx.commit();
    return true;
}

namespace {

void refuseCustomerDelete()
{
    platform::messages().show(
        "Customer delete not allowed.  This customer still\r\nhas an outstanding balance or credit due.",
        "Invalid Customer Delete", platform::Buttons::OK, platform::Icon::Exclamation);
}

}  // namespace

bool runCustomerDelete(Database& db, std::int32_t number)
{
    const CustomerDeleteCheck check = checkCustomerDelete(db, number);
    auto& boxes = platform::messages();
    if (!check.allowed()) {
        refuseCustomerDelete();
        return false;
    }
    std::string question = "Are you sure that you want to delete this customer ?";
    if (check.hasSales())
        question = "This customer has YTD sales activity.\r\n" + question;
    if (!boxes.askYesNo(question, "Confirm Customer Delete", platform::Icon::None))
        return false;
    if (!deleteCustomer(db, number)) {
        refuseCustomerDelete();  // once the lock is given back
        return false;
    }
    return true;
}

bool runVendorDelete(Database& db, std::int32_t number)
{
    if (!platform::messages().askYesNo("Are you sure that you want to delete this vendor ?", "Confirm Vendor Delete",
                                       platform::Icon::None))
        return false;
    platform::Transaction tx(db);
    platform::deleteRows(db, schema::kVendor, Criteria("Primary_Vendor", CompareOp::Eq, number));
    tx.commit();
    return true;
}

}  // namespace parties
