#pragma once
// Errors of the database layer: the engine numbers the handlers test, with
// the engine's texts, some of which name the table or field concerned.

#include "platform/error.h"

#include <string_view>

namespace platform {

namespace dberr {
// Numbers of the engine beyond those in err::.
inline constexpr int UpdateWithoutEdit = 3020;       // update/setField without addNew or edit
inline constexpr int CouldNotFindFile = 3024;        // opening a database file that is not there
inline constexpr int DiskFull = 3026;
inline constexpr int DiskIo = 3043;                  // the file could not be read or written (I/O error)
inline constexpr int ReadOnly = 3027;                // record set or database is read-only
inline constexpr int NotADatabase = 3049;            // not a database, or damaged
inline constexpr int UnknownField = 3070;            // criteria name a field the record set lacks
inline constexpr int FieldNotUpdatable = 3164;
inline constexpr int RecordDeleted = 3167;
inline constexpr int WriteConflict = 3197;           // another workstation changed the row since it was read
inline constexpr int CurrentlyLocked = 3218;
inline constexpr int InvalidBookmark = 3159;
inline constexpr int NotSupported = 3251;            // seek on a query, SQL criteria on a query
inline constexpr int NoCurrentIndex = 3019;
inline constexpr int ZeroLengthText = 3315;
inline constexpr int ValidationRule = 3317;          // a value outside a field's own range
inline constexpr int DataTypeConversion = 3421;
inline constexpr int CriteriaTypeMismatch = 3464;
}  // namespace dberr

// The engine's error of that number. `name` fills the texts that name an
// object: the table for 3078, the field for 3070, 3314 and 3315, the file
// for 3024, 3043 and 3049. Numbers without a text of their own here take
// errorDescription.
Error dbError(int number, std::string_view name = {});

}  // namespace platform
