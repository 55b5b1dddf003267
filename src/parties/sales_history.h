#pragma once
// The sales totals by sales category that the salesperson screen and the
// customer sales history screen show: one query per period, over the
// owner's history rows joined to their categories. Nothing here computes or
// posts totals; the clearing screens and the history tables own them.

#include "platform/db_types.h"

#include <string>

namespace parties {

enum class SalesPeriod { WeekToDate, MonthToDate, YearToDate };

// The columns the grids bind to: Sales_Category, Category_Desc, SalesTot
// (the period's sales), CostTot (its cost), Expr1 (the profit, sales less
// cost) and Expr2 (the profit as a fraction of sales; 0 unless both sales
// and profit are above 0, so a loss never shows a negative percentage).
// A history row whose category has no Sales_Categories row is left out.
//
// The salesperson's query also gives S_Number first and Commision_Rate
// last; it selects the history row's rowid, so the rate is written back to
// Salesman_Sales_History. One parameter: the salesperson's number.
std::string salesmanPeriodQuery(SalesPeriod period);
// The customer's query, read-only, for MonthToDate or YearToDate (the
// customer history keeps no week; std::invalid_argument for it). One
// parameter: the customer's number.
std::string customerPeriodQuery(SalesPeriod period);
// The types of the computed columns, for either query.
const platform::ColumnTypes& salesPeriodTypes();

// The salesperson screen stops "&Next" at this number and "&Previous" at 1.
inline constexpr int kLastSalesperson = 30;
inline constexpr int kFirstSalesperson = 1;

}  // namespace parties
