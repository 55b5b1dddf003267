/*
 * Converts the lines of the new-item and new-customer files into NewItem and NewCustomer records,
 * then adds those records to the main database. The read functions cut each line by fixed columns
 * through RecordText and convert numeric fields through FieldReader, which carries the file name
 * and line number for its messages. readEach drives a read function over a whole file. The add
 * functions take records that are already converted, so a file with a line that fails conversion
 * throws before any row is written.
 */
#include "import/engine/new_masters.h"

#include "import/engine/field_cut.h"
#include "parties/party_records.h"
#include "platform/database.h"
#include "platform/table_writes.h"
#include "schema/catalog.h"
#include "schema/customer_tables.h"

namespace importengine {

NewItem readNewItem(const std::string& line, const FieldPlace& place)
{
    const RecordText record(line);
    const FieldReader read(place);
    NewItem i;
    const std::string itemField = record.columns(1, 6);
    i.number = read.wholeNumber("item number", itemField);
    const std::string upc = record.columns(7, 10);
    // A UPC that is no number is stored as 0 instead of stopping the read, unlike the fields that
    // go through FieldReader.
    i.upc = isNumber(upc) ? number(upc) : 0;
    i.priceClass = read.shortWholeNumber("price class", record.columns(17, 2));
    i.description = record.columns(19, 28);
    i.pack = read.wholeNumber("pack", record.columns(47, 4));
    i.size = record.columns(51, 8);
    std::string price = record.columns(59, 6);
    // The price goes through MyDbl together with the item field's text, so a bad price does not
    // throw.
    i.price = MyDbl(price, itemField);
    i.vendor = read.wholeNumber("vendor", record.columns(65, 5));
    i.caseCount = read.wholeNumber("case count", record.columns(70, 3));
    i.sequence = read.wholeNumber("sequence", record.columns(73, 6));
    return i;
}

NewCustomer readNewCustomer(const std::string& line, const FieldPlace& place)
{
    const RecordText record(line);
    const FieldReader read(place);
    NewCustomer c;
    c.number = read.wholeNumber("customer number", record.columns(1, 6));
    c.name = record.columns(7, 30);
    c.coName = record.columns(37, 25);
    c.address = record.columns(62, 25);
    c.city = record.columns(87, 25);
    c.state = record.columns(112, 2);
    c.zip = record.columns(114, 10);
    c.statementAccount = read.wholeNumber("statement account", record.columns(124, 6));
    return c;
}

namespace {

// Each line read in turn, the status line naming its number.
template <class T>
std::vector<T> readEach(const std::vector<std::string>& lines, const std::string& fileName, ImportPort& port,
                        const char* label, T (*read)(const std::string&, const FieldPlace&))
{
    std::vector<T> rows;
    rows.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The status is set before the line is converted, so if the conversion throws, the status
        // still names that line's first six characters.
        port.status(label + GetData(lines[i], 1, 6));
        rows.push_back(read(lines[i], {fileName, static_cast<int>(i) + 1}));
    }
    return rows;
}

}  // namespace

std::vector<NewItem> readNewItems(const std::vector<std::string>& lines, const std::string& fileName,
                                  ImportPort& port)
{
    return readEach(lines, fileName, port, "Item Number: ", readNewItem);
}

std::vector<NewCustomer> readNewCustomers(const std::vector<std::string>& lines, const std::string& fileName,
                                          ImportPort& port)
{
    return readEach(lines, fileName, port, "Customer Number: ", readNewCustomer);
}

void addNewItems(platform::Database& db, const std::vector<NewItem>& items)
{
    // Each insert below lists its values in the order of these columns, and Project_Identifier is
    // always "US".
    platform::RowInserter inventory(db, "Inventory",
                                    {"Item_Number", "Upc_Number", "Price_Class", "Description", "Pack", "Size",
                                     "Price1", "Primary_Vendor", "CaseCount", "Sequence", "Project_Identifier"});
    // Every counter of the history row is 0 by its field's default.
    platform::RowInserter history(db, "Inventory_History", {"Item_Number"});
    for (const auto& i : items) {
        // The count is checked before each insert. An item number already in Inventory throws
        // DuplicateKey at that item, and the caller's transaction decides the fate of the rows
        // already inserted.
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
    // `values` is the function's own copy, so appending here leaves the caller's list alone. The
    // catalog default for C_AuthorizedOnly is used, or false when the catalog has none, and it
    // replaces whatever parties::addCustomer set.
    values.emplace_back("C_AuthorizedOnly", authorizedOnly.defaultValue.value_or(platform::Value::boolean(false)));
    // The update can only find the row because parties::addCustomer has already created it; it
    // matches on C_Number.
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
