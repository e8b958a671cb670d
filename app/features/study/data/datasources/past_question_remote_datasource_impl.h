#pragma once

#include "features/study/data/datasources/past_question_remote_datasource.h"

// The past-question reads of the service, public and without a token.
class PastQuestionRemoteDatasourceImpl : public PastQuestionRemoteDatasource {
 public:
  QCoro::Task<VideoFilter> getFilters() override;
  QCoro::Task<QList<PastQuestionVideo>> getVideos(int limit, int offset, QString sort, qint64 subjectId,
                                                  QString examType, std::optional<int> examYear) override;
};
