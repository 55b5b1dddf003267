#pragma once
// The demo data folder a newcomer starts on: the delivered databases with a
// small, believable distributor. Each subsystem's demo rows are added in
// demo_data.cpp, the one place that builds the demo.

#include "platform/value.h"

#include <filesystem>

namespace shell {

// Creates `dataFolder` (when missing) and a demo main database in it: a
// distributor, vendors, class names, customers, items of every programme
// (with a promotion and a shipper with its components), four weeks of sales
// up to `today` in which every item sells, year-to-date history, customers on
// other price levels with adjustments, tax codes with rates, a quantity break
// and a limited special; a SKU catalogue (skus.db) for the item adds; and the
// folder "outbox" in it as the output drive. Each database is built inside
// its file in one transaction, the main database last: a build stopped at
// any point leaves no main database, and the next build makes the demo
// whole, in the files the stopped one left. Error 3204 when the folder
// already holds a main database.
void buildDemoDataFolder(const std::filesystem::path& dataFolder, platform::Date today);

}  // namespace shell
