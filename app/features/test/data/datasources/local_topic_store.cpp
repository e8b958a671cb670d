/*
 * Keeps topics and subjects in the local database and reads them back as models. Each public
 * method hands over to a helper that builds one transaction or update; asTopics, asOneTopic and
 * done then await that job and shape its result. Topic rows are written in two parts: setTopics
 * replaces the whole list without notes, and setTopic fills in the note of one topic. A later
 * setTopics therefore removes stored notes along with their rows.
 */
#include <utility>

#include "features/test/data/datasources/local_question_datasource_impl.h"

// Topics and subjects of LocalQuestionDatasourceImpl. As for the bank, every job is built in a
// plain function and owns copies of what it touches.

namespace {

// The content field stays unset here, since the topic list is stored without notes; keepNote is
// the function that writes it.
TopicsCompanion topicRecord(const TopicEntity& topic) {
  return TopicsCompanion{.id = topic.id,
                         .title = topic.title,
                         .slug = topic.slug,
                         .subjectId = topic.subjectId,
                         .parentId = std::optional<qint64>(topic.parentId),
                         .questionIds = std::vector<qint64>(topic.questionIds.begin(), topic.questionIds.end()),
                         .hasContent = topic.hasContent};
}

// An absent challenge flag is stored as false, so a reader of the row cannot tell it from an
// explicit false.
SubjectCompanion subjectRecord(const Subject& subject) {
  return SubjectCompanion{.id = subject.id(),
                          .title = subject.title(),
                          .slug = subject.slug(),
                          .short_ = subject.shortName(),
                          .image = subject.image(),
                          .challenge = subject.challenge().value_or(false),
                          .waecMeta = subject.waecMeta(),
                          .necoMeta = subject.necoMeta(),
                          .waecSyllabus = subject.waecSyllabus(),
                          .jambSyllabus = subject.jambSyllabus(),
                          .description = subject.description()};
}

SqlExpression byId(qint64 id) { return SqlExpression::custom(QStringLiteral("\"id\" = ?"), {SqlValue(id)}); }

// An empty list is valid and leaves the table empty.
QCoro::Task<> replaceTopics(const Database& database, QList<TopicEntity> topics) {
  return database.transaction([table = database.topics(), topics = std::move(topics)](SqlExecutor& executor) {
    // Delete and inserts commit together: a topic the table refuses leaves the old list whole.
    executor.deleteWhere(table, std::nullopt);
    for (const TopicEntity& topic : topics) executor.insert(table, topicRecord(topic));
  });
}

// The condition's text is joined into the query while its values stay bound arguments. For byId(7)
// the statement ends in WHERE "id" = ? ORDER BY "id" ASC, with 7 as its one argument. The id order
// gives callers a stable list.
QCoro::Task<std::vector<Topic>> topicRows(const Database& database, SqlExpression where) {
  return database.transaction([table = database.topics(), where = std::move(where)](SqlExecutor& executor) {
    SqlStatement statement{
        QStringLiteral("SELECT * FROM \"topics\" WHERE ") + where.sql + QStringLiteral(" ORDER BY \"id\" ASC"),
        where.args};
    std::vector<Topic> rows;
    for (const SqlRow& row : executor.select(statement)) rows.push_back(table.map(row));
    return rows;
  });
}

// The read is taken by value so that it lives in this coroutine's frame until its rows arrive; a
// failed read is rethrown at the co_await.
QCoro::Task<QList<TopicModel>> asTopics(QCoro::Task<std::vector<Topic>> read) {
  const std::vector<Topic> rows = co_await std::move(read);
  QList<TopicModel> topics;
  for (const Topic& row : rows) topics.append(TopicModel::fromJsonLocalDb(row));
  co_return topics;
}

// No matching row is a normal answer and gives nullopt, not an exception.
QCoro::Task<std::optional<TopicModel>> asOneTopic(QCoro::Task<std::vector<Topic>> read) {
  const std::vector<Topic> rows = co_await std::move(read);
  SelectQuery::checkCount(rows.size(), 0);
  if (rows.empty()) co_return std::nullopt;
  co_return TopicModel::fromJsonLocalDb(rows.front());
}

// Only content is set in the record, so the title, slug, question ids and the rest are not part of
// this write.
QCoro::Task<qint64> keepNote(const Database& database, const TopicEntity& topic) {
  TopicsCompanion record{.content = topic.content};
  return database.update(database.topics(), record, byId(topic.id));
}

// Unlike replaceTopics, nothing is deleted first: a subject that conflicts with a stored row
// replaces it, and stored subjects missing from the list remain. All records go in within one
// transaction.
QCoro::Task<> storeSubjects(const Database& database, QList<Subject> subjects) {
  std::vector<SubjectCompanion> records;
  records.reserve(subjects.size());
  // Converted before the transaction is built, so the job owns finished records and no longer
  // needs the subjects.
  for (const Subject& subject : subjects) records.push_back(subjectRecord(subject));
  return database.transaction([table = database.subject(), records = std::move(records)](SqlExecutor& executor) {
    for (const SubjectCompanion& record : records) executor.insert(table, record, InsertMode::insertOrReplace);
  });
}

QCoro::Task<QList<QuestionSubjectModel>> readSubjects(const Database& database) {
  return database.transaction([table = database.subject()](SqlExecutor& executor) {
    QList<QuestionSubjectModel> subjects;
    for (const SubjectData& row : executor.selectRows(table))
      subjects.append(QuestionSubjectModel::fromJsonLocalDb(row));
    return subjects;
  });
}

// Drops the number that the update returns, to fit methods that promise no value; exceptions still
// pass through.
QCoro::Task<> done(QCoro::Task<qint64> task) { co_await std::move(task); }

}  // namespace

QCoro::Task<> LocalQuestionDatasourceImpl::setTopics(QList<TopicEntity> topics) const {
  return replaceTopics(*database_, std::move(topics));
}

QCoro::Task<QList<TopicModel>> LocalQuestionDatasourceImpl::getTopics(qint64 subjectId) const {
  return asTopics(
      topicRows(*database_, SqlExpression::custom(QStringLiteral("\"subject_id\" = ?"), {SqlValue(subjectId)})));
}

QCoro::Task<std::optional<TopicModel>> LocalQuestionDatasourceImpl::getTopic(qint64 topicId) const {
  return asOneTopic(topicRows(*database_, byId(topicId)));
}

// keepNote reads the topic through a reference, which works because it is a plain function and has
// finished reading when it returns.
QCoro::Task<> LocalQuestionDatasourceImpl::setTopic(TopicEntity topic) const {
  return done(keepNote(*database_, topic));
}

QCoro::Task<> LocalQuestionDatasourceImpl::setSubject(QList<Subject> subjects) const {
  return storeSubjects(*database_, std::move(subjects));
}

QCoro::Task<QList<QuestionSubjectModel>> LocalQuestionDatasourceImpl::getSubjects() const {
  return readSubjects(*database_);
}
