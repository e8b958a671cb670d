#include "core/data/datasources/database/question_search_index.h"

#include <QDebug>
#include <QStringList>
#include <stdexcept>

#include "core/data/datasources/database/connection/database_connection.h"
#include "core/data/datasources/database/sql_executor.h"

namespace questionSearchIndex {

namespace {

// With the trigrams' positions, so a phrase of them is the text itself and no row is read to
// check a match; without per-row sizes, which only ranking would use.
const QString& createTable() {
  static const QString sql = QStringLiteral(
      "CREATE VIRTUAL TABLE \"questions_fts\" USING fts5(\"question\", content='questions', content_rowid='id', "
      "tokenize='trigram', columnsize=0)");
  return sql;
}

// The store writes with INSERT OR REPLACE: its replaced rows fire the delete trigger only with
// recursive triggers on, which every connection sets as it opens.
const QStringList& triggers() {
  static const QStringList sql = {
      QStringLiteral("CREATE TRIGGER \"questions_fts_insert\" AFTER INSERT ON \"questions\" BEGIN "
                     "INSERT INTO \"questions_fts\" (rowid, \"question\") VALUES (new.\"id\", new.\"question\"); END"),
      QStringLiteral("CREATE TRIGGER \"questions_fts_delete\" AFTER DELETE ON \"questions\" BEGIN "
                     "INSERT INTO \"questions_fts\" (\"questions_fts\", rowid, \"question\") "
                     "VALUES ('delete', old.\"id\", old.\"question\"); END"),
      QStringLiteral("CREATE TRIGGER \"questions_fts_update\" AFTER UPDATE OF \"id\", \"question\" ON \"questions\" "
                     "BEGIN INSERT INTO \"questions_fts\" (\"questions_fts\", rowid, \"question\") "
                     "VALUES ('delete', old.\"id\", old.\"question\"); "
                     "INSERT INTO \"questions_fts\" (rowid, \"question\") VALUES (new.\"id\", new.\"question\"); END"),
  };
  return sql;
}

// While the stored rows are being indexed: the same triggers, but each touches the index only
// for ids at or below the fill's mark, since the rows above it are not in the index yet (a
// 'delete' of a row the index never held would corrupt it) and the fill indexes them itself.
const QStringList& fillingTriggers() {
  static const QStringList sql = {
      QStringLiteral("CREATE TRIGGER \"questions_fts_insert\" AFTER INSERT ON \"questions\" "
                     "WHEN new.\"id\" <= (SELECT \"filled_to\" FROM \"questions_fts_fill\") BEGIN "
                     "INSERT INTO \"questions_fts\" (rowid, \"question\") VALUES (new.\"id\", new.\"question\"); END"),
      QStringLiteral("CREATE TRIGGER \"questions_fts_delete\" AFTER DELETE ON \"questions\" "
                     "WHEN old.\"id\" <= (SELECT \"filled_to\" FROM \"questions_fts_fill\") BEGIN "
                     "INSERT INTO \"questions_fts\" (\"questions_fts\", rowid, \"question\") "
                     "VALUES ('delete', old.\"id\", old.\"question\"); END"),
      QStringLiteral("CREATE TRIGGER \"questions_fts_update\" AFTER UPDATE OF \"id\", \"question\" ON \"questions\" "
                     "BEGIN INSERT INTO \"questions_fts\" (\"questions_fts\", rowid, \"question\") "
                     "SELECT 'delete', old.\"id\", old.\"question\" "
                     "WHERE old.\"id\" <= (SELECT \"filled_to\" FROM \"questions_fts_fill\"); "
                     "INSERT INTO \"questions_fts\" (rowid, \"question\") SELECT new.\"id\", new.\"question\" "
                     "WHERE new.\"id\" <= (SELECT \"filled_to\" FROM \"questions_fts_fill\"); END"),
  };
  return sql;
}

const QString fillTable = QStringLiteral("questions_fts_fill");

// The bulk window: in the temp schema, so it belongs to this connection and goes with it.
bool bulkWindowOpen(SqlExecutor& executor) {
  return !executor
              .select({QStringLiteral("SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND name = "
                                      "'questions_fts_bulk'"),
                       {}})
              .empty();
}

void createTriggers(SqlExecutor& executor, const QStringList& sql) {
  for (const QString& trigger : sql) executor.execute({trigger, {}});
}

void dropTriggers(SqlExecutor& executor) {
  for (const char* name : {"questions_fts_insert", "questions_fts_delete", "questions_fts_update"})
    executor.execute({QStringLiteral("DROP TRIGGER IF EXISTS \"%1\"").arg(QLatin1String(name)), {}});
}

bool tableExists(SqlExecutor& executor, const QString& name) {
  return !executor.select({QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {name}})
              .empty();
}

// The mark: the highest id indexed so far, none before the first step. Read inside the step's
// transaction, so another copy of the program filling the same file cannot index a row twice.
std::optional<qint64> filledTo(SqlExecutor& executor) {
  const std::vector<SqlRow> rows =
      executor.select({QStringLiteral("SELECT \"filled_to\" FROM \"questions_fts_fill\""), {}});
  // Without its one row the mark says nothing, and filling on would index rows twice.
  if (rows.size() != 1) throw std::runtime_error("the fill's mark is not one row");
  const SqlValue& value = rows.front().values().front();
  if (value.isNull()) return std::nullopt;
  return value.toInteger();
}

// The rows above the mark; the range of ids is the rowid's, so each step reads only its batch.
QString above(const std::optional<qint64>& mark) { return mark ? QStringLiteral("\"id\" > ?") : QStringLiteral("1"); }

std::vector<SqlValue> markArgs(const std::optional<qint64>& mark) {
  return mark ? std::vector<SqlValue>{SqlValue(*mark)} : std::vector<SqlValue>{};
}

}  // namespace

bool ready(SqlExecutor& executor) {
  const std::vector<SqlRow> rows =
      executor.select({QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name IN (?, ?)"),
                       {tableName, fillTable}});
  return rows.size() == 1 && rows.front().values().front().toText() == tableName;
}

void ensure(SqlExecutor& executor) {
  executor.execute({QStringLiteral("PRAGMA recursive_triggers = ON"), {}});
  if (!executor.columnExists(QStringLiteral("questions"), QStringLiteral("question"))) return;
  try {
    executor.inTransaction([](SqlExecutor& inner) {
      // Checked inside the transaction: another process may have made it meanwhile.
      if (tableExists(inner, tableName)) return;
      // A mark or triggers left by an index that was dropped would not describe the new one.
      inner.execute({QStringLiteral("DROP TABLE IF EXISTS \"questions_fts_fill\""), {}});
      dropTriggers(inner);
      inner.execute({createTable(), {}});
      if (inner.select({QStringLiteral("SELECT 1 FROM \"questions\" LIMIT 1"), {}}).empty()) {
        createTriggers(inner, triggers());
        return;
      }
      inner.execute({QStringLiteral("CREATE TABLE \"questions_fts_fill\" (\"filled_to\" INTEGER)"), {}});
      inner.execute({QStringLiteral("INSERT INTO \"questions_fts_fill\" (\"filled_to\") VALUES (NULL)"), {}});
      createTriggers(inner, fillingTriggers());
    });
  } catch (const std::exception& error) {
    qWarning("The question search index could not be made: %s", error.what());
  }
}

void beginBulkWrite(SqlExecutor& executor) {
  if (!bulkWindowOpen(executor))
    executor.execute({QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS \"questions_fts_bulk\" (\"open\" INTEGER)"), {}});
  if (!tableExists(executor, tableName) || tableExists(executor, fillTable)) return;
  // Every stored row is indexed (no mark): the mark at the highest id says just that.
  executor.execute({QStringLiteral("CREATE TABLE \"questions_fts_fill\" (\"filled_to\" INTEGER)"), {}});
  executor.execute({QStringLiteral("INSERT INTO \"questions_fts_fill\" (\"filled_to\") SELECT max(\"id\") FROM "
                                   "\"questions\""),
                    {}});
  dropTriggers(executor);
  createTriggers(executor, fillingTriggers());
}

void beginBulkRewrite(SqlExecutor& executor) {
  beginBulkWrite(executor);
  if (!tableExists(executor, fillTable)) return;
  executor.execute({QStringLiteral("INSERT INTO \"questions_fts\" (\"questions_fts\") VALUES ('delete-all')"), {}});
  executor.execute({QStringLiteral("UPDATE \"questions_fts_fill\" SET \"filled_to\" = NULL"), {}});
}

void endBulkWrite(SqlExecutor& executor) {
  executor.execute({QStringLiteral("DROP TABLE IF EXISTS temp.\"questions_fts_bulk\""), {}});
}

bool fillStep(SqlExecutor& executor, int rows) {
  try {
    return executor.inTransaction([rows](SqlExecutor& inner) {
      if (!tableExists(inner, fillTable) || bulkWindowOpen(inner)) return false;
      const std::optional<qint64> mark = filledTo(inner);
      std::vector<SqlValue> args = markArgs(mark);
      args.emplace_back(qint64(rows));
      const SqlValue last = inner
                                .select({QStringLiteral("SELECT max(\"id\") FROM (SELECT \"id\" FROM \"questions\" "
                                                        "WHERE %1 ORDER BY \"id\" LIMIT ?)")
                                             .arg(above(mark)),
                                         args})
                                .front()
                                .values()
                                .front();
      if (!last.isNull()) {
        std::vector<SqlValue> range = markArgs(mark);
        range.push_back(last);
        inner.execute({QStringLiteral("INSERT INTO \"questions_fts\" (rowid, \"question\") SELECT \"id\", "
                                      "\"question\" FROM \"questions\" WHERE %1 AND \"id\" <= ?")
                           .arg(above(mark)),
                       range});
        inner.execute({QStringLiteral("UPDATE \"questions_fts_fill\" SET \"filled_to\" = ?"), {last}});
        if (!inner.select({QStringLiteral("SELECT 1 FROM \"questions\" WHERE \"id\" > ? LIMIT 1"), {last}}).empty())
          return true;
      }
      // Every row is in: the plain triggers keep it in step from here on.
      dropTriggers(inner);
      createTriggers(inner, triggers());
      inner.execute({QStringLiteral("DROP TABLE \"questions_fts_fill\""), {}});
      return false;
    });
  } catch (const std::exception& error) {
    qWarning("The question search index could not be filled: %s", error.what());
    return false;
  }
}

void fillInBackground(SqlExecutor& executor, DatabaseConnection& connection) {
  if (fillStep(executor)) connection.postBackground([](SqlExecutor& worker) { return fillStep(worker); });
}

std::optional<QString> matchFor(const QString& text) {
  if (text.size() < 3) return std::nullopt;
  for (const QChar c : text) {
    if (c.unicode() > 0x7f || c == QLatin1Char('%') || c == QLatin1Char('_')) return std::nullopt;
  }
  QString quoted = text;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace questionSearchIndex
