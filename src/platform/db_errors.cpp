/*
 * Turns engine failures into the numbered errors the handlers test. translate passes a SQLiteCpp
 * exception's extended code and message to translateSqlite. That function tries three things in
 * turn: exact extended codes (unique or key clashes, NOT NULL, CHECK, read-only rollback), then
 * the primary code, then a "no such table" message. Anything else is relayed with the engine's own
 * message under err::DatabaseError. dbError supplies the text for each number, putting in the
 * table, field or file name where the text names one, and checkFailed reads the kind of a named
 * CHECK constraint back out of the message.
 */
#include "platform/db_errors.h"

#include "platform/db_internal.h"

#include <sqlite3.h>

#include <string>

namespace platform {

// Numbers without a case here, or a RequiredField with no name, fall through to the bare
// Error(number).
Error dbError(int number, std::string_view name)
{
    const std::string n(name);
    switch (number) {
    case err::ObjectNotFound:
        return Error(number, "The database engine cannot find the input table or query '" + n +
                                 "'.  Make sure it exists and that its name is spelled correctly.");
    case err::RequiredField:
        // Without a field name the text would read "The field ''", so the bare error is used
        // instead.
        if (n.empty())
            break;
        return Error(number, "The field '" + n +
                                 "' cannot contain a Null value because the Required property for this field is set "
                                 "to True.  Enter a value in this field.");
    case dberr::ZeroLengthText: return Error(number, "Field '" + n + "' cannot be a zero-length string.");
    case dberr::UnknownField:
        return Error(number, "The database engine does not recognize '" + n + "' as a valid field name or expression.");
    case dberr::CouldNotFindFile: return Error(number, "Could not find file '" + n + "'.");
    case dberr::NotADatabase:
        return Error(number, "Cannot open database '" + n +
                                 "'.  It may not be a database that your application recognizes, or the file may be "
                                 "corrupt.");
    case dberr::UpdateWithoutEdit: return Error(number, "Update or CancelUpdate without AddNew or Edit.");
    case dberr::DiskFull: return Error(number, "Not enough space on disk.");
    case dberr::DiskIo:
        return Error(number, "Disk or network error: an I/O error while reading or writing '" + n + "'.");
    case dberr::ReadOnly: return Error(number, "Cannot update.  Database or object is read-only.");
    case dberr::FieldNotUpdatable: return Error(number, "Field cannot be updated.");
    case dberr::InvalidBookmark: return Error(number, "Not a valid bookmark.");
    case dberr::RecordDeleted: return Error(number, "Record is deleted.");
    case dberr::WriteConflict:
        return Error(number, "Another workstation changed this record after it was read; nothing was stored.");
    case dberr::CurrentlyLocked: return Error(number, "Could not update; currently locked.");
    case dberr::NotSupported: return Error(number, "Operation is not supported for this type of object.");
    case dberr::NoCurrentIndex: return Error(number, "Operation invalid without a current index.");
    case dberr::DataTypeConversion: return Error(number, "Data type conversion error.");
    case dberr::CriteriaTypeMismatch: return Error(number, "Data type mismatch in criteria expression.");
    default: break;
    }
    return Error(number);
}

namespace {

// Gives the text after the first occurrence of marker, or an empty string when marker is absent.
// Callers cannot tell "absent" from "nothing after it", and treat both as no match.
std::string after(std::string_view text, std::string_view marker)
{
    auto p = text.find(marker);
    return p == std::string_view::npos ? std::string() : std::string(text.substr(p + marker.size()));
}

Error checkFailed(std::string_view message)
{
    // "CHECK constraint failed: size:D_Name"
    std::string name = after(message, "CHECK constraint failed: ");
    // Splits at the first colon: "size:D_Name" gives kind "size" and field "D_Name". With no
    // colon, kind is empty and field is the whole name, so no kind matches and the message is
    // relayed.
    auto colon = name.find(':');
    std::string kind = name.substr(0, colon == std::string::npos ? 0 : colon);
    std::string field = colon == std::string::npos ? name : name.substr(colon + 1);
    if (kind == "size")
        return dbError(err::FieldTooSmall);
    if (kind == "range")
        return Error(err::Overflow);
    if (kind == "type")
        return dbError(dberr::DataTypeConversion);
    if (kind == "nonempty")
        return dbError(dberr::ZeroLengthText, field);
    // 7 is the length of "within ", so "within 1 to 999999" leaves "1 to 999999" for the text.
    if (kind.starts_with("within "))  // "within 1 to 999999"
        return Error(dberr::ValidationRule,
                     "The field '" + field + "' takes a whole number from " + kind.substr(7) + ".");
    // A CHECK constraint whose name follows none of these kinds reaches the user in the engine's
    // own words.
    return Error::relayed(err::DatabaseError, std::string(message));
}

}  // namespace

Error translateSqlite(int extendedCode, std::string_view message, const std::string& file)
{
    // Exact extended codes are tested first because the masked switch below would send
    // READONLY_ROLLBACK to the plain read-only error. Constraint codes not listed here (such as
    // foreign keys) reach neither switch and fall to the message test.
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID: return dbError(err::DuplicateKey);
    case SQLITE_CONSTRAINT_NOTNULL: {
        // "NOT NULL constraint failed: Table.Field"
        return dbError(err::RequiredField, after(message, "constraint failed: "));
    }
    case SQLITE_CONSTRAINT_CHECK: return checkFailed(message);
    case SQLITE_READONLY_ROLLBACK:
        return Error(dberr::ReadOnly, "The database " + file +
                                          " holds a change that was left half-written when a program stopped, and it "
                                          "cannot be undone because the file or its folder cannot be written here. "
                                          "Open it once where it can be written, so that the change is rolled back.");
    default: break;
    }
    // The low byte is the primary result code, so any extended code (for example an IOERR variant)
    // lands on its family's case.
    switch (extendedCode & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return dbError(dberr::CurrentlyLocked);
    case SQLITE_READONLY: return dbError(dberr::ReadOnly);
    case SQLITE_FULL: return dbError(dberr::DiskFull);
    case SQLITE_IOERR: return dbError(dberr::DiskIo, file);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return dbError(dberr::NotADatabase, file);
    case SQLITE_CANTOPEN: return dbError(dberr::CouldNotFindFile, file);
    default: break;
    }
    if (auto table = after(message, "no such table: "); !table.empty()) {
        // Only the part after the first dot is kept, so "main.Table" becomes "Table".
        if (auto dot = table.find('.'); dot != std::string::npos)  // "main.Table"
            table = table.substr(dot + 1);
        return dbError(err::ObjectNotFound, table);
    }
    return Error::relayed(err::DatabaseError, std::string(message));
}

Error translate(const SQLite::Exception& e, const std::string& file)
{
    // The extended code is passed, not the primary one, so that the first switch in
    // translateSqlite can match.
    return translateSqlite(e.getExtendedErrorCode(), e.what(), file);
}

}  // namespace platform
