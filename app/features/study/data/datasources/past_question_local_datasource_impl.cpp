#include "features/study/data/datasources/past_question_local_datasource_impl.h"

#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "core/data/datasources/database/question_search_index.h"
#include "core/data/datasources/database/select_query.h"
#include "features/study/data/models/filter_options_model.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "features/test/data/models/question_model.h"

namespace {

const QString kNeco = QStringLiteral("neco");

const QuestionsTable& questionsTable() {
  static const QuestionsTable table;
  return table;
}
const QuestionRefTable& refTable() {
  static const QuestionRefTable table;
  return table;
}
const NovelsTable& novelsTable() {
  static const NovelsTable table;
  return table;
}

// The SELECT of the question, passage and novel columns under their names, questions LEFT OUTER
// JOIN the other two.
const QString& pageHead() {
  static const QString head = [] {
    SelectQuery query(nullptr, questionsTable().fromClause());
    query.addTableColumns(questionsTable().columns(), questionsTable().aliasedName());
    query.addTableColumns(refTable().columns(), refTable().aliasedName());
    query.addTableColumns(novelsTable().columns(), novelsTable().aliasedName());
    query.join(leftOuterJoin(refTable(), refTable().id().equalsColumn(questionsTable().refId())));
    query.join(leftOuterJoin(novelsTable(), novelsTable().id().equalsColumn(questionsTable().novelId())));
    return query.statement().sql;
  }();
  return head;
}

struct PageQuery {
  QString type;
  int limit = 0;
  qint64 novelId = 0;
  int offset = 0;
  QString search;
  QString questionType;
  qint64 subject = 0;
  qint64 topic = 0;
  int examYear = 0;
};

// The conditions of one request, in their fixed order, with their bound values.
struct Selection {
  QStringList where;
  std::vector<SqlValue> args;
  // Rows come in the table's order; the same request always pages the same way.
  QString orderBy = QStringLiteral(" ORDER BY \"questions\".\"id\"");

  // The count's form of each condition, where it differs from the page's.
  QStringList countWhere;

  void add(const QString& sql, SqlValue value, const QString& countSql = {}) {
    where << sql;
    countWhere << (countSql.isEmpty() ? sql : countSql);
    args.push_back(std::move(value));
  }
  void addFixed(const QString& sql) {
    where << sql;
    countWhere << sql;
  }
  static QString clause(const QStringList& conditions) {
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
  }
  QString whereClause() const { return clause(where); }
  QString countWhereClause() const { return clause(countWhere); }
};

// The topic's stored id list, as its text; none when no topic row has that id (the first of
// several rows with one id counts).
std::optional<QString> topicQuestionIds(SqlExecutor& executor, qint64 topic) {
  const std::vector<SqlRow> rows = executor.select(
      {QStringLiteral("SELECT question_ids FROM topics WHERE id = ? ORDER BY rowid LIMIT 1"), {SqlValue(topic)}});
  if (rows.empty()) return std::nullopt;
  const SqlValue& ids = rows.front().values().front();
  return ids.isNull() ? QString() : ids.toText();
}

PastQuestion runQuery(SqlExecutor& executor, const PageQuery& query) {
  Selection selection;
  if (!query.search.isEmpty()) {
    const std::optional<QString> match = questionSearchIndex::matchFor(query.search);
    if (match && questionSearchIndex::ready(executor)) {
      // The page walks the matching ids in order and stops at its last row. The count walks the
      // other conditions' index and looks each id up among the matches (the unary plus keeps
      // SQLite from seeking every match's row): a word found in most questions stays cheap.
      const QString matches = QStringLiteral(
          "\"questions\".\"id\" IN (SELECT rowid FROM \"questions_fts\" WHERE \"questions_fts\" MATCH ?)");
      selection.add(matches, SqlValue(*match), QLatin1Char('+') + matches);
    } else {
      // Too short a text, a wildcard, or a file whose index is not made or not yet filled: the
      // rows are read.
      selection.add(QStringLiteral("\"questions\".\"question\" LIKE ?"),
                    SqlValue(QLatin1Char('%') + query.search + QLatin1Char('%')));
    }
  }
  if (query.subject != 0) selection.add(QStringLiteral("\"questions\".\"cat_id\" = ?"), SqlValue(query.subject));
  if (query.type == kNeco) {
    selection.addFixed(QStringLiteral("\"questions\".\"exam_body\" IN ('neco', 'waec')"));
    // NECO first, WAEC after, each in the table's order.
    selection.orderBy = QStringLiteral(
        " ORDER BY CASE WHEN \"questions\".\"exam_body\" = 'neco' THEN 0 ELSE 1 END, \"questions\".\"id\"");
  } else if (!query.type.isEmpty()) {
    selection.add(QStringLiteral("\"questions\".\"exam_body\" = ?"), SqlValue(query.type));
  }
  if (!query.questionType.isEmpty())
    selection.add(QStringLiteral("\"questions\".\"type\" = ?"), SqlValue(query.questionType));
  if (query.examYear != 0)
    selection.add(QStringLiteral("\"questions\".\"exam_year\" = ?"), SqlValue(qint64(query.examYear)));
  if (query.topic != 0) {
    const std::optional<QString> ids = topicQuestionIds(executor, query.topic);
    // A topic that is not stored matches nothing.
    if (!ids) return {};
    // The stored list travels as one bound value and is taken apart by SQLite.
    selection.add(QStringLiteral("\"questions\".\"id\" IN (SELECT value FROM json_each(?))"),
                  SqlValue(ids->isEmpty() ? QStringLiteral("[]") : *ids));
  }
  if (query.novelId != 0) selection.add(QStringLiteral("\"questions\".\"novel_id\" = ?"), SqlValue(query.novelId));

  const QString where = selection.whereClause();
  PastQuestion result;
  // A passage id is unique, so the passage join never changes the count: it is left out.
  const std::vector<SqlRow> counted = executor.select(
      {QStringLiteral("SELECT COUNT(*) FROM \"questions\"") + selection.countWhereClause(), selection.args});
  result.count = counted.front().values().front().toInteger();

  std::vector<SqlValue> pageArgs = selection.args;
  pageArgs.emplace_back(qint64(query.limit));
  pageArgs.emplace_back(qint64(query.offset));
  static const auto noNames = std::make_shared<const QHash<QString, QString>>();
  // The page's ids first, from an index alone, then only their rows with their joins: sorting the
  // whole rows of a subject of tens of thousands of questions to keep twenty took most of the time.
  // A searched page keeps walking its matches in order, which stops at its last row.
  const QString pageSql =
      query.search.isEmpty()
          ? pageHead() +
                QStringLiteral(" WHERE \"questions\".\"id\" IN (SELECT \"questions\".\"id\" FROM \"questions\"") +
                where + selection.orderBy + QStringLiteral(" LIMIT ? OFFSET ?)") + selection.orderBy
          : pageHead() + where + selection.orderBy + QStringLiteral(" LIMIT ? OFFSET ?");
  for (const SqlRow& row : executor.select({pageSql, pageArgs})) {
    const TypedResult joined(row, noNames);
    result.questions.append(QuestionModel::fromJoinedLocalJson(
        joined.readTable(questionsTable()), joined.readTableOrNull(refTable()), joined.readTableOrNull(novelsTable())));
  }
  return result;
}

}  // namespace

QCoro::Task<PastQuestion> PastQuestionLocalDatasourceImpl::getPastQuestions(QString type, int limit, qint64 novelId,
                                                                            int offset, QString search,
                                                                            QString questionType, qint64 subject,
                                                                            qint64 topic, int examYear) {
  PageQuery query{std::move(type),         limit,   novelId, offset,  std::move(search),
                  std::move(questionType), subject, topic,   examYear};
  return database_->transaction(
      [query = std::move(query)](SqlExecutor& executor) { return runQuery(executor, query); });
}

QCoro::Task<FilterOptions> PastQuestionLocalDatasourceImpl::getFilterOptions(qint64 subjectId) {
  return database_->transaction([subjectId](SqlExecutor& executor) -> FilterOptions {
    const std::vector<SqlRow> topics = executor.select(
        {QStringLiteral("SELECT id, title FROM topics WHERE subject_id = ? ORDER BY rowid"), {SqlValue(subjectId)}});
    QList<int> years;
    for (const SqlRow& row :
         executor.select({QStringLiteral("SELECT DISTINCT exam_year FROM questions WHERE cat_id = ? "
                                         "ORDER BY exam_year DESC"),
                          {SqlValue(subjectId)}}))
      years.append(static_cast<int>(row.values().front().toInteger()));
    return FilterOptionsModel::fromLocalJson(topics, std::move(years));
  });
}

QCoro::Task<QList<int>> PastQuestionLocalDatasourceImpl::getExamYears() {
  // The exam set-up reads the same years; one query serves both.
  return LocalQuestionDatasourceImpl(database_).getExamYears();
}
