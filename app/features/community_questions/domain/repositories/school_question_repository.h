/*
 * Sets the asynchronous boundary between the community question use cases and the code that gets
 * the data. The two reads share the reply type SqData and the post has its own; a caller awaits
 * the task and has to test the Result before it reads the value.
 */
#pragma once

#include <QCoroTask>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/error/failure.h"
#include "features/community_questions/domain/entities/school_question.h"

// The community questions: the data source's three operations as failure-or-value results.
class SchoolQuestionRepository {
 public:
  virtual ~SchoolQuestionRepository() = default;

  virtual QCoro::Task<Result<SqData>> getSchoolQuestions(qint64 categoryId, std::optional<qint64> itemId, qint64 limit,
                                                         qint64 offset, std::optional<QString> searchText,
                                                         std::optional<QString> selectedFilter) = 0;
  virtual QCoro::Task<Result<SqData>> getMyQuestions(qint64 limit, qint64 offset) = 0;
  // The order differs from SchoolCreateQuestionParams: findMatch comes second here but last there.
  virtual QCoro::Task<Result<SqCreateData>> createQuestion(qint64 categoryId, bool findMatch,
                                                           std::optional<qint64> catItemId, QString question,
                                                           bool sendNotification) = 0;
};
