#pragma once
// The database layer in one include: databases, statements, transactions
// (database.h), whole files built and compacted (database_files.h),
// criteria (criteria.h), record sets (recordset.h) and typed row writes
// (table_writes.h).

#include "platform/criteria.h"
#include "platform/database.h"
#include "platform/database_files.h"
#include "platform/db_errors.h"
#include "platform/db_types.h"
#include "platform/recordset.h"
#include "platform/table_writes.h"
