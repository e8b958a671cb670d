#pragma once

#include <QList>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/test/domain/repositories/question_repository.h"

// Refreshes the topic list from the service; the list is stored in the background.
class GetTopics : public UseCase<QList<TopicEntity>, NoParam> {
 public:
  explicit GetTopics(std::shared_ptr<QuestionRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QList<TopicEntity>>> call(NoParam) override { return repository_->getTopics(); }

 private:
  std::shared_ptr<QuestionRepository> repository_;
};
