#pragma once
// Sales of customers no longer in Customer: the files leave them out, as
// their records need the customer's name and address, and the user is told
// which before the file is written, so that the file is not taken for the
// whole week.

#include "platform/database.h"
#include "platform/value.h"

#include <string>
#include <vector>

namespace mfrfiles {

struct MissingCustomer {
    platform::Value number;  // Null for lines without a customer number
    double units = 0;
};

// The rows of `sql`: a customer number and its units, in that order.
std::vector<MissingCustomer> missingCustomers(platform::Database& db, const std::string& sql,
                                              const platform::Params& params = {});

// The week's lines in QVItemTracking whose customer is not in Customer, by
// customer (the QV, ZR, U.S. Tobacco and MULTICAT runs).
std::vector<MissingCustomer> weekMissingCustomers(platform::Database& db);

// The message: each customer with its units (the first 50, then how many
// more and their units).
std::string missingCustomersText(const std::vector<MissingCustomer>& missing);
// Shows it through the Messages service.
void showMissingCustomers(const std::vector<MissingCustomer>& missing);

}  // namespace mfrfiles
