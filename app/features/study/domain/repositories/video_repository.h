#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include "core/error/failure.h"
#include "features/study/domain/entities/video.h"

// The lesson videos, their subjects and one video's details as failure-or-value results.
class VideoRepository {
 public:
  virtual ~VideoRepository() = default;
  virtual QCoro::Task<Result<QList<Video>>> getVideos(int limit, int offset, QString sort, int subjectId) = 0;
  virtual QCoro::Task<Result<QList<VideoData>>> getData() = 0;
  virtual QCoro::Task<Result<VideoDetails>> getVideo(QString id) = 0;
};
