#include "core/data/datasources/database/question_search_index.h"

#include <QDebug>
#include <QStringList>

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

}  // namespace

bool exists(SqlExecutor& executor) {
  return !executor
              .select({QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {tableName}})
              .empty();
}

void ensure(SqlExecutor& executor) {
  executor.execute({QStringLiteral("PRAGMA recursive_triggers = ON"), {}});
  if (!executor.columnExists(QStringLiteral("questions"), QStringLiteral("question"))) return;
  try {
    executor.inTransaction([](SqlExecutor& inner) {
      // Checked inside the transaction: another process may have made it meanwhile.
      if (exists(inner)) return;
      inner.execute({createTable(), {}});
      for (const QString& trigger : triggers()) inner.execute({trigger, {}});
      inner.execute({QStringLiteral("INSERT INTO \"questions_fts\" (\"questions_fts\") VALUES ('rebuild')"), {}});
    });
  } catch (const std::exception& error) {
    qWarning("The question search index could not be made: %s", error.what());
  }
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
