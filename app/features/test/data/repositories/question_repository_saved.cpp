// The saved questions as the use cases see them: the store's texts are successes; only a
// ServerException thrown below becomes a Failure, other errors pass through.

#include "core/network/repository_forms.h"
#include "features/test/data/repositories/question_repository_impl.h"

QCoro::Task<Result<QString>> QuestionRepositoryImpl::saveQuestions(qint64 questionId,
                                                                   std::optional<qint64> systemUserId) {
  return passThroughTask(localDatasource_->saveQuestions(questionId, systemUserId));
}

QCoro::Task<Result<QList<QuestionEntity>>> QuestionRepositoryImpl::getSavedQuestions(
    std::optional<qint64> systemUserId) {
  return passThroughTask(localDatasource_->getSaveQuestions(systemUserId));
}

QCoro::Task<Result<QString>> QuestionRepositoryImpl::clearSaveQuestions(std::optional<qint64> systemUserId) {
  return passThroughTask(localDatasource_->clearSaveQuestions(systemUserId));
}

QCoro::Task<Result<QString>> QuestionRepositoryImpl::deleteSaveQuestions(qint64 questionId) {
  return passThroughTask(localDatasource_->deleteSaveQuestions(questionId));
}
