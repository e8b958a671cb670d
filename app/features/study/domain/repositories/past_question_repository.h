#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include "core/error/failure.h"
#include "features/study/domain/entities/past_question.h"
#include "features/study/domain/entities/past_question_video.h"

// The past questions of the local bank, their filter lists and the video filter of the service.
class PastQuestionRepository {
 public:
  virtual ~PastQuestionRepository() = default;
  // Empty texts and 0 ids or year are no filter.
  virtual QCoro::Task<Result<PastQuestion>> getPastQuestions(QString type, int limit, qint64 novelId, int offset,
                                                             QString search, QString questionType, qint64 subject,
                                                             qint64 topic, int examYear) = 0;
  virtual QCoro::Task<Result<FilterOptions>> getFilterOptions(qint64 subjectId) = 0;
  virtual QCoro::Task<Result<QList<int>>> getExamYear() = 0;
  virtual QCoro::Task<Result<VideoFilter>> getVideoFilter() = 0;
  virtual QCoro::Task<Result<QList<PastQuestionVideo>>> getVideos(int limit, int offset, QString sort, qint64 subjectId,
                                                                  QString examType, std::optional<int> examYear) = 0;
};
