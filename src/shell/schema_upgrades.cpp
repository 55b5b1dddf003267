/*
 * Applies the start-up upgrades of the main database. A table of SchemaUpgrade entries is built
 * once on first use, and runSchemaUpgrade applies one entry: it first looks without writing, then
 * checks again and writes inside a transaction. The named patch functions look their entry up by
 * name, so an entry renamed without its function throws logic_error at start-up. runSchemaUpgrades
 * calls the seven upgrades and then addMissingTables, addMissingFields and addMissingIndexes,
 * which use the same look-then-recheck-under-lock shape. Only patchCheck570, and the index step
 * while it writes, catch their own errors; every other error reaches start-up.
 */
#include "shell/schema_upgrades.h"

#include "platform/database.h"
#include "platform/db_types.h"
#include "platform/messages.h"
#include "schema/catalog.h"
#include "schema/create.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <stdexcept>
#include <utility>

namespace shell {

namespace {

using platform::Database;
using schema::DatabaseKind;

// A linear search of the table. A name that is not there throws logic_error, which start-up
// catches as a std::exception and reports under DatabaseError's number.
const SchemaUpgrade& upgradeNamed(std::string_view name)
{
    for (const auto& u : schemaUpgrades())
        if (u.name == name)
            return u;
    throw std::logic_error("no schema upgrade named " + std::string(name));
}

// Returns true as soon as the table (for an upgrade that creates it) or any one field is absent.
// Checking every field, not only the first, is what lets a half-done upgrade be finished. For
// patchCheck570 on a file without Inventory_DoNotWarn, it returns at the table check without
// looking at Item.
bool missingAnything(Database& db, const SchemaUpgrade& u)
{
    if (u.createsTable && !schema::tableExists(db, u.table))
        return true;
    for (const auto& f : u.fields)
        if (!schema::fieldExists(db, u.table, f))
            return true;
    return false;
}

}  // namespace

const std::vector<SchemaUpgrade>& schemaUpgrades()
{
    // Built on the first call by an immediately invoked lambda. Initialisation of a function-local
    // static is thread-safe, and the returned reference stays valid for the rest of the program.
    static const std::vector<SchemaUpgrade> upgrades = [] {
        std::vector<SchemaUpgrade> u;
        // The fields in order are name, table, fields, createsTable, initialiseField, initialValue
        // and message. Only patchCheck, patchCheckMSAselect and patchCheckSettings set existing
        // rows: for example, a Settings table that gains MSA_Select gets 0 in every row.
        u.push_back({"patchCheck", "Customer", {"C_AltNumber"}, false, "C_AltNumber", platform::Value(""),
                     "New Customer Field Was Created"});
        u.push_back({"patchCheckUIR", "QVUirTable", {"Project_ID", "MSA_Category_Code"}, false, std::nullopt, {},
                     "New MULTICAT COMBINED Fields Were Created"});
        u.push_back({"patchCheckMSAselect", "Settings", {"MSA_Select"}, false, "MSA_Select", platform::Value(0),
                     "New MULTICAT COMBINED Settings Were Created"});
        u.push_back({"patchCheckSettings", "Settings", {"MSA_Include_Prices"}, false, "MSA_Include_Prices",
                     platform::Value(0), "New Pricing Settings Were Created"});
        u.push_back({"patchCheck520", "QVItemTracking", {"Pack", "Delivery_Code"}, false, std::nullopt, {},
                     "New Unit Fields Were Created"});
        u.push_back({"patchCheck530", "Inventory", {"MSA_Description"}, false, std::nullopt, {},
                     "New MSA Description Field Created"});
        // The only entry with createsTable set. Its table is built from the main catalogue's
        // definition, and Item then goes through addField as the fields of other entries do.
        u.push_back({"patchCheck570", "Inventory_DoNotWarn", {"Item"}, true, std::nullopt, {},
                     "New Warnings Table Created"});
        return u;
    }();
    return upgrades;
}

bool runSchemaUpgrade(Database& db, const SchemaUpgrade& u)
{
    // Looking needs no lock; a current database is never written.
    if (!missingAnything(db, u))
        return false;

    // Covers both a created table and added fields, so the message is shown when either happened.
    bool changed = false;
    {
        // If anything in this block throws, it is left without commit() and the message below is
        // never reached.
        platform::Transaction tx(db);
        // Another workstation may have upgraded the file since we looked.
        if (u.createsTable && !schema::tableExists(db, u.table)) {
            schema::createTable(db, schema::catalog().table(DatabaseKind::Main, u.table));
            changed = true;
        }
        bool added = false;
        // Every field is passed to addField. `|| added` sits on the right so addField still runs
        // after an earlier field was added; with it on the left, short-circuiting would skip the
        // remaining fields.
        for (const auto& f : u.fields)
            added = schema::addField(db, DatabaseKind::Main, u.table, f) || added;
        // Rows are set only when this run added a field, so values stored since an earlier run are
        // not overwritten. The names are quoted as identifiers, and the value is bound as a
        // parameter.
        if (added && u.initialiseField)
            db.exec("UPDATE " + platform::quoteIdentifier(db.tableName(u.table)) + " SET " +
                        platform::quoteIdentifier(*u.initialiseField) + " = ?",
                    {u.initialValue});
        changed = changed || added;
        tx.commit();
    }
    // Reached only after the transaction's scope has closed with commit().
    if (changed)
        platform::messages().show(u.message);
    return changed;
}

void patchCheck(Database& db) { runSchemaUpgrade(db, upgradeNamed("patchCheck")); }
void patchCheckUIR(Database& db) { runSchemaUpgrade(db, upgradeNamed("patchCheckUIR")); }
void patchCheckMSAselect(Database& db) { runSchemaUpgrade(db, upgradeNamed("patchCheckMSAselect")); }
void patchCheckSettings(Database& db) { runSchemaUpgrade(db, upgradeNamed("patchCheckSettings")); }
void patchCheck520(Database& db) { runSchemaUpgrade(db, upgradeNamed("patchCheck520")); }
void patchCheck530(Database& db) { runSchemaUpgrade(db, upgradeNamed("patchCheck530")); }

// Unlike the six above, this one reports its error and lets start-up continue. A platform::Error
// shows its own number, for example 3010 gives the title "patchCheck570 Error: 3010". Any other
// exception, including logic_error from upgradeNamed, shows DatabaseError's number.
void patchCheck570(Database& db)
{
    int number = 0;
    try {
        runSchemaUpgrade(db, upgradeNamed("patchCheck570"));
        return;
    } catch (const platform::Error& e) {
        number = e.number();
    } catch (const std::exception&) {
        number = platform::err::DatabaseError;
    }
    platform::messages().show("Error Modifying Table", "patchCheck570 Error: " + std::to_string(number));
}

// Creates the catalogue tables that the file lacks and that no upgrade creates.
// Inventory_DoNotWarn is skipped here even while missing, because patchCheck570 creates it and
// shows its message.
void addMissingTables(Database& db)
{
    // A table an upgrade creates is left to that upgrade and its message.
    auto missing = [&](const schema::TableDef& t) {
        const auto& upgrades = schemaUpgrades();
        const bool upgraded = std::any_of(upgrades.begin(), upgrades.end(), [&](const SchemaUpgrade& u) {
            return u.createsTable && u.table == t.name;
        });
        return !upgraded && !schema::tableExists(db, t.name);
    };
    const auto& tables = schema::catalog().tables(DatabaseKind::Main);
    // The first pass runs outside a transaction, so a current database takes no write lock at all.
    if (std::none_of(tables.begin(), tables.end(), missing))
        return;
    // missing is evaluated again for each table inside the transaction, so a table another
    // workstation created between the two passes is not created twice.
    platform::Transaction tx(db);
    // Looked at again under the lock: another workstation may have added them.
    for (const auto& t : tables)
        if (missing(t))
            schema::createTable(db, t);
    tx.commit();
}

namespace {

// What an earlier release lacks of `added` ("table", "name" pairs), added
// in one transaction by `add`: nothing is written when nothing is missing.
template <class IsMissing, class Add>
void addMissing(Database& db, std::span<const std::pair<const char*, const char*>> added, IsMissing missing, Add add)
{
    if (std::none_of(added.begin(), added.end(), missing))
        return;
    platform::Transaction tx(db);
    // Looked at again under the lock: another workstation may have added them.
    for (const auto& a : added)
        if (missing(a))
            add(a);
    tx.commit();
}

}  // namespace

void addMissingFields(Database& db)
{
    // Only a table that exists gets the field; an absent table is not this step's concern.
    static const std::pair<const char*, const char*> added[] = {{"Order_Header", "PO_Message"}};
    addMissing(
        db, added,
        [&](const auto& f) { return schema::tableExists(db, f.first) && !schema::fieldExists(db, f.first, f.second); },
        [&](const auto& f) { schema::addField(db, DatabaseKind::Main, f.first, f.second); });
}

void addMissingIndexes(Database& db)
{
    static const std::pair<const char*, const char*> added[] = {{"Inventory", "Promo_Description"}};
    const auto missing = [&](const auto& i) {
        return schema::tableExists(db, i.first) && !db.indexFields(i.first, i.second);
    };
    // This check sits outside the try, so an error reading the tables or indexes reaches the
    // caller; only errors while creating are swallowed below.
    if (std::none_of(std::begin(added), std::end(added), missing))
        return;
    // An index only speeds a list, which works without it: a database that
    // cannot take it now (a folder this workstation may only read, another
    // workstation's long write) starts without it, and a later start that
    // can write makes it.
    try {
        addMissing(db, added, missing, [&](const auto& i) {
            const schema::TableDef& table = schema::catalog().table(DatabaseKind::Main, i.first);
            // findIndex is dereferenced directly, so the index named in the list must be in the
            // catalogue's definition of that table.
            schema::createIndex(db, table, *table.findIndex(i.second));
        });
    } catch (const platform::Error&) {}
}

// The order matters: the seven upgrades first, so the tables they create stay theirs; then missing
// tables, then fields of existing tables, then indexes on those tables.
void runSchemaUpgrades(Database& db)
{
    patchCheck(db);
    patchCheckUIR(db);
    patchCheckMSAselect(db);
    patchCheckSettings(db);
    patchCheck520(db);
    patchCheck530(db);
    patchCheck570(db);
    addMissingTables(db);
    addMissingFields(db);
    addMissingIndexes(db);
}

}  // namespace shell
