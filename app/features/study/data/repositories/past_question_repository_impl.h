#pragma once

#include <memory>

#include "features/study/data/datasources/past_question_local_datasource.h"
#include "features/study/data/datasources/past_question_remote_datasource.h"
#include "features/study/domain/repositories/past_question_repository.h"

// The past questions over the local bank and the service. A failure of either source, the
// service's refusal or a database error alike, becomes a Failure with its message.
class PastQuestionRepositoryImpl : public PastQuestionRepository {
 public:
  PastQuestionRepositoryImpl(std::shared_ptr<PastQuestionLocalDatasource> local,
                             std::shared_ptr<PastQuestionRemoteDatasource> remote)
      : local_(std::move(local)), remote_(std::move(remote)) {}

  QCoro::Task<Result<PastQuestion>> getPastQuestions(QString type, int limit, qint64 novelId, int offset,
                                                     QString search, QString questionType, qint64 subject, qint64 topic,
                                                     int examYear) override;
  QCoro::Task<Result<FilterOptions>> getFilterOptions(qint64 subjectId) override;
  QCoro::Task<Result<QList<int>>> getExamYear() override;
  QCoro::Task<Result<VideoFilter>> getVideoFilter() override;
  QCoro::Task<Result<QList<PastQuestionVideo>>> getVideos(int limit, int offset, QString sort, qint64 subjectId,
                                                          QString examType, std::optional<int> examYear) override;

 private:
  std::shared_ptr<PastQuestionLocalDatasource> local_;
  std::shared_ptr<PastQuestionRemoteDatasource> remote_;
};
