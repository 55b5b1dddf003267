/*
 * Builds the SELECT text for the sales-by-category grids of a salesperson or a customer, one query
 * per period. Private helpers pick the period's column suffix, build the shared computed columns,
 * and build the FROM/WHERE/ORDER tail joined to Sales_Categories. The two public builders wrap
 * those pieces around the history table named in schema. salesPeriodTypes gives the display types
 * of the computed columns, which both queries share.
 */
#include "parties/sales_history.h"

#include "schema/customer_tables.h"

#include <stdexcept>

namespace parties {

namespace {

const char* suffix(SalesPeriod period)
{
    switch (period) {
    case SalesPeriod::WeekToDate:
        return "WTD";
    case SalesPeriod::MonthToDate:
        return "MTD";
    case SalesPeriod::YearToDate:
        return "YTD";
    }
    // Reached only when period holds a value outside the three enumerators; such a value falls
    // back to the year-to-date columns.
    return "YTD";
}

// The period's columns of a history table `h`: what the grids show.
std::string periodColumns(const std::string& h, SalesPeriod period)
{
    // For YearToDate, s is h.Sales_YTD and c is h.Cost_YTD. With sales 1000 and cost 750 the row
    // shows Expr1 250 and Expr2 0.25; with cost 1200 it shows Expr1 -200 and Expr2 0.
    const std::string s = h + ".Sales_" + suffix(period);
    const std::string c = h + ".Cost_" + suffix(period);
    // Money is stored in ten-thousandths: the fraction is taken in reals,
    // never in whole-number division.
    return h + ".Sales_Category, Sales_Categories.Category_Desc, " + s + " AS SalesTot, " + c + " AS CostTot, " +
           s + " - " + c + " AS Expr1, CASE WHEN " + s + " > 0 AND " + s + " - " + c + " > 0 THEN CAST(" + s +
           " - " + c + " AS REAL) / " + s + " ELSE 0 END AS Expr2";
}

std::string fromHistory(const std::string& h, const char* owner)
{
    // The owner column (S_Number or C_Number) is compared with the query's only parameter.
    return " FROM " + h + " INNER JOIN Sales_Categories ON " + h + ".Sales_Category = Sales_Categories.Sales_Category" +
           " WHERE " + h + "." + owner + " = ? ORDER BY " + h + ".Sales_Category";
}

}  // namespace

std::string salesmanPeriodQuery(SalesPeriod period)
{
    // Only the salesperson query selects the rowid, so only its grid can write rows back.
    const std::string h = schema::kSalesmanSalesHistory;
    return "SELECT " + h + ".rowid AS _rowid_, " + h + ".S_Number, " + periodColumns(h, period) + ", " + h +
           ".Commision_Rate" + fromHistory(h, "S_Number");
}

std::string customerPeriodQuery(SalesPeriod period)
{
    // Refused before any text is built, because the customer history has no WTD columns to name.
    if (period == SalesPeriod::WeekToDate)
        throw std::invalid_argument("The customer sales history keeps no week-to-date totals");
    const std::string h = schema::kCustSalesHistory;
    return "SELECT " + periodColumns(h, period) + fromHistory(h, "C_Number");
}

const platform::ColumnTypes& salesPeriodTypes()
{
    using platform::FieldType;
    // Built once on first call and shared by both queries, since they name their computed columns
    // alike.
    static const platform::ColumnTypes types{{"SalesTot", FieldType::Currency},
                                             {"CostTot", FieldType::Currency},
                                             {"Expr1", FieldType::Currency},
                                             {"Expr2", FieldType::Double}};
    return types;
}

}  // namespace parties
