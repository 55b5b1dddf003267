#pragma once
// The upgrades of the main database that start-up runs at every start, in
// their fixed order: each adds a field (with its companions) or a table that
// an older database lacks, initialises existing rows where the table needs
// it, and shows its one message. On a current database they change nothing
// and show nothing.
//
// Every field of an upgrade is looked for, not only the first, so an
// upgrade that an older release left half done is completed at the next
// start. The fields take their type, size and default from schema/. Each
// upgrade is one transaction; its message is shown once it is committed, so
// no workstation waits on a message box and no message announces a change
// that was rolled back.
//
// An error of the first six reaches the caller (start-up reports it and
// ends); the last handles its own.

#include "platform/value.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class Database;
}

namespace shell {

struct SchemaUpgrade {
    std::string name;                 // "patchCheck"
    std::string table;                // the table the fields belong to
    std::vector<std::string> fields;  // created when missing, in this order
    bool createsTable = false;        // the table itself is created when missing
    // Set in every row once the fields were created (a field the upgrade
    // added; nothing when it found them all).
    std::optional<std::string> initialiseField;
    platform::Value initialValue;
    std::string message;
};

// The seven upgrades in the order start-up runs them: patchCheck,
// patchCheckUIR, patchCheckMSAselect, patchCheckSettings, patchCheck520,
// patchCheck530, patchCheck570.
const std::vector<SchemaUpgrade>& schemaUpgrades();

// Runs one upgrade; true when it changed the database (and showed its
// message). Errors reach the caller.
bool runSchemaUpgrade(platform::Database& db, const SchemaUpgrade& upgrade);

// The upgrades by their names.
void patchCheck(platform::Database& db);
void patchCheckUIR(platform::Database& db);
void patchCheckMSAselect(platform::Database& db);
void patchCheckSettings(platform::Database& db);
void patchCheck520(platform::Database& db);
void patchCheck530(platform::Database& db);
// Handles its own errors: shows "Error Modifying Table" titled
// "patchCheck570 Error: " and the error number, and returns.
void patchCheck570(platform::Database& db);

// All seven, in order.
void runSchemaUpgrades(platform::Database& db);

// Creates, in one transaction and without a word, every table of the main
// database's catalogue that a database made by an earlier release lacks
// (tables of screens added since), with their indexes and first rows. Run
// last by runSchemaUpgrades.
void addMissingTables(platform::Database& db);

// Adds, in one transaction and without a word, the fields this system added
// to tables an earlier release already had (Order_Header.PO_Message). Run by
// runSchemaUpgrades after addMissingTables.
void addMissingFields(platform::Database& db);

// Creates, in one transaction and without a word, the indexes this system
// added to tables an earlier release already had (Inventory.Promo_Description,
// on which the function-key list without promotions counts its items). Run by
// runSchemaUpgrades after addMissingFields. When they cannot be made (a
// database this workstation may only read, or one busy with another's
// write), nothing is said either: the lists work without them, and a later
// start makes them. A failure to read what the database has reaches the
// caller.
void addMissingIndexes(platform::Database& db);

}  // namespace shell
