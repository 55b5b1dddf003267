#pragma once
// The comma-separated client files as sources of the engine: the Perrow
// sales.csv and inv.csv, the Zendry sales.txt and inv.txt. Both clients'
// files are split at every comma (no quoting, nothing trimmed), matched
// against the customers' and items' alternate numbers or numbers, and told
// in the same words; they differ in their columns and comment lines.

#include "import/engine/onhand_run.h"
#include "import/engine/sales_source.h"

namespace importclients {

enum class CommaClient {
    Perrow,  // sales.csv: invoice, date, customer alternate number, item, quantity, price; ";" lines are comments
    Zendry,  // sales.txt: date, customer number, item, quantity, price; every line a record, invoice 0
};

// verifyPerrow / verifyZendry and their postings.
importengine::SalesSource commaSalesSource(CommaClient client);
// verifyPerrowInventory / verifyZendryInventory and their postings: the
// stock of every item set to 0, then each line's quantity added.
importengine::OnHandLayout commaOnHandLayout(CommaClient client);

// What every client stock file shares: each line's quantity added to its
// item, the problems in the same words, a quantity that is no number shown
// again in a box when posting, the units not found in the closing box.
importengine::StockRules clientStockRules();

}  // namespace importclients
