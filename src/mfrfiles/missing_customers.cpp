/*
 * Finds the customers whose sales lines have no Customer row, with their units, and tells the user
 * about them in one message. missingCustomers runs any query that returns a number and a unit sum;
 * missingCustomersText lists the first 50 and totals the rest.
 */
#include "mfrfiles/missing_customers.h"

#include "mfrfiles/row_errors.h"
#include "mfrfiles/run_summary.h"
#include "platform/messages.h"

namespace mfrfiles {

namespace {

// At most this many customers are listed one by one.
constexpr std::size_t kShown = 50;

std::string units(double n)
{
    return format0_00(n) + " units";
}

}  // namespace

std::vector<MissingCustomer> missingCustomers(platform::Database& db, const std::string& sql,
                                              const platform::Params& params)
{
    std::vector<MissingCustomer> out;
    for (const platform::Row& r : db.query(sql, params))
        out.push_back({r.at(0), r.at(1).isNull() ? 0.0 : r.at(1).toDouble()});
    return out;
}

std::vector<MissingCustomer> weekMissingCustomers(platform::Database& db)
{
    return missingCustomers(db, "SELECT q.C_Number, SUM(q.Quantity_Shipped) FROM QVItemTracking q "
                                "WHERE NOT EXISTS (SELECT 1 FROM Customer c WHERE c.C_Number = q.C_Number) "
                                "GROUP BY q.C_Number ORDER BY q.C_Number");
}

std::string missingCustomersText(const std::vector<MissingCustomer>& missing)
{
    std::string text = "These customers are no longer in the customer list, so their sales of the week are left "
                       "out of the file:\r\r";
    double moreUnits = 0;
    for (std::size_t i = 0; i < missing.size(); ++i) {
        if (i < kShown)
            text += customerSubject(missing[i].number) + ": " + units(missing[i].units) + "\r";
        else
            moreUnits += missing[i].units;
    }
    // With 53 customers, 50 are listed, and this line reads "... and 3 more customers" with those
    // three customers' units summed.
    if (missing.size() > kShown)
        text += "... and " + std::to_string(missing.size() - kShown) + " more customers: " + units(moreUnits) + "\r";
    return text + "\rThe file is written without them.";
}

void showMissingCustomers(const std::vector<MissingCustomer>& missing)
{
    platform::messages().show(missingCustomersText(missing), "Customers Not Found", platform::Buttons::OK,
                              platform::Icon::Exclamation);
}

}  // namespace mfrfiles
