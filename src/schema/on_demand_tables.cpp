/*
 * Builds invoice_master once, on first call, and returns that one static definition to every
 * caller: three fields, no indexes.
 */
#include "schema/on_demand_tables.h"

namespace schema {

const TableDef& invoiceMasterTable()
{
    static const TableDef table{
        "invoice_master",
        {
            longInt("Invoice_Number").withDefault(0),
            dateTime("Invoice_Date"),
            longInt("C_Number").withDefault(0),
        },
        {},
        {},
    };
    return table;
}

}  // namespace schema
