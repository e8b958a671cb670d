/*
 * Unpacks the request and hands its mode, subjects and simulator to the question repository, whose
 * draw or error is returned unchanged.
 */
#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/test/domain/entities/questions_by_subject.h"
#include "features/test/domain/repositories/question_repository.h"
#include "features/test/domain/usecases/get_waec_neco_questions_params.h"

// Draws a WAEC or NECO exam from the local bank, each subject by its own metadata.
class GetWaecNecoQuestions : public UseCase<QuestionsBySubject, GetWaecNecoQuestionsParams> {
 public:
  explicit GetWaecNecoQuestions(std::shared_ptr<QuestionRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QuestionsBySubject>> call(GetWaecNecoQuestionsParams params) override {
    // objNo and theoryNo are not passed on, so setting them does not alter this draw; mode and
    // subjects are moved from and must not be read afterwards.
    return repository_->getWaecNecoRandomQuestions(std::move(params.mode), std::move(params.subjects),
                                                   params.simulator);
  }

 private:
  std::shared_ptr<QuestionRepository> repository_;
};
