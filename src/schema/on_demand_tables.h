#pragma once
// Tables that no delivered database holds: a tool adds them when a site
// needs them, so they stay out of the catalogue that creates databases.

#include "schema/table_def.h"

namespace schema {

// `invoice_master`: the invoice headers of the Quessel comma-file import,
// added by the options screen's tool; no key and no index, so an invoice
// number may stand in it more than once.
const TableDef& invoiceMasterTable();

}  // namespace schema
