#pragma once

#include <QCoroTask>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "features/community_questions/domain/entities/school_question.h"

// The community-question area of the service; every operation raises ServerException (status 400)
// on any failure.
class SchoolQuestionRemoteDatasource {
 public:
  virtual ~SchoolQuestionRemoteDatasource() = default;

  // One kind's list; a search text (even empty), filter value (even empty) or item (even 0) that
  // is given goes out, one that is not stays out.
  virtual QCoro::Task<SqData> getSchoolQuestions(qint64 categoryId, std::optional<qint64> itemId, qint64 limit,
                                                 qint64 offset, std::optional<QString> searchText,
                                                 std::optional<QString> selectedFilter) = 0;
  // The signed-in member's own questions.
  virtual QCoro::Task<SqData> getMyQuestions(qint64 limit, qint64 offset) = 0;
  // Posts a question; with `findMatch` the service first looks for similar ones and reports them.
  virtual QCoro::Task<SqCreateData> createQuestion(qint64 categoryId, bool findMatch, std::optional<qint64> catItemId,
                                                   QString question, bool sendNotification) = 0;
};
