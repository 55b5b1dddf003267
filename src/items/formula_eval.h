#pragma once
// The evaluator of the pricing formulas: spreadsheet formula syntax without
// the leading "=", on numbers alone. Operators by rising precedence:
// + and -, * and /, ^ (left to right, as the spreadsheet does), a leading
// sign (which binds tighter than ^, so -2^2 is 4), a trailing % (divides by
// 100); parentheses; and the functions a price formula needs: ROUND,
// ROUNDUP, ROUNDDOWN, INT, TRUNC, ABS, MIN, MAX, CEILING, FLOOR, MOD, SQRT.
// Names are matched without regard to case; blanks between tokens are
// ignored. Parentheses and function calls nest at most 64 deep.

#include <stdexcept>
#include <string>
#include <string_view>

namespace items {

// A formula that gives no number: a syntax fault, an unknown name, a
// division by zero, a result out of range, nesting deeper than allowed.
class FormulaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value of the formula; FormulaError when it has none.
double evaluateExpression(std::string_view formula);

}  // namespace items
