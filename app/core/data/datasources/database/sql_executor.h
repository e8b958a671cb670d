#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/datasources/database/sql_expression.h"
#include "core/data/datasources/database/sql_row.h"
#include "core/data/datasources/database/statement_composer.h"

// Runs statements on the open SQLite connection, synchronously, on the database worker only.
// Transactions given to Database::transaction receive one of these.
class SqlExecutor {
 public:
  explicit SqlExecutor(SQLite::Database& database) : database_(database) {}
  SqlExecutor(const SqlExecutor&) = delete;
  SqlExecutor& operator=(const SqlExecutor&) = delete;

  std::vector<SqlRow> select(const SqlStatement& statement);
  // The first column of every row as an integer, without building the rows: for long id lists.
  std::vector<qint64> selectIntegers(const SqlStatement& statement);
  // Runs a statement that returns no rows; answers the number of rows it changed.
  qint64 execute(const SqlStatement& statement);
  // Runs an insert; answers the new row's id.
  qint64 insert(const SqlStatement& statement);
  // Runs every statement inside one transaction; the first failure rolls all of them back.
  void executeAll(const std::vector<SqlStatement>& statements);

  // Runs `work` inside a transaction (a savepoint when one is already open): committed when it
  // returns, rolled back as a whole when it throws.
  template <class F>
  auto inTransaction(F&& work) -> decltype(work(*this)) {
    begin();
    try {
      if constexpr (std::is_void_v<decltype(work(*this))>) {
        work(*this);
        commit();
      } else {
        auto result = work(*this);
        commit();
        return result;
      }
    } catch (...) {
      rollback();
      throw;
    }
  }

  // Typed forms of the write and read statements, for work inside a transaction.
  template <class Table>
  qint64 insert(const Table& table, const typename Table::CompanionType& companion,
                InsertMode mode = InsertMode::insert) {
    return insert(StatementComposer::insert(table, companion, mode));
  }
  template <class Table>
  qint64 insertOnConflictUpdate(const Table& table, const typename Table::CompanionType& companion) {
    return insert(StatementComposer::insertOnConflictUpdate(table, companion));
  }
  template <class Table>
  qint64 update(const Table& table, const typename Table::CompanionType& companion,
                const std::optional<SqlExpression>& where) {
    const auto statement = StatementComposer::update(table, companion, where);
    return statement ? execute(*statement) : 0;
  }
  template <class Table>
  qint64 deleteWhere(const Table& table, const std::optional<SqlExpression>& where) {
    return execute(StatementComposer::deleteWhere(table, where));
  }
  template <class Table>
  std::vector<typename Table::RowType> selectRows(const Table& table, const std::optional<SqlExpression>& where = {}) {
    SqlStatement statement{QStringLiteral("SELECT * FROM ") + table.fromClause(), {}};
    if (where) {
      statement.sql += QStringLiteral(" WHERE ") + where->sql;
      statement.args = where->args;
    }
    std::vector<typename Table::RowType> rows;
    for (const SqlRow& row : select(statement)) rows.push_back(table.map(row));
    return rows;
  }

  // The schema helpers of the migrations: PRAGMA user_version and PRAGMA table_info.
  int userVersion();
  void setUserVersion(int version);
  bool columnExists(const QString& table, const QString& column);

 private:
  SQLite::Statement& prepare(const QString& sql);
  void bind(SQLite::Statement& statement, const SqlValue* args, std::size_t count);
  void begin();
  void commit();
  void rollback();

  SQLite::Database& database_;
  QHash<QString, std::shared_ptr<SQLite::Statement>> statements_;
  // The statement used last, found without hashing when the same text comes again (a batch).
  QString lastText_;
  SQLite::Statement* last_ = nullptr;
  int depth_ = 0;
};
