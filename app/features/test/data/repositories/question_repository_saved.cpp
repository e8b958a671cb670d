// The saved questions as the use cases see them: the store's texts are successes; only a
// ServerException thrown below becomes a Failure, other errors pass through.

#include "core/error/server_exception.h"
#include "features/test/data/repositories/question_repository_impl.h"

namespace {

template <class T>
QCoro::Task<Result<T>> folded(QCoro::Task<T> task) {
  std::optional<Failure> failure;
  try {
    T value = co_await std::move(task);
    co_return value;
  } catch (const ServerException& error) {
    failure = Failure{error.message};
  }
  co_return std::unexpected(std::move(*failure));
}

}  // namespace

QCoro::Task<Result<QString>> QuestionRepositoryImpl::saveQuestions(qint64 questionId,
                                                                   std::optional<qint64> systemUserId) {
  return folded(localDatasource_->saveQuestions(questionId, systemUserId));
}

QCoro::Task<Result<QList<QuestionEntity>>> QuestionRepositoryImpl::getSavedQuestions(
    std::optional<qint64> systemUserId) {
  return folded(localDatasource_->getSaveQuestions(systemUserId));
}

QCoro::Task<Result<QString>> QuestionRepositoryImpl::clearSaveQuestions(std::optional<qint64> systemUserId) {
  return folded(localDatasource_->clearSaveQuestions(systemUserId));
}

QCoro::Task<Result<QString>> QuestionRepositoryImpl::deleteSaveQuestions(qint64 questionId) {
  return folded(localDatasource_->deleteSaveQuestions(questionId));
}
