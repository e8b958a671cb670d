#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/data/datasources/database/sql_value.h"

// A piece of SQL with its bound values: a condition, a result column or an ordering key.
// Values always travel as `?` parameters; the text holds only our own names and operators.
struct SqlExpression {
  QString sql;
  std::vector<SqlValue> args;

  // A fragment of our own SQL with its bound values.
  static SqlExpression custom(QString sql, std::vector<SqlValue> args = {}) {
    return {std::move(sql), std::move(args)};
  }
  static SqlExpression countAll() { return {QStringLiteral("COUNT(*)"), {}}; }
};

SqlExpression operator&&(SqlExpression left, const SqlExpression& right);
SqlExpression operator||(SqlExpression left, const SqlExpression& right);
SqlExpression operator!(const SqlExpression& expression);

// One key of ORDER BY: an expression (a column or RANDOM()) and its direction.
struct OrderingTerm {
  SqlExpression expression;
  bool descending = false;

  static OrderingTerm random() { return {SqlExpression::custom(QStringLiteral("RANDOM()")), false}; }
};

// One complete statement, ready for the worker. A batch runs the same insert for many rows as
// one statement repeated: `args` then holds `repeat` runs of values, one after the other.
struct SqlStatement {
  QString sql;
  std::vector<SqlValue> args;
  std::size_t repeat = 1;
};
