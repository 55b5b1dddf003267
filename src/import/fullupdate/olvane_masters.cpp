/*
 * Applies PARTNERS.TXT and ITEMS.TXT to the Customer and Inventory tables. Each step passes the
 * file's data lines through eachLine, which wraps them in one transaction and adds the line to any
 * error. Each line is split on tabs and its key trimmed and looked up. The matching row is then
 * updated, or a new row is inserted under the next number from the shared state. Progress goes to
 * the port's status line for each record and to its log at the start and end.
 */
#include "import/fullupdate/olvane_masters.h"

#include "import/engine/field_cut.h"
#include "import/engine/import_files.h"
#include "import/engine/layout.h"
#include "import/engine/new_masters.h"
#include "import/fullupdate/olvane_files.h"
#include "platform/codec.h"
#include "platform/database.h"
#include "platform/table_writes.h"
#include "schema/customer_tables.h"

#include <functional>

namespace fullupdate {

using platform::Value;

namespace {

std::optional<std::int32_t> firstKey(platform::Database& db, std::string_view sql, const std::string& key)
{
    // Trimming here matches the trimmed keys the steps store, so untrimmed input still finds its
    // row.
    const std::string k = trimmed(key);
    if (k.empty())
        return std::nullopt;
    // ORDER BY rowid makes the first stored match win when a key appears more than once.
    if (auto row = db.queryFirst(sql, {k}))
        return row->at(0).toInt32();
    return std::nullopt;
}

// Runs `each` on every data line of the file inside one transaction; an
// error names the line it stopped at (a field that did not convert, the
// file, its line and the field).
void eachLine(platform::Database& db, const std::filesystem::path& file,
              const std::function<void(std::int64_t, const std::string&)>& each)
{
    const std::vector<std::string> lines = dataLines(file);
    platform::Transaction tx(db);
    std::int64_t number = 0;
    for (const auto& line : lines) {
        // Numbering starts at 1 for the first data line; the header is not counted.
        ++number;
        try {
            each(number, line);
        } catch (const importengine::FieldError& e) {
            // A FieldError already carries its file and line in place(), so it gets no "Line"
            // prefix.
            throw platform::Error(e.number(), e.description() + "\r\n\r\n" + e.place());
        } catch (const platform::Error& e) {
            throw platform::Error(e.number(), "Line " + std::to_string(number) + ": " + e.description());
        }
    }
    // Reached only when every line succeeded; a throw skips the commit.
    tx.commit();
}

// A line without its key would add a row with an empty key, or overwrite
// the first such row on every run.
void passOver(importengine::ImportPort& port, std::int64_t line, const char* key)
{
    port.log("Line Number: " + std::to_string(line) + "  No " + key + " - line passed over");
}

std::string countsText(const char* step, const UpdateCounts& c)
{
    // Example: 2 added and 5 changed give "END OF 'Customer Updates' ... 2 New | 5 Changed".
    return std::string("END OF '") + step + "' ... " + std::to_string(c.added) + " New | " +
           std::to_string(c.changed) + " Changed";
}

}  // namespace

std::int32_t highestCustomer(platform::Database& db)
{
    const Value v = db.scalar("SELECT MAX(C_Number) FROM Customer");
    // MAX over an empty table is NULL, which maps to 0, so the first new number is 1.
    return v.isNull() ? 0 : v.toInt32();
}

std::int32_t highestItem(platform::Database& db)
{
    const Value v = db.scalar("SELECT MAX(Item_Number) FROM Inventory");
    return v.isNull() ? 0 : v.toInt32();
}

std::optional<std::int32_t> customerByPhone(platform::Database& db, const std::string& phone)
{
    return firstKey(db, "SELECT C_Number FROM Customer WHERE C_Phone = ? ORDER BY rowid", phone);
}

std::optional<std::int32_t> itemByAltNumber(platform::Database& db, const std::string& code)
{
    return firstKey(db, "SELECT Item_Number FROM Inventory WHERE Item_Message = ? ORDER BY rowid", code);
}

UpdateCounts processUpdatedCustomers(platform::Database& db, OlvaneState& state, importengine::ImportPort& port)
{
    port.log("Processing 'Customer Updates' ...");
    UpdateCounts counts;
    eachLine(db, importengine::importFile(state.ImportPath, kPartnersFile),
             [&](std::int64_t number, const std::string& line) {
                 // Nine fields are requested; indexes 1 and 3 to 8 are read, and fields 0 and 2
                 // are unused.
                 const auto f = importengine::splitTabs(line, {.fields = 9});
                 const std::string phone = trimmed(f[1]);
                 if (phone.empty())
                     return passOver(port, number, "phone number");
                 platform::FieldValues values{
                     {"C_Name", std::string(platform::firstCharacters(trimmed(f[3]), 30))},
                     {"C_CoName", f[5] == "NULL" ? std::string() : std::string(platform::firstCharacters(trimmed(f[5]), 25))},
                     {"C_Address", std::string(platform::firstCharacters(trimmed(f[4]), 25))},
                     {"C_City", std::string(platform::firstCharacters(trimmed(f[6]), 25))},
                     {"C_State", std::string(platform::firstCharacters(trimmed(f[7]), 2))},
                     {"C_Zip", std::string(platform::firstCharacters(trimmed(f[8]), 10))},
                     {"C_Phone", phone},
                     {"C_Salesman", 1},
                 };
                 const std::string label = "Record " + std::to_string(number);
                 if (const auto found = customerByPhone(db, phone)) {
                     port.status(label + " ... EDIT " + phone);
                     ++counts.changed;
                     // An edit overwrites every listed column, C_Phone included, with the trimmed
                     // values.
                     platform::updateRows(db, schema::kCustomer, values,
                                          platform::Criteria("C_Number", platform::CompareOp::Eq, *found));
                     return;
                 }
                 port.status(label + " ... ADD " + phone);
                 ++counts.added;
                 // The number is incremented before use: with lastCustomer at 120 the new customer
                 // is 121, and state keeps 121 for the next add.
                 importengine::addImportedCustomer(db, ++state.lastCustomer, std::move(values));
             });
    port.log(countsText("Customer Updates", counts));
    return counts;
}

UpdateCounts processUpdatedItems(platform::Database& db, OlvaneState& state, importengine::ImportPort& port)
{
    port.log("Processing 'Item Updates' ...");
    UpdateCounts counts;
    eachLine(db, importengine::importFile(state.ImportPath, kItemsFile),
             [&](std::int64_t number, const std::string& line) {
                 const auto f = importengine::splitTabs(line, {.fields = 6});
                 // A line with a blank UPC is skipped without a log entry, before the key check.
                 if (trimmed(f[3]).empty())
                     return;
                 const std::string code = trimmed(f[1]);
                 if (code.empty())
                     return passOver(port, number, "ALT item number");
                 // The file's line: the heading is line 1.
                 const importengine::FieldReader read({kItemsFile, static_cast<int>(number) + 1});
                 // A UPC or pack that does not convert throws a FieldError that names this file
                 // line.
                 const double upc = read.number("UPC", f[3]);
                 const std::int32_t pack = read.wholeNumber("pack", f[4]);
                 const std::string description = std::string(platform::firstCharacters(trimmed(f[2]), 30));
                 if (const auto found = itemByAltNumber(db, code)) {
                     ++counts.changed;
                     // An edit leaves Item_Message and the other insert-only columns, such as
                     // Sales_Category and Price_Class, as they are.
                     platform::updateRows(db, "Inventory",
                                          {{"Upc_Number", upc},
                                           {"Project_Identifier", "US"},
                                           {"Description", description},
                                           {"Pack", pack}},
                                          platform::Criteria("Item_Number", platform::CompareOp::Eq, *found));
                     return;
                 }
                 ++counts.added;
                 // Items are numbered the same way as customers: lastItem 500 gives item 501.
                 const std::int32_t item = ++state.lastItem;
                 platform::insertRow(db, "Inventory",
                                     {{"Item_Number", item},
                                      {"Upc_Number", upc},
                                      {"Sales_Category", 1},
                                      {"Project_Identifier", "US"},
                                      {"Price_Class", 1},
                                      {"Description", description},
                                      {"Item_Message", code},
                                      {"Pack", pack},
                                      {"Primary_Vendor", 0},
                                      {"AltDesc", ""}});
                 // Every new item also gets an Inventory_History row under the same number, in the
                 // same transaction.
                 platform::insertRow(db, "Inventory_History", {{"Item_Number", item}});
             });
    port.log(countsText("Item Updates", counts));
    return counts;
}

}  // namespace fullupdate
