/*
 * Asks the shared question repository for a single topic by its id and returns the topic or the
 * error just as it arrives.
 */
#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/test/domain/repositories/question_repository.h"

struct GetTopicContentParams {
  qint64 topicId = 0;

  // Compares by value: two requests for topic 7 are equal, requests for 7 and 8 are not.
  bool operator==(const GetTopicContentParams&) const = default;
};

// One topic with its note, kept for offline reading.
class GetTopicContent : public UseCase<TopicEntityData, GetTopicContentParams> {
 public:
  explicit GetTopicContent(std::shared_ptr<QuestionRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<TopicEntityData>> call(GetTopicContentParams params) override {
    return repository_->getTopicContent(params.topicId);
  }

 private:
  std::shared_ptr<QuestionRepository> repository_;
};
