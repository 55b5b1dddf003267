#pragma once
// The new items (inv.ust) and customers (cust.ust) of the three-file
// export: read and converted before anything is written, then added inside
// the run's posting transaction, each with its zeroed companion rows.

#include "import/engine/field_cut.h"
#include "import/engine/import_port.h"
#include "platform/table_writes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Database;
}

namespace importengine {

struct NewItem {
    std::int32_t number = 0;
    double upc = 0;
    std::int16_t priceClass = 0;
    std::string description;
    std::int32_t pack = 0;
    std::string size;
    double price = 0;
    std::int32_t vendor = 0;
    std::int32_t caseCount = 0;
    std::int32_t sequence = 0;
};

struct NewCustomer {
    std::int32_t number = 0;
    std::string name, coName, address, city, state, zip;
    std::int32_t statementAccount = 0;
};

// One line of each file; a field that fails its conversion throws a
// FieldError (13) naming the file, the line and the field, a price that is no
// number is MyDbl's message and 0.
NewItem readNewItem(const std::string& line, const FieldPlace& place);
NewCustomer readNewCustomer(const std::string& line, const FieldPlace& place);

// Every line of the file `fileName`.
std::vector<NewItem> readNewItems(const std::vector<std::string>& lines, const std::string& fileName,
                                  ImportPort& port);
std::vector<NewCustomer> readNewCustomers(const std::vector<std::string>& lines, const std::string& fileName,
                                          ImportPort& port);

// Adds the items with their Inventory_History rows and the customers with
// their price levels and sales history; a number already in use is error
// 3022. For the caller's transaction.
void addNewItems(platform::Database& db, const std::vector<NewItem>& items);
void addNewCustomers(platform::Database& db, const std::vector<NewCustomer>& customers);
// One customer under `number` with its companion rows (parties::addCustomer),
// the fields the import carries set to `values` and every other field at the
// table's default. For the caller's transaction.
void addImportedCustomer(platform::Database& db, std::int32_t number, platform::FieldValues values);

}  // namespace importengine
