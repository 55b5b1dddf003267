#include "import/engine/new_masters.h"

#include "import/engine/field_cut.h"
#include "parties/party_records.h"
#include "platform/database.h"
#include "platform/table_writes.h"
#include "schema/catalog.h"
#include "schema/customer_tables.h"

namespace importengine {

NewItem readNewItem(const std::string& line)
{
    NewItem i;
    const std::string itemField = GetData(line, 1, 6);
    i.number = wholeNumber(itemField);
    const std::string upc = GetData(line, 7, 10);
    i.upc = isNumber(upc) ? number(upc) : 0;
    i.priceClass = shortWholeNumber(GetData(line, 17, 2));
    i.description = GetData(line, 19, 28);
    i.pack = wholeNumber(GetData(line, 47, 4));
    i.size = GetData(line, 51, 8);
    std::string price = GetData(line, 59, 6);
    i.price = MyDbl(price, itemField);
    i.vendor = wholeNumber(GetData(line, 65, 5));
    i.caseCount = wholeNumber(GetData(line, 70, 3));
    i.sequence = wholeNumber(GetData(line, 73, 6));
    return i;
}

NewCustomer readNewCustomer(const std::string& line)
{
    NewCustomer c;
    c.number = wholeNumber(GetData(line, 1, 6));
    c.name = GetData(line, 7, 30);
    c.coName = GetData(line, 37, 25);
    c.address = GetData(line, 62, 25);
    c.city = GetData(line, 87, 25);
    c.state = GetData(line, 112, 2);
    c.zip = GetData(line, 114, 10);
    c.statementAccount = wholeNumber(GetData(line, 124, 6));
    return c;
}

namespace {

// Each line read in turn, the status line naming its number.
template <class T>
std::vector<T> readEach(const std::vector<std::string>& lines, ImportPort& port, const char* label,
                        T (*read)(const std::string&))
{
    std::vector<T> rows;
    rows.reserve(lines.size());
    for (const auto& line : lines) {
        port.status(label + GetData(line, 1, 6));
        rows.push_back(read(line));
    }
    return rows;
}

}  // namespace

std::vector<NewItem> readNewItems(const std::vector<std::string>& lines, ImportPort& port)
{
    return readEach(lines, port, "Item Number: ", readNewItem);
}

std::vector<NewCustomer> readNewCustomers(const std::vector<std::string>& lines, ImportPort& port)
{
    return readEach(lines, port, "Customer Number: ", readNewCustomer);
}

void addNewItems(platform::Database& db, const std::vector<NewItem>& items)
{
    platform::RowInserter inventory(db, "Inventory",
                                    {"Item_Number", "Upc_Number", "Price_Class", "Description", "Pack", "Size",
                                     "Price1", "Primary_Vendor", "CaseCount", "Sequence", "Project_Identifier"});
    // Every counter of the history row is 0 by its field's default.
    platform::RowInserter history(db, "Inventory_History", {"Item_Number"});
    for (const auto& i : items) {
        if (db.scalar("SELECT COUNT(*) FROM Inventory WHERE Item_Number = ?", {i.number}).toInt64() > 0)
            throw platform::Error(platform::err::DuplicateKey,
                                  "Item Number: " + std::to_string(i.number) + " is already in the inventory.");
        inventory.insert({i.number, i.upc, static_cast<int>(i.priceClass), i.description, i.pack, i.size, i.price,
                          i.vendor, i.caseCount, i.sequence, "US"});
        history.insert({i.number});
    }
}

void addImportedCustomer(platform::Database& db, std::int32_t number, platform::FieldValues values)
{
    // A customer added by an import takes the defaults of every field the
    // file does not carry, where the customer master's own add sets options
    // of its own.
    const auto& authorizedOnly = schema::catalog().field(schema::DatabaseKind::Main, schema::kCustomer,
                                                         "C_AuthorizedOnly");
    parties::addCustomer(db, number);
    values.emplace_back("C_AuthorizedOnly", authorizedOnly.defaultValue.value_or(platform::Value::boolean(false)));
    platform::updateRows(db, schema::kCustomer, values,
                         platform::Criteria("C_Number", platform::CompareOp::Eq, number));
}

void addNewCustomers(platform::Database& db, const std::vector<NewCustomer>& customers)
{
    for (const auto& c : customers)
        addImportedCustomer(db, c.number,
                            {{"C_Name", c.name},
                             {"C_CoName", c.coName},
                             {"C_Address", c.address},
                             {"C_City", c.city},
                             {"C_State", c.state},
                             {"C_Zip", c.zip},
                             {"C_StatementAccount", c.statementAccount}});
}

}  // namespace importengine
