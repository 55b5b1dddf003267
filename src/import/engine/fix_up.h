#pragma once
// vyntemp: the repair that gives every item its zeroed history row and
// every customer its twelve zeroed sales-history rows and ninety-nine
// default pricing rows. Rows already there are kept as they are, so the
// repair can run any number of times; it adds what is missing in one
// transaction.

#include <cstdint>

namespace platform {
class Database;
}

namespace importengine {

struct FixUpCounts {
    std::int64_t itemHistory = 0;
    std::int64_t salesHistory = 0;
    std::int64_t pricing = 0;
};

FixUpCounts vyntemp(platform::Database& db);

}  // namespace importengine
