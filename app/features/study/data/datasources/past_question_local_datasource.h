#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include "features/study/domain/entities/past_question.h"

// The past questions of the local bank: one page with its count, and the filter lists.
class PastQuestionLocalDatasource {
 public:
  virtual ~PastQuestionLocalDatasource() = default;
  // Empty texts and 0 ids or year are no filter.
  virtual QCoro::Task<PastQuestion> getPastQuestions(QString type, int limit, qint64 novelId, int offset,
                                                     QString search, QString questionType, qint64 subject, qint64 topic,
                                                     int examYear) = 0;
  virtual QCoro::Task<FilterOptions> getFilterOptions(qint64 subjectId) = 0;
  // The distinct exam years of the whole bank, newest first.
  virtual QCoro::Task<QList<int>> getExamYears() = 0;
};
