#pragma once

#include <QString>
#include <optional>

class SqlExecutor;

// The full-text index over the question texts: an FTS5 table of trigrams that reads its text
// from "questions" and is kept in step with it by triggers. A phrase of trigrams is found
// wherever it stands in a text, so the index answers the same substring search as
// `question LIKE '%text%'` without reading the long rows.
namespace questionSearchIndex {

inline const QString tableName = QStringLiteral("questions_fts");

// Makes the table and its triggers and fills it from the stored questions, in one transaction,
// when the file has no index yet; a file that has one is left as it is. Runs on the worker as
// the file opens. Only a speed-up: when it cannot be made (no FTS5 in the SQLite in use, a
// questions table of another layout) the file still opens and searches read the rows.
void ensure(SqlExecutor& executor);

// Whether the file holds the index (made and filled, as both happen in one transaction).
bool exists(SqlExecutor& executor);

// The MATCH expression that finds exactly the texts `LIKE '%' || text || '%'` finds, or none
// when the index cannot answer the same: shorter than one trigram, a `%` or `_` wildcard, or a
// letter outside ASCII (LIKE folds the case of ASCII letters only). What a student types is one
// quoted FTS string, a phrase of its trigrams, so its quotes, stars and words like AND or NEAR
// stay plain text.
std::optional<QString> matchFor(const QString& text);

}  // namespace questionSearchIndex
