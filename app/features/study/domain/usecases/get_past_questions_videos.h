#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/study/domain/repositories/past_question_repository.h"

// One page of the past-question videos of a subject, type and year, from the service.
class GetPastQuestionsVideos : public UseCase<QList<PastQuestionVideo>, PQVideoParams> {
 public:
  explicit GetPastQuestionsVideos(std::shared_ptr<PastQuestionRepository> repository)
      : repository_(std::move(repository)) {}

  // The page size and order are always the service's 22 and "newest".
  QCoro::Task<Result<QList<PastQuestionVideo>>> call(PQVideoParams params) override {
    const PQVideoParams fixed;
    return repository_->getVideos(fixed.limit, params.offset, fixed.sort, params.subjectId, std::move(params.examType),
                                  params.examYear);
  }

 private:
  std::shared_ptr<PastQuestionRepository> repository_;
};
