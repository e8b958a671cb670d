/*
 * Stores, updates, clears and reads the question bank, its passages and the progress of a paged
 * download. Public methods hand their arguments to the plain functions above them, which move them
 * into a job for the shared database, so reads and writes both run there. A paged download passes
 * through three kinds of call: pages are stored together with their progress, the search index is
 * left behind meanwhile, and endDownloadWrites then has it filled. Replacing the bank also drops
 * stored progress, because that progress describes questions that are no longer there.
 */
#include "features/test/data/datasources/local_question_datasource_impl.h"

#include <utility>

#include "core/data/datasources/database/question_search_index.h"

// Each write is one job on the database worker: the records are built there from the entities
// the job owns, so a page of a thousand questions costs the UI thread nothing but the hand-over.
// The jobs are made in plain functions, outside coroutine bodies (g++ 12 mishandles lambdas with
// captures made inside one), and capture copies of the table descriptions, never the Database.

namespace {

// Leaves two columns to the callers: `id`, which the inserts add and the update goes without, and
// the AI explanation, which setExplanation writes on its own. An insertOrReplace that hits an
// existing row removes that row first, so this record does not carry over an AI explanation stored
// in it.
QuestionsCompanion questionRecord(const QuestionEntity& q) {
  return QuestionsCompanion{.questionId = q.questionId,
                            .catId = q.catId,
                            .refId = q.refId,
                            .examBody = q.examBody,
                            .examYear = qint64(q.examYear),
                            .question = q.question,
                            .optionA = q.optionA,
                            .optionB = q.optionB,
                            .optionC = q.optionC,
                            .optionD = q.optionD,
                            .optionE = q.optionE,
                            .correctAnswer = q.correctAnswer,
                            .photo = q.photo,
                            .explanation = q.explanation,
                            .isHidden = q.isHidden,
                            .type = q.type,
                            .editorImages = q.editorImages,
                            .dateAdded = q.dateAdded,
                            .dateUpdated = q.dateUpdated,
                            .novelId = q.novelId,
                            .answerImage = q.answerImage};
}

QuestionRefCompanion passageRecord(const QuestionRefEntity& passage) {
  return QuestionRefCompanion{.id = passage.id, .content = passage.content, .updatedAt = passage.updateDate};
}

// Binds the number as a parameter rather than building it into the SQL text. It matches the
// `question_id` column, whereas setExplanation matches `id`.
SqlExpression byQuestionId(qint64 questionId) {
  return SqlExpression::custom(QStringLiteral("\"question_id\" = ?"), {SqlValue(questionId)});
}

// The list goes in as one transaction, so a failing insert does not leave half of it stored. The
// job owns the list and a copy of the table description, so it needs nothing from the caller once
// this returns.
QCoro::Task<> insertQuestions(const Database& database, QList<QuestionEntity> questions) {
  return database.transaction([table = database.questions(), questions = std::move(questions)](SqlExecutor& executor) {
    for (const QuestionEntity& question : questions) {
      QuestionsCompanion record = questionRecord(question);
      // The row key is the question's own id, so storing question 42 again replaces row 42 instead
      // of adding a second one. setExplanation relies on this when it looks a question up by `id`.
      record.id = question.questionId;
      executor.insert(table, record, InsertMode::insertOrReplace);
    }
  });
}

const QString kDownloadProgressTable = QStringLiteral("\"question_download_progress\"");

// Questions and progress share one transaction: if they were written apart, a stop between the two
// could record a page whose questions were missing, and a resumed download would skip them.
QCoro::Task<> insertQuestionPage(const Database& database, QList<QuestionEntity> questions,
                                 BankDownloadProgress progress) {
  return database.transaction([table = database.questions(), questions = std::move(questions),
                               progress = std::move(progress)](SqlExecutor& executor) {
    // A download's pages leave the search index to the fill that follows the download.
    questionSearchIndex::beginBulkWrite(executor);
    for (const QuestionEntity& question : questions) {
      QuestionsCompanion record = questionRecord(question);
      record.id = question.questionId;
      executor.insert(table, record, InsertMode::insertOrReplace);
    }
    // A missing `fromId` is bound as SQL NULL, which readDownloadProgress turns back into an
    // absent value.
    executor.execute({QStringLiteral("INSERT OR REPLACE INTO ") + kDownloadProgressTable +
                          QStringLiteral(" (\"job\", \"from_id\", \"page\", \"started_at\") VALUES (?, ?, ?, ?)"),
                      {SqlValue(progress.job), progress.fromId ? SqlValue(*progress.fromId) : SqlValue(),
                       SqlValue(qint64(progress.page)), SqlValue(progress.startedAt)}});
  });
}

QCoro::Task<std::optional<BankDownloadProgress>> readDownloadProgress(const Database& database, QString job) {
  return database.transaction([job = std::move(job)](SqlExecutor& executor) -> std::optional<BankDownloadProgress> {
    const std::vector<SqlRow> rows =
        executor.select({QStringLiteral("SELECT \"from_id\", \"page\", \"started_at\" FROM ") + kDownloadProgressTable +
                             QStringLiteral(" WHERE \"job\" = ?"),
                         {SqlValue(job)}});
    // No row means no progress is stored for this job, which differs from a stored page 0.
    if (rows.empty()) return std::nullopt;
    const auto& values = rows.front().values();
    // The indexes follow the column order of the SELECT, so changing one means changing the other.
    // A row of NULL, 3, 1000 becomes no `fromId`, page 3 and a start of 1000.
    BankDownloadProgress progress{job, std::nullopt, static_cast<int>(values[1].toInteger()), values[2].toInteger()};
    // Tests for NULL rather than zero, so a stored `from_id` of 0 stays a real value.
    if (!values[0].isNull()) progress.fromId = values[0].toInteger();
    return progress;
  });
}

QCoro::Task<qint64> forgetDownloadProgress(const Database& database, QString job) {
  return database.transaction([job = std::move(job)](SqlExecutor& executor) {
    return executor.execute(
        {QStringLiteral("DELETE FROM ") + kDownloadProgressTable + QStringLiteral(" WHERE \"job\" = ?"),
         {SqlValue(job)}});
  });
}

// Changes existing rows and adds none: with 1 and 2 stored, passing 2 and 3 rewrites 2 and leaves
// 3 out without an error.
QCoro::Task<> applyQuestions(const Database& database, QList<QuestionEntity> questions) {
  return database.transaction([table = database.questions(), questions = std::move(questions)](SqlExecutor& executor) {
    for (const QuestionEntity& question : questions) {
      executor.update(table, questionRecord(question), byQuestionId(question.questionId));
    }
  });
}

void insertPassages(SqlExecutor& executor, const QuestionRefTable& table, const QList<QuestionRefEntity>& passages) {
  for (const QuestionRefEntity& passage : passages)
    executor.insert(table, passageRecord(passage), InsertMode::insertOrReplace);
}

// Clearing and storing share one transaction, so a failure while inserting passages also brings
// the old bank back. With `emptyBankFirst` false, passages are added or replaced and questions
// stay untouched.
QCoro::Task<> storePassages(const Database& database, QList<QuestionRefEntity> passages, bool emptyBankFirst) {
  return database.transaction([questions = database.questions(), table = database.questionRef(),
                               passages = std::move(passages), emptyBankFirst](SqlExecutor& executor) {
    if (emptyBankFirst) {
      // The full download that follows fills the index afresh; emptied first, it has no
      // rows to take out one by one.
      questionSearchIndex::beginBulkRewrite(executor);
      // An absent condition means the whole table.
      executor.deleteWhere(questions, std::nullopt);
      executor.deleteWhere(table, std::nullopt);
      // Progress of all jobs goes too: a row kept from before would let a download resume after
      // pages whose questions have just been deleted.
      executor.execute({QStringLiteral("DELETE FROM ") + kDownloadProgressTable, {}});
    }
    insertPassages(executor, table, passages);
  });
}

// Empties one table and leaves the other, as well as the download progress, as it was.
QCoro::Task<qint64> deleteEvery(const Database& database, bool questions) {
  if (questions) return database.deleteWhere(database.questions(), std::nullopt);
  return database.deleteWhere(database.questionRef(), std::nullopt);
}

// Gives 0 for no row and for NULL alike, so a caller cannot tell these from a real 0. The
// statement binds no values, so it suits fixed SQL text.
QCoro::Task<qint64> firstNumber(const Database& database, QString sql) {
  return database.transaction([statement = SqlStatement{std::move(sql), {}}](SqlExecutor& executor) -> qint64 {
    const std::vector<SqlRow> rows = executor.select(statement);
    // The order of the tests matters: front() may be called only once the list before it is known
    // to hold something.
    if (rows.empty() || rows.front().values().empty() || rows.front().values().front().isNull()) return 0;
    return rows.front().values().front().toInteger();
  });
}

// Converts the rows inside the job and holds the whole bank in memory, so its cost grows with the
// number of questions.
QCoro::Task<QList<QuestionModel>> readAll(const Database& database) {
  return database.transaction([table = database.questions()](SqlExecutor& executor) {
    QList<QuestionModel> questions;
    for (const Question& row : executor.selectRows(table)) questions.append(QuestionModel::fromLocalJson(row));
    return questions;
  });
}

// Sets the one column in the record. For rows stored by the inserts above, `id` equals the
// question id, so the filter finds the right question; an unknown id changes nothing.
QCoro::Task<qint64> setExplanation(const Database& database, QString explanation, qint64 questionId) {
  QuestionsCompanion record{.aiExplanation = std::optional<QString>(std::move(explanation))};
  return database.update(database.questions(), record,
                         SqlExpression::custom(QStringLiteral("\"id\" = ?"), {SqlValue(questionId)}));
}

// Waits for a task that answers a value nobody needs.
template <class T>
QCoro::Task<> ignoringValue(QCoro::Task<T> task) {
  // Drops the value but not a failure: an exception from the task passes on to whoever awaits this
  // one.
  co_await std::move(task);
}

}  // namespace

QCoro::Task<> LocalQuestionDatasourceImpl::setQuestions(QList<QuestionEntity> questions) const {
  return insertQuestions(*database_, std::move(questions));
}

QCoro::Task<> LocalQuestionDatasourceImpl::setQuestionsPage(QList<QuestionEntity> questions,
                                                            BankDownloadProgress progress) const {
  return insertQuestionPage(*database_, std::move(questions), std::move(progress));
}

// Call this after the last setQuestionsPage has been issued, since its job queues behind those
// already posted. It returns without waiting, so the index may still be filling afterwards.
void LocalQuestionDatasourceImpl::endDownloadWrites() const {
  // Behind the jobs posted so far, then batch by batch behind the others; the connection
  // outlives its queued jobs, so the plain pointer is safe in them.
  DatabaseConnection* connection = database_->connection().get();
  connection->postBackground([connection](SqlExecutor& executor) {
    questionSearchIndex::endBulkWrite(executor);
    questionSearchIndex::fillInBackground(executor, *connection);
    return false;
  });
}

QCoro::Task<std::optional<BankDownloadProgress>> LocalQuestionDatasourceImpl::downloadProgress(QString job) const {
  return readDownloadProgress(*database_, std::move(job));
}

QCoro::Task<> LocalQuestionDatasourceImpl::clearDownloadProgress(QString job) const {
  return ignoringValue(forgetDownloadProgress(*database_, std::move(job)));
}

QCoro::Task<> LocalQuestionDatasourceImpl::updateQuestions(QList<QuestionEntity> questions) const {
  return applyQuestions(*database_, std::move(questions));
}

// The highest question id, not a count: ids 3, 9 and 7 give 9 here and 3 from questionLength. An
// empty bank gives 0.
QCoro::Task<qint64> LocalQuestionDatasourceImpl::getLastId() const {
  return firstNumber(*database_,
                     QStringLiteral("SELECT \"question_id\" FROM \"questions\" ORDER BY \"question_id\" DESC LIMIT 1"));
}

QCoro::Task<> LocalQuestionDatasourceImpl::setAiExplanation(QString explanation, qint64 questionId) {
  return ignoringValue(setExplanation(*database_, std::move(explanation), questionId));
}

QCoro::Task<> LocalQuestionDatasourceImpl::setQuestionsRef(QList<QuestionRefEntity> passages) const {
  return storePassages(*database_, std::move(passages), false);
}

QCoro::Task<> LocalQuestionDatasourceImpl::replaceBank(QList<QuestionRefEntity> passages) const {
  return storePassages(*database_, std::move(passages), true);
}

QCoro::Task<> LocalQuestionDatasourceImpl::deleteAllRefs() const {
  return ignoringValue(deleteEvery(*database_, false));
}

QCoro::Task<> LocalQuestionDatasourceImpl::deleteAllQuestions() const {
  return ignoringValue(deleteEvery(*database_, true));
}

QCoro::Task<qint64> LocalQuestionDatasourceImpl::questionLength() const {
  return firstNumber(*database_, QStringLiteral("SELECT COUNT(*) FROM \"questions\""));
}

// EXISTS can stop at the first question found, where a count would go through the table.
QCoro::Task<bool> LocalQuestionDatasourceImpl::isLoaded() const {
  return database_->transaction([](SqlExecutor& executor) {
    const std::vector<SqlRow> rows =
        executor.select(SqlStatement{QStringLiteral("SELECT EXISTS (SELECT 1 FROM \"questions\")"), {}});
    // EXISTS answers with one row holding 0 or 1, so the number decides, not the presence of a
    // row.
    return !rows.empty() && rows.front().values().front().toInteger() != 0;
  });
}

QCoro::Task<QList<QuestionModel>> LocalQuestionDatasourceImpl::getQuestions() const { return readAll(*database_); }
