#pragma once

#include <QString>
#include <optional>

class DatabaseConnection;
class SqlExecutor;

// The full-text index over the question texts: an FTS5 table of trigrams that reads its text
// from "questions" and is kept in step with it by triggers. A phrase of trigrams is found
// wherever it stands in a text, so the index answers the same substring search as
// `question LIKE '%text%'` without reading the long rows.
namespace questionSearchIndex {

inline const QString tableName = QStringLiteral("questions_fts");

// Rows indexed by one step of the fill: one step is one database job, so the jobs queued behind
// it wait for no more than this.
inline constexpr int fillBatchRows = 2000;

// Makes the table and its triggers when the file has no index yet; a file that has one is left
// as it is. Runs on the worker as the file opens, and stays cheap however many questions are
// stored: the stored rows are indexed afterwards by `fillStep`, and a mark in the file
// ("questions_fts_fill", the highest id indexed so far) says how far that has got. Until the
// fill is done the triggers keep only the rows at or below the mark in step, so a row written
// meanwhile is indexed once, by the trigger or by the fill. Only a speed-up: when it cannot be
// made (no FTS5 in the SQLite in use, a questions table of another layout) the file still opens
// and searches read the rows.
void ensure(SqlExecutor& executor);

// Indexes the next `rows` stored questions after the mark, in one transaction; with the last of
// them the mark goes and the triggers become the plain ones of a new file. Answers whether more
// remains. A failure is logged and ends the fill for this run (it resumes at the next open).
// While a bulk download's window is open it does nothing and answers false: the window's end
// queues the fill again.
bool fillStep(SqlExecutor& executor, int rows = fillBatchRows);
// Runs the fill's first batch here and queues the rest on the connection's worker, one batch a
// job behind the others, so a large bank never holds up reads or an exam's saves for long.
void fillInBackground(SqlExecutor& executor, DatabaseConnection& connection);

// A bulk download's window. Indexing a text as it is written costs most of a row's write, so
// while a download stores page after page the index is not kept row by row: the page's
// transaction calls this first, which sets the fill's mark at the highest id stored (all of
// them indexed) when the index is complete, so the rows written above it wait for the fill; a
// fill under way keeps its mark. The window itself (a table in the connection's temp schema)
// holds the fill back until `endBulkWrite`, and ends with the connection: a program cut off
// mid-download leaves only the mark, and the next open fills the index. Searches read the rows
// meanwhile, as `ready` answers false.
void beginBulkWrite(SqlExecutor& executor);
// `beginBulkWrite` for a transaction that is about to delete every question: the index is
// emptied at once and the mark says nothing is indexed, so the deletions cost no index work.
void beginBulkRewrite(SqlExecutor& executor);
// Closes the window; the caller then queues the fill.
void endBulkWrite(SqlExecutor& executor);

// Whether the file holds the index with every stored question in it, so a search may use it.
bool ready(SqlExecutor& executor);

// The MATCH expression that finds exactly the texts `LIKE '%' || text || '%'` finds, or none
// when the index cannot answer the same: shorter than one trigram, a `%` or `_` wildcard, or a
// letter outside ASCII (LIKE folds the case of ASCII letters only). What a student types is one
// quoted FTS string, a phrase of its trigrams, so its quotes, stars and words like AND or NEAR
// stay plain text.
std::optional<QString> matchFor(const QString& text);

}  // namespace questionSearchIndex
