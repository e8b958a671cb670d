#include "core/data/datasources/database/sql_executor.h"

#include <SQLiteCpp/Column.h>
#include <cstring>

namespace {

// Prepared statements are kept for reuse; a full cache simply starts over.
constexpr qsizetype statementCacheSize = 64;

// Resets a statement after use so that a failure does not surface again on its next run.
struct ResetOnExit {
  SQLite::Statement& statement;
  ~ResetOnExit() { statement.tryReset(); }
};

SqlValue readColumn(const SQLite::Column& column) {
  const int type = column.getType();
  if (type == SQLite::INTEGER) return SqlValue(static_cast<qint64>(column.getInt64()));
  if (type == SQLite::FLOAT) return SqlValue(column.getDouble());
  if (type == SQLite::Null) return SqlValue();
  return SqlValue::fromUtf8(
      std::string(static_cast<const char*>(column.getBlob()), static_cast<std::size_t>(column.getBytes())));
}

}  // namespace

SQLite::Statement& SqlExecutor::prepare(const QString& sql) {
  if (last_ != nullptr && sql.constData() == lastText_.constData() && sql.size() == lastText_.size()) return *last_;
  if (auto found = statements_.constFind(sql); found != statements_.constEnd()) {
    lastText_ = sql;
    last_ = found->get();
    return *last_;
  }
  if (statements_.size() >= statementCacheSize) statements_.clear();
  auto statement = std::make_shared<SQLite::Statement>(database_, sql.toStdString());
  lastText_ = sql;
  last_ = statement.get();
  statements_.insert(sql, std::move(statement));
  return *last_;
}

void SqlExecutor::bind(SQLite::Statement& statement, const SqlValue* args, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const int index = static_cast<int>(i) + 1;
    const auto& raw = args[i].raw();
    switch (args[i].kind()) {
      case SqlValue::Kind::null: statement.bind(index); break;
      case SqlValue::Kind::integer: statement.bind(index, static_cast<int64_t>(std::get<qint64>(raw))); break;
      case SqlValue::Kind::real: statement.bind(index, std::get<double>(raw)); break;
      case SqlValue::Kind::text:
        // Bound in place, with its size: the value outlives the step.
        statement.bindNoCopy(index, std::get<std::string>(raw));
        break;
    }
  }
}

std::vector<SqlRow> SqlExecutor::select(const SqlStatement& sql) {
  SQLite::Statement& statement = prepare(sql.sql);
  ResetOnExit reset{statement};
  bind(statement, sql.args.data(), sql.args.size());
  const int count = statement.getColumnCount();
  auto names = std::make_shared<std::vector<QString>>();
  names->reserve(count);
  for (int i = 0; i < count; ++i) names->push_back(QString::fromUtf8(statement.getColumnName(i)));
  std::vector<SqlRow> rows;
  while (statement.executeStep()) {
    std::vector<SqlValue> values;
    values.reserve(count);
    for (int i = 0; i < count; ++i) values.push_back(readColumn(statement.getColumn(i)));
    rows.emplace_back(names, std::move(values));
  }
  return rows;
}

std::vector<qint64> SqlExecutor::selectIntegers(const SqlStatement& sql) {
  SQLite::Statement& statement = prepare(sql.sql);
  ResetOnExit reset{statement};
  bind(statement, sql.args.data(), sql.args.size());
  std::vector<qint64> values;
  while (statement.executeStep()) values.push_back(static_cast<qint64>(statement.getColumn(0).getInt64()));
  return values;
}

qint64 SqlExecutor::execute(const SqlStatement& sql) {
  SQLite::Statement& statement = prepare(sql.sql);
  ResetOnExit reset{statement};
  const std::size_t perRun = sql.repeat == 0 ? 0 : sql.args.size() / sql.repeat;
  qint64 changed = 0;
  for (std::size_t run = 0; run < sql.repeat; ++run) {
    if (run > 0) statement.tryReset();
    bind(statement, sql.args.data() + run * perRun, perRun);
    changed += statement.exec();
  }
  return changed;
}

qint64 SqlExecutor::insert(const SqlStatement& sql) {
  execute(sql);
  return database_.getLastInsertRowid();
}

void SqlExecutor::executeAll(const std::vector<SqlStatement>& statements) {
  inTransaction([&statements](SqlExecutor& executor) {
    for (const SqlStatement& statement : statements) executor.execute(statement);
  });
}

void SqlExecutor::begin() {
  database_.exec(depth_ == 0 ? std::string("BEGIN") : "SAVEPOINT nested_" + std::to_string(depth_));
  ++depth_;
}

void SqlExecutor::commit() {
  // The depth drops only once the statement went through: a COMMIT refused (another reader of
  // the file holds it past the busy timeout) leaves the transaction open, and the caller's
  // rollback must then end that very transaction.
  const int level = depth_ - 1;
  database_.exec(level == 0 ? std::string("COMMIT") : "RELEASE nested_" + std::to_string(level));
  depth_ = level;
}

void SqlExecutor::rollback() {
  --depth_;
  try {
    if (depth_ == 0) {
      database_.exec("ROLLBACK");
    } else {
      database_.exec("ROLLBACK TO nested_" + std::to_string(depth_));
      database_.exec("RELEASE nested_" + std::to_string(depth_));
    }
  } catch (const SQLite::Exception&) {
    // SQLite may already have rolled back on its own (for example on a full disk); the
    // original error is the one worth reporting.
  }
}

int SqlExecutor::userVersion() {
  const auto rows = select({QStringLiteral("PRAGMA user_version;"), {}});
  return rows.empty() ? 0 : static_cast<int>(rows.front().values().front().toInteger());
}

void SqlExecutor::setUserVersion(int version) {
  // PRAGMA takes no bound values; the version is our own constant.
  database_.exec("PRAGMA user_version = " + std::to_string(version) + ";");
}

bool SqlExecutor::columnExists(const QString& table, const QString& column) {
  for (const SqlRow& row : select({QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')'), {}})) {
    const SqlValue* name = row.find(u"name");
    if (name != nullptr && name->toText() == column) return true;
  }
  return false;
}
