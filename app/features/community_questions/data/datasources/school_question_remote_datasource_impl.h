#pragma once

#include <memory>

#include "features/community_questions/data/datasources/school_question_remote_datasource.h"

class AuthUserDataLocalSource;

// Calls the service with the member's token ("null" for a guest). The list succeeds on HTTP 200
// alone; the own list and the post need HTTP 200 with "status" 1. The own list names the member by
// the stored member's id.
class SchoolQuestionRemoteDatasourceImpl : public SchoolQuestionRemoteDatasource {
 public:
  explicit SchoolQuestionRemoteDatasourceImpl(std::shared_ptr<AuthUserDataLocalSource> session);

  QCoro::Task<SqData> getSchoolQuestions(qint64 categoryId, std::optional<qint64> itemId, qint64 limit, qint64 offset,
                                         std::optional<QString> searchText,
                                         std::optional<QString> selectedFilter) override;
  QCoro::Task<SqData> getMyQuestions(qint64 limit, qint64 offset) override;
  QCoro::Task<SqCreateData> createQuestion(qint64 categoryId, bool findMatch, std::optional<qint64> catItemId,
                                           QString question, bool sendNotification) override;

 private:
  std::shared_ptr<AuthUserDataLocalSource> session_;
};
