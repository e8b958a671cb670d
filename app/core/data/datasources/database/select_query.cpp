/*
 * Builds a SELECT piece by piece and runs it through the connection. The chained setters only
 * store parts; statement() turns them into SQL text with `?` marks and a matching argument list,
 * and the read methods go through getMapped, which runs that statement, checks the row count and
 * maps the rows. Result columns get their names as they are added, and expressionNames_ carries
 * the names of expressions to the TypedResult, where a value is looked up by its expression's SQL.
 */
#include "core/data/datasources/database/select_query.h"

SelectQuery& SelectQuery::addTableColumns(const std::vector<GeneratedColumn>& columns, const QString& prefix) {
  for (const GeneratedColumn& column : columns) {
    columns_.push_back(
        {column.expression(), prefix.isEmpty() ? column.name() : prefix + QLatin1Char('.') + column.name()});
  }
  return *this;
}

// Names each expression by its position in the selection, so two expressions never share a name:
// after three table columns the first one becomes c3. The name is filed under the SQL text, the
// key that TypedResult::read looks up.
SelectQuery& SelectQuery::addColumns(const std::vector<SqlExpression>& expressions) {
  // A fresh names table, so copies of this query keep their own.
  auto names = std::make_shared<QHash<QString, QString>>(*expressionNames_);
  for (const SqlExpression& expression : expressions) {
    const QString name = QStringLiteral("c") + QString::number(columns_.size());
    columns_.push_back({expression, name});
    names->insert(expression.sql, name);
  }
  expressionNames_ = std::move(names);
  return *this;
}

SelectQuery& SelectQuery::clearColumns() {
  columns_.clear();
  // A new table instead of emptying the old one, which copies of this query may still share.
  expressionNames_ = std::make_shared<QHash<QString, QString>>();
  return *this;
}

SelectQuery& SelectQuery::join(Join join) {
  joins_.push_back(std::move(join));
  return *this;
}

SelectQuery& SelectQuery::where(SqlExpression condition) {
  // A second condition narrows the first: `a = ?` and then `b = ? OR c = ?` gives `(a = ?) AND (b
  // = ? OR c = ?)`.
  where_ = where_ ? std::move(*where_) && condition : std::move(condition);
  return *this;
}

SelectQuery& SelectQuery::groupBy(std::vector<SqlExpression> terms, std::optional<SqlExpression> having) {
  groupBy_ = std::move(terms);
  having_ = std::move(having);
  return *this;
}

SelectQuery& SelectQuery::orderBy(std::vector<OrderingTerm> terms) {
  orderBy_ = std::move(terms);
  return *this;
}

SelectQuery& SelectQuery::limit(qint64 limit, std::optional<qint64> offset) {
  limit_ = limit;
  // Assigned even when absent, so a later limit without an offset drops the earlier one.
  offset_ = offset;
  return *this;
}

SelectQuery& SelectQuery::distinct(bool distinct) {
  distinct_ = distinct;
  return *this;
}

namespace {

void append(SqlStatement& statement, const SqlExpression& expression) {
  statement.sql += expression.sql;
  statement.args.insert(statement.args.end(), expression.args.begin(), expression.args.end());
}

}  // namespace

// Arguments are appended in the same order as the text that holds their marks, because SQLite
// numbers `?` from left to right; moving a clause means moving its arguments too.
SqlStatement SelectQuery::statement() const {
  SqlStatement statement{distinct_ ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT "), {}};
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) statement.sql += QStringLiteral(", ");
    append(statement, columns_[i].expression);
    statement.sql += QStringLiteral(" AS ") + quoteName(columns_[i].name);
  }
  statement.sql += QStringLiteral(" FROM ") + from_;
  for (const Join& join : joins_) {
    statement.sql += QLatin1Char(' ') + join.clause + QLatin1Char(' ') + join.from + QStringLiteral(" ON ");
    append(statement, join.on);
  }
  if (where_) {
    statement.sql += QStringLiteral(" WHERE ");
    append(statement, *where_);
  }
  for (std::size_t i = 0; i < groupBy_.size(); ++i) {
    statement.sql += i == 0 ? QStringLiteral(" GROUP BY ") : QStringLiteral(", ");
    append(statement, groupBy_[i]);
  }
  // Without GROUP BY terms a stored HAVING is left out.
  if (having_ && !groupBy_.empty()) {
    statement.sql += QStringLiteral(" HAVING ");
    append(statement, *having_);
  }
  for (std::size_t i = 0; i < orderBy_.size(); ++i) {
    statement.sql += i == 0 ? QStringLiteral(" ORDER BY ") : QStringLiteral(", ");
    append(statement, orderBy_[i].expression);
    if (orderBy_[i].descending) statement.sql += QStringLiteral(" DESC");
  }
  if (limit_) {
    statement.sql += QStringLiteral(" LIMIT ?");
    statement.args.emplace_back(*limit_);
    // SQLite accepts OFFSET only after a LIMIT.
    if (offset_) {
      statement.sql += QStringLiteral(" OFFSET ?");
      statement.args.emplace_back(*offset_);
    }
  }
  return statement;
}

void SelectQuery::checkCount(std::size_t rows, std::optional<std::size_t> expected) {
  if (!expected) return;
  if (*expected == 1 && rows != 1) {
    throw DatabaseException(QStringLiteral("Expected exactly one row, but found %1").arg(rows));
  }
  if (*expected == 0 && rows > 1) {
    throw DatabaseException(QStringLiteral("Expected one row or none, but found %1").arg(rows));
  }
}

QCoro::Task<std::vector<TypedResult>> SelectQuery::get() const {
  // The lambda holds its own reference to the names, so later changes to this query don't reach
  // rows still being read.
  return getMapped<TypedResult>([names = expressionNames_](const SqlRow& row) { return TypedResult(row, names); },
                                std::nullopt);
}

namespace {

QCoro::Task<TypedResult> firstOf(QCoro::Task<std::vector<TypedResult>> rows) {
  std::vector<TypedResult> found = co_await std::move(rows);
  // front() needs a row; getSingle passes 1 to getMapped, so any other count has already thrown at
  // the co_await.
  co_return std::move(found.front());
}

QCoro::Task<std::optional<TypedResult>> firstOrNone(QCoro::Task<std::vector<TypedResult>> rows) {
  std::vector<TypedResult> found = co_await std::move(rows);
  if (found.empty()) co_return std::nullopt;
  co_return std::move(found.front());
}

}  // namespace

QCoro::Task<TypedResult> SelectQuery::getSingle() const {
  return firstOf(
      getMapped<TypedResult>([names = expressionNames_](const SqlRow& row) { return TypedResult(row, names); }, 1));
}

QCoro::Task<std::optional<TypedResult>> SelectQuery::getSingleOrNull() const {
  return firstOrNone(
      getMapped<TypedResult>([names = expressionNames_](const SqlRow& row) { return TypedResult(row, names); }, 0));
}
