#include <QDateTime>
#include <utility>

#include "core/error/server_exception.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"

// Saved questions of LocalQuestionDatasourceImpl. As for the bank, every job is built in a plain
// function and owns copies of what it touches.

namespace {

enum class SaveOutcome { saved, alreadySaved, notInBank };

// Check and insert run in one transaction, so two quick saves of one question store one row.
QCoro::Task<SaveOutcome> saveOnce(const Database& database, qint64 questionId, std::optional<qint64> systemUserId) {
  SavedQuestionsTable saved = database.savedQuestions();
  SystemUsersTable users = database.systemUsers();
  return database.transaction([saved, users, questionId, systemUserId](SqlExecutor& executor) -> SaveOutcome {
    // The placeholder of a subject without questions (id 0), or a question not in this bank, is no
    // question to come back to: a bookmark of it would list nothing.
    if (questionId <= 0) return SaveOutcome::notInBank;
    const SqlStatement inBank{QStringLiteral("SELECT 1 FROM questions WHERE question_id = ? LIMIT 1"),
                              {SqlValue(questionId)}};
    if (executor.select(inBank).empty()) return SaveOutcome::notInBank;
    // The given user, else the one left active by the last sign-in; two matches are an error.
    const std::vector<SystemUser> owners = executor.selectRows(
        users,
        SqlExpression::custom(QStringLiteral("\"id\" = ? OR \"is_active\" = 1"), {SqlValue(systemUserId.value_or(0))}));
    if (owners.size() > 1) throw DatabaseException(QStringLiteral("Several system users match a saved question"));
    const std::vector<SavedQuestion> existing = executor.selectRows(
        saved, SqlExpression::custom(QStringLiteral("\"question_id\" = ?"), {SqlValue(questionId)}));
    if (existing.size() > 1) throw DatabaseException(QStringLiteral("A question is saved twice"));
    // Once per installation, whoever saved it first.
    if (!existing.empty()) return SaveOutcome::alreadySaved;
    std::optional<qint64> owner;
    if (!owners.empty()) owner = owners.front().id;
    executor.insert(saved,
                    SavedQuestionsCompanion{
                        .questionId = questionId, .createdAt = QDateTime::currentDateTime(), .systemUserId = owner});
    return SaveOutcome::saved;
  });
}

QCoro::Task<std::vector<TypedResult>> savedRows(const Database& database, std::optional<qint64> systemUserId) {
  const SavedQuestionsTable& saved = database.savedQuestions();
  const QuestionsTable& questions = database.questions();
  auto select = database.select(saved);
  if (systemUserId) select.where(saved.systemUserId().equals(*systemUserId));
  // An inner join: a bookmark whose question left the bank (until the bank is downloaded
  // again) is skipped rather than failing the whole list.
  SelectQuery joined =
      select.join({innerJoin(questions, questions.questionId().equalsColumn(saved.questionId())),
                   leftOuterJoin(database.questionRef(), database.questionRef().id().equalsColumn(questions.refId())),
                   leftOuterJoin(database.novels(), database.novels().id().equalsColumn(questions.novelId()))});
  joined.orderBy({saved.id().asc()});
  return joined.get();
}

QCoro::Task<qint64> deleteSaved(const Database& database, std::optional<SqlExpression> where) {
  return database.deleteWhere(database.savedQuestions(), std::move(where));
}

}  // namespace

QCoro::Task<QString> LocalQuestionDatasourceImpl::saveQuestions(qint64 questionId,
                                                                std::optional<qint64> systemUserId) const {
  std::optional<SaveOutcome> outcome;
  try {
    outcome = co_await saveOnce(*database_, questionId, systemUserId);
  } catch (const std::exception&) {
    outcome.reset();
  }
  if (!outcome) co_return kSavedQuestionError;
  switch (*outcome) {
    case SaveOutcome::saved: co_return kQuestionSaved;
    case SaveOutcome::alreadySaved: co_return kQuestionAlreadySaved;
    case SaveOutcome::notInBank: break;
  }
  co_return kQuestionNotInBank;
}

QCoro::Task<QList<QuestionEntity>> LocalQuestionDatasourceImpl::getSaveQuestions(
    std::optional<qint64> systemUserId) const {
  const std::vector<TypedResult> rows = co_await savedRows(*database_, systemUserId);
  QList<QuestionEntity> list;
  for (const TypedResult& row : rows) {
    list.append(QuestionModel::fromJoinedLocalJson(row.readTable(database_->questions()),
                                                   row.readTableOrNull(database_->questionRef()),
                                                   row.readTableOrNull(database_->novels())));
  }
  co_return list;
}

QCoro::Task<QString> LocalQuestionDatasourceImpl::clearSaveQuestions(std::optional<qint64> systemUserId) const {
  std::optional<SqlExpression> where;
  if (systemUserId) where = database_->savedQuestions().systemUserId().equals(*systemUserId);
  bool cleared = false;
  try {
    co_await deleteSaved(*database_, std::move(where));
    cleared = true;
  } catch (const std::exception&) {
    cleared = false;
  }
  // The rows stay after a failed delete, so the caller must not report it as done.
  if (!cleared) throw ServerException(kSavedQuestionError, 400);
  co_return kQuestionCleared;
}

QCoro::Task<QString> LocalQuestionDatasourceImpl::deleteSaveQuestions(qint64 questionId) const {
  std::optional<SqlExpression> where = database_->savedQuestions().questionId().equals(questionId);
  bool deleted = false;
  try {
    co_await deleteSaved(*database_, std::move(where));
    deleted = true;
  } catch (const std::exception&) {
    deleted = false;
  }
  if (!deleted) throw ServerException(kSavedQuestionError, 400);
  co_return kQuestionDeleted;
}
