/*
 * Turns a subject id into a topic query on the shared question repository, whose list or error
 * goes back to the caller unchanged.
 */
#pragma once

#include <QList>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/test/domain/repositories/question_repository.h"

struct GetSubjectTopicsParams {
  // The default 0 is not caught here: it reaches the repository like any other id.
  qint64 subjectId = 0;

  bool operator==(const GetSubjectTopicsParams&) const = default;
};

// The topics of one subject, fresh when online, stored otherwise.
class GetSubjectTopics : public UseCase<QList<TopicEntity>, GetSubjectTopicsParams> {
 public:
  explicit GetSubjectTopics(std::shared_ptr<QuestionRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QList<TopicEntity>>> call(GetSubjectTopicsParams params) override {
    return repository_->getSubjectTopics(params.subjectId);
  }

 private:
  std::shared_ptr<QuestionRepository> repository_;
};
