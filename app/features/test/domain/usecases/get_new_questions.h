#pragma once

#include <QList>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/test/domain/repositories/question_repository.h"

// The starter download's request; the repository asks for its fixed set whatever these say.
struct GetNewQuestionsParams {
  int limit = 500;
  int offset = 0;

  bool operator==(const GetNewQuestionsParams&) const = default;
};

// Fills an empty bank with the starter set; a bank that holds questions answers at once.
class GetNewQuestions : public UseCase<QList<QuestionEntity>, GetNewQuestionsParams> {
 public:
  explicit GetNewQuestions(std::shared_ptr<QuestionRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QList<QuestionEntity>>> call(GetNewQuestionsParams) override {
    return repository_->getQuestions();
  }

 private:
  std::shared_ptr<QuestionRepository> repository_;
};
