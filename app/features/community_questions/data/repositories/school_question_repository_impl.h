#pragma once

#include <memory>

#include "features/community_questions/data/datasources/school_question_remote_datasource.h"
#include "features/community_questions/domain/repositories/school_question_repository.h"

// Passes every call to the service without asking the connectivity checker first: the call's own
// failure says when the connection is gone.
class SchoolQuestionRepositoryImpl : public SchoolQuestionRepository {
 public:
  explicit SchoolQuestionRepositoryImpl(std::shared_ptr<SchoolQuestionRemoteDatasource> remote);

  QCoro::Task<Result<SqData>> getSchoolQuestions(qint64 categoryId, std::optional<qint64> itemId, qint64 limit,
                                                 qint64 offset, std::optional<QString> searchText,
                                                 std::optional<QString> selectedFilter) override;
  QCoro::Task<Result<SqData>> getMyQuestions(qint64 limit, qint64 offset) override;
  QCoro::Task<Result<SqCreateData>> createQuestion(qint64 categoryId, bool findMatch, std::optional<qint64> catItemId,
                                                   QString question, bool sendNotification) override;

 private:
  std::shared_ptr<SchoolQuestionRemoteDatasource> remote_;
};
