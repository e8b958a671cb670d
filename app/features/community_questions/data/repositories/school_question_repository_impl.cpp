/*
 * Sits between the use cases and the data source and turns each call into a `Result` through
 * `passThrough`. Every method packs its arguments and a share of the data source into a lambda,
 * and that lambda makes the actual call. No state is kept between calls apart from the data source
 * itself.
 */
#include "features/community_questions/data/repositories/school_question_repository_impl.h"

#include "core/network/repository_forms.h"

SchoolQuestionRepositoryImpl::SchoolQuestionRepositoryImpl(std::shared_ptr<SchoolQuestionRemoteDatasource> remote)
    : remote_(std::move(remote)) {}

// The calls hold the data source themselves, so they outlive a dropped repository.
QCoro::Task<Result<SqData>> SchoolQuestionRepositoryImpl::getSchoolQuestions(qint64 categoryId,
                                                                             std::optional<qint64> itemId, qint64 limit,
                                                                             qint64 offset,
                                                                             std::optional<QString> searchText,
                                                                             std::optional<QString> selectedFilter) {
  // Copying `remote_` into the capture, instead of capturing `this`, is what frees the call from
  // the repository's lifetime. The texts are const inside the lambda, so the data source gets
  // copies and the lambda keeps its own.
  return passThrough([remote = remote_, categoryId, itemId, limit, offset, searchText = std::move(searchText),
                      selectedFilter = std::move(selectedFilter)] {
    return remote->getSchoolQuestions(categoryId, itemId, limit, offset, searchText, selectedFilter);
  });
}

QCoro::Task<Result<SqData>> SchoolQuestionRepositoryImpl::getMyQuestions(qint64 limit, qint64 offset) {
  // The limit is handed on unchanged; the choice of page size is left to the data source.
  return passThrough([remote = remote_, limit, offset] { return remote->getMyQuestions(limit, offset); });
}

QCoro::Task<Result<SqCreateData>> SchoolQuestionRepositoryImpl::createQuestion(qint64 categoryId, bool findMatch,
                                                                               std::optional<qint64> catItemId,
                                                                               QString question,
                                                                               bool sendNotification) {
  // `question` is moved into the lambda, so the parameter must not be read after this point.
  return passThrough(
      [remote = remote_, categoryId, findMatch, catItemId, question = std::move(question), sendNotification] {
        return remote->createQuestion(categoryId, findMatch, catItemId, question, sendNotification);
      });
}
