#pragma once
// The database layer in one include: databases, statements, transactions,
// compaction (database.h), criteria (criteria.h), record sets (recordset.h)
// and typed row writes (table_writes.h).

#include "platform/criteria.h"
#include "platform/database.h"
#include "platform/db_errors.h"
#include "platform/db_types.h"
#include "platform/recordset.h"
#include "platform/table_writes.h"
