/*
 * Turns a platform error number into the fixed text that Error's one-argument constructor gives
 * it, and wraps any other exception as engine error 3000 carrying that exception's own words.
 */
#include "platform/error.h"

#include <string>

namespace platform {

std::string errorDescription(int number)
{
    // Numbers that have no named constant are matched as bare literals; each text is returned word
    // for word, since the messages show it unchanged.
    switch (number) {
    case err::InvalidProcedureCall: return "Invalid procedure call or argument";
    case err::Overflow: return "Overflow";
    case err::OutOfMemory: return "Out of memory";
    case 9: return "Subscript out of range";
    case 11: return "Division by zero";
    case err::TypeMismatch: return "Type mismatch";
    case 52: return "Bad file name or number";
    case err::FileNotFound: return "File not found";
    case 55: return "File already open";
    case 57: return "Device I/O error";
    case 58: return "File already exists";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 70: return "Permission denied";
    case err::DriveNotReady: return "Disk not ready";
    case err::PathFileAccess: return "Path/File access error";
    case err::PathNotFound: return "Path not found";
    case err::InvalidUseOfNull: return "Invalid use of Null";
    // Error(3000) alone shows this reserved text; relayedError puts the engine's or library's own
    // message in its place.
    case err::DatabaseError: return "Reserved error; there is no message for this error.";
    case err::NoCurrentRecord: return "No current record.";
    case err::DuplicateKey:
        return "The changes you requested to the table were not successful because they would create duplicate "
               "values in the index, primary key, or relationship.  Change the data in the field or fields that "
               "contain duplicate data, remove the index, or redefine the index to permit duplicate entries and "
               "try again.";
    case err::ObjectNotFound: return "The database engine could not find the object.";
    case err::FieldTooSmall:
        return "The field is too small to accept the amount of data you attempted to add.  Try inserting or "
               "pasting less data.";
    case err::DatabaseExists: return "Database already exists.";
    case err::ItemNotFound: return "Item not found in this collection.";
    case err::WrongSpreadsheetVersion: return "External table isn't in the expected format.";
    case err::WorkbookReaderMissing: return "Could not find installable ISAM.";
    case err::RequiredField: return "The field cannot contain a Null value because the Required property for this field is set to True.  Enter a value in this field.";
    case err::DatabaseInUse: return "The database has been placed in a state that prevents it from being opened or locked.";
    // Any number not listed above falls back to this generic text rather than to an empty
    // description.
    default: return "Application-defined or object-defined error";
    }
}

// The result is marked as relayed, so ownWords() is false and callers know the description is not
// the system's own.
Error relayedError(const std::exception& e) { return Error::relayed(err::DatabaseError, e.what()); }

}  // namespace platform
