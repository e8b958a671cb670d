#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/data/datasources/database/connection/database_connection.h"
#include "core/data/datasources/database/sql_executor.h"
#include "core/data/datasources/database/sql_expression.h"
#include "core/data/datasources/tables/table_info.h"

// One table joined into a selection, read back under its own name as prefix.
struct Join {
  QString clause;  // "LEFT OUTER JOIN" or "INNER JOIN"
  QString from;
  SqlExpression on;
  QString prefix;
  std::vector<GeneratedColumn> columns;
};

template <class Table>
Join leftOuterJoin(const Table& table, SqlExpression on) {
  return {QStringLiteral("LEFT OUTER JOIN"), table.fromClause(), std::move(on), table.aliasedName(), table.columns()};
}

template <class Table>
Join innerJoin(const Table& table, SqlExpression on) {
  return {QStringLiteral("INNER JOIN"), table.fromClause(), std::move(on), table.aliasedName(), table.columns()};
}

// One row of a joined or aggregate selection: whole tables by their prefix, expressions by themselves.
class TypedResult {
 public:
  TypedResult(SqlRow row, std::shared_ptr<const QHash<QString, QString>> expressionNames)
      : row_(std::move(row)), expressionNames_(std::move(expressionNames)) {}

  const SqlRow& rawData() const { return row_; }

  template <class Table>
  typename Table::RowType readTable(const Table& table) const {
    return table.map(row_, table.aliasedName());
  }

  // None when the table's columns are all NULL: a left outer join that found no row.
  template <class Table>
  std::optional<typename Table::RowType> readTableOrNull(const Table& table) const {
    const QString prefix = table.aliasedName();
    for (const GeneratedColumn& column : table.columns()) {
      const SqlValue* value = row_.find(prefix, QLatin1String(column.spec().sqlName));
      if (value != nullptr && !value->isNull()) return table.map(row_, prefix);
    }
    return std::nullopt;
  }

  // The value of an expression added with addColumns; NULL reads as none.
  template <class V>
  std::optional<V> read(const SqlExpression& expression) const {
    const SqlValue* value = row_.find(expressionNames_->value(expression.sql));
    if (value == nullptr) throw DatabaseException(QStringLiteral("Not a column of this selection: ") + expression.sql);
    if (value->isNull()) return std::nullopt;
    return TypeMapping::fromSql<V>(*value);
  }

 private:
  SqlRow row_;
  std::shared_ptr<const QHash<QString, QString>> expressionNames_;
};

// A selection: result columns (whole tables or expressions), joins, WHERE (conditions joined by
// AND), GROUP BY, ORDER BY, LIMIT with OFFSET and DISTINCT. Every value is bound.
class SelectQuery {
 public:
  SelectQuery(std::shared_ptr<DatabaseConnection> connection, QString from, bool distinct = false)
      : connection_(std::move(connection)), from_(std::move(from)), distinct_(distinct) {}

  // Adds every column of a table; `prefix` names them "prefix.column", an empty prefix plain "column".
  SelectQuery& addTableColumns(const std::vector<GeneratedColumn>& columns, const QString& prefix);
  SelectQuery& addColumns(const std::vector<SqlExpression>& expressions);
  SelectQuery& clearColumns();
  SelectQuery& join(Join join);
  SelectQuery& where(SqlExpression condition);
  SelectQuery& groupBy(std::vector<SqlExpression> terms, std::optional<SqlExpression> having = std::nullopt);
  SelectQuery& orderBy(std::vector<OrderingTerm> terms);
  SelectQuery& limit(qint64 limit, std::optional<qint64> offset = std::nullopt);
  SelectQuery& distinct(bool distinct = true);

  SqlStatement statement() const;
  const std::shared_ptr<DatabaseConnection>& connection() const { return connection_; }

  QCoro::Task<std::vector<TypedResult>> get() const;
  // Exactly one row, else the read fails.
  QCoro::Task<TypedResult> getSingle() const;
  // One row or none; several rows make the read fail.
  QCoro::Task<std::optional<TypedResult>> getSingleOrNull() const;

  // Maps each result row on the worker; shared by the typed selection.
  template <class R, class Map>
  QCoro::Task<std::vector<R>> getMapped(Map map, std::optional<std::size_t> expected) const {
    return runOnWorker<std::vector<R>>(connection_, [statement = statement(), map, expected](SqlExecutor& executor) {
      std::vector<SqlRow> rows = executor.select(statement);
      checkCount(rows.size(), expected);
      std::vector<R> out;
      out.reserve(rows.size());
      for (const SqlRow& row : rows) out.push_back(map(row));
      return out;
    });
  }

  // Fails unless there are exactly `expected` rows (one), or at most one when `expected` is 0.
  static void checkCount(std::size_t rows, std::optional<std::size_t> expected);

 private:
  struct ResultColumn {
    SqlExpression expression;
    QString name;
  };

  std::shared_ptr<DatabaseConnection> connection_;
  QString from_;
  bool distinct_;
  std::vector<ResultColumn> columns_;
  std::shared_ptr<QHash<QString, QString>> expressionNames_ = std::make_shared<QHash<QString, QString>>();
  std::vector<Join> joins_;
  std::optional<SqlExpression> where_;
  std::vector<SqlExpression> groupBy_;
  std::optional<SqlExpression> having_;
  std::vector<OrderingTerm> orderBy_;
  std::optional<qint64> limit_;
  std::optional<qint64> offset_;
};

// A selection of whole rows of one table, read back as its row records.
template <class Table>
class Select {
 public:
  using Row = typename Table::RowType;

  Select(std::shared_ptr<DatabaseConnection> connection, Table table, bool distinct = false)
      : table_(std::move(table)), query_(std::move(connection), table_.fromClause(), distinct) {
    query_.addTableColumns(table_.columns(), QString());
  }

  Select& where(SqlExpression condition) {
    query_.where(std::move(condition));
    return *this;
  }
  Select& orderBy(std::vector<OrderingTerm> terms) {
    query_.orderBy(std::move(terms));
    return *this;
  }
  Select& limit(qint64 limit, std::optional<qint64> offset = std::nullopt) {
    query_.limit(limit, offset);
    return *this;
  }
  Select& distinct(bool distinct = true) {
    query_.distinct(distinct);
    return *this;
  }

  SqlStatement statement() const { return query_.statement(); }

  QCoro::Task<std::vector<Row>> get() const { return query_.getMapped<Row>(mapper(), std::nullopt); }
  QCoro::Task<Row> getSingle() const { return single(query_.getMapped<Row>(mapper(), 1)); }
  QCoro::Task<std::optional<Row>> getSingleOrNull() const { return singleOrNull(query_.getMapped<Row>(mapper(), 0)); }

  // The same selection joined with further tables; every table's columns come back under its name.
  SelectQuery join(std::vector<Join> joins) const {
    SelectQuery joined = query_;
    joined.clearColumns();
    joined.addTableColumns(table_.columns(), table_.aliasedName());
    for (Join& join : joins) {
      joined.addTableColumns(join.columns, join.prefix);
      joined.join(std::move(join));
    }
    return joined;
  }

 private:
  auto mapper() const {
    return [table = table_](const SqlRow& row) { return table.map(row); };
  }
  static QCoro::Task<Row> single(QCoro::Task<std::vector<Row>> rows) {
    std::vector<Row> found = co_await std::move(rows);
    co_return std::move(found.front());
  }
  static QCoro::Task<std::optional<Row>> singleOrNull(QCoro::Task<std::vector<Row>> rows) {
    std::vector<Row> found = co_await std::move(rows);
    if (found.empty()) co_return std::nullopt;
    co_return std::move(found.front());
  }

  Table table_;
  SelectQuery query_;
};
