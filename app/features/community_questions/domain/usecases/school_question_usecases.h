/*
 * Wraps each repository operation in a use case that takes one comparable parameter struct, so a
 * bloc hands over a single value and awaits a Result. The use cases hold nothing but the shared
 * repository and pass its reply on unchanged. For the two list reads the offset alone chooses the
 * page, as the row count is fixed in the calls.
 */
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

#include "core/usecase/usecase.h"
#include "features/community_questions/domain/repositories/school_question_repository.h"

// One page of a kind's list: 22 questions from `offset`.
struct SchoolQuestionParams {
  qint64 limit = 22;
  qint64 offset = 0;
  std::optional<QString> searchText;
  // The request value of a question type ("" for all).
  std::optional<QString> selectedFilter;
  // 1 school based, 2 academic based.
  qint64 categoryId = 1;
  // The institution (school based) or subject (academic based).
  std::optional<qint64> itemId;
  bool operator==(const SchoolQuestionParams&) const = default;
};

struct MyQuestionParams {
  qint64 limit = 22;
  qint64 offset = 0;
  bool operator==(const MyQuestionParams&) const = default;
};

struct SchoolCreateQuestionParams {
  qint64 categoryId = 1;
  std::optional<qint64> catItemId;
  // As typed, not trimmed.
  QString question;
  bool sendNotification = true;
  bool findMatch = true;
  bool operator==(const SchoolCreateQuestionParams&) const = default;
};

class GetSchoolQuestions : public UseCase<SqData, SchoolQuestionParams> {
 public:
  explicit GetSchoolQuestions(std::shared_ptr<SchoolQuestionRepository> repository)
      : repository_(std::move(repository)) {}
  QCoro::Task<Result<SqData>> call(SchoolQuestionParams params) override {
    // The row count is a literal and params.limit is not read, so another page size has to be set
    // here as well. The blocs compute their offsets from the same 22: page 3 starts at (3 - 1) *
    // 22 = 44.
    return repository_->getSchoolQuestions(params.categoryId, params.itemId, 22, params.offset, params.searchText,
                                           params.selectedFilter);
  }

 private:
  std::shared_ptr<SchoolQuestionRepository> repository_;
};

class GetMyQuestions : public UseCase<SqData, MyQuestionParams> {
 public:
  explicit GetMyQuestions(std::shared_ptr<SchoolQuestionRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<SqData>> call(MyQuestionParams params) override {
    // The same fixed 22 as in GetSchoolQuestions; it has to match MyQuestionBloc::kPageSize.
    return repository_->getMyQuestions(22, params.offset);
  }

 private:
  std::shared_ptr<SchoolQuestionRepository> repository_;
};

// Posts a question (the page of the same name is questions::CreateQuestion).
class CreateQuestion : public UseCase<SqCreateData, SchoolCreateQuestionParams> {
 public:
  explicit CreateQuestion(std::shared_ptr<SchoolQuestionRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<SqCreateData>> call(SchoolCreateQuestionParams params) override {
    // The fields are put into the repository's order by hand. findMatch and sendNotification are
    // both bool, so swapping them would still compile.
    return repository_->createQuestion(params.categoryId, params.findMatch, params.catItemId, params.question,
                                       params.sendNotification);
  }

 private:
  std::shared_ptr<SchoolQuestionRepository> repository_;
};
