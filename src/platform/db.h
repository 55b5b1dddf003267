#pragma once
// The database layer in one include: databases, statements, transactions,
// compaction (database.h) and record sets (recordset.h).

#include "platform/database.h"
#include "platform/db_errors.h"
#include "platform/db_types.h"
#include "platform/recordset.h"
