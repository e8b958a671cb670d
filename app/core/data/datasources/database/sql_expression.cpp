/*
 * Joins and negates SQL conditions as text, keeping their bound values in the order of the `?`
 * marks.
 */
#include "core/data/datasources/database/sql_expression.h"

namespace {

SqlExpression combine(SqlExpression left, const SqlExpression& right, QLatin1String op) {
  // Parentheses on both sides keep the grouping: `a OR b` combined with `c` by AND gives `(a OR b)
  // AND (c)`.
  left.sql =
      QLatin1Char('(') + left.sql + QLatin1String(") ") + op + QLatin1String(" (") + right.sql + QLatin1Char(')');
  left.args.insert(left.args.end(), right.args.begin(), right.args.end());
  return left;
}

}  // namespace

SqlExpression operator&&(SqlExpression left, const SqlExpression& right) {
  return combine(std::move(left), right, QLatin1String("AND"));
}

SqlExpression operator||(SqlExpression left, const SqlExpression& right) {
  return combine(std::move(left), right, QLatin1String("OR"));
}

SqlExpression operator!(const SqlExpression& expression) {
  return {QLatin1String("NOT (") + expression.sql + QLatin1Char(')'), expression.args};
}
