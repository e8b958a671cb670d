#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include "features/study/domain/entities/video.h"

// The lesson-video calls of the service; each raises ServerException on failure.
class RemoteVideoDatasource {
 public:
  virtual ~RemoteVideoDatasource() = default;
  virtual QCoro::Task<QList<Video>> getVideos(int limit, int offset, QString sort, int subjectId) = 0;
  virtual QCoro::Task<QList<VideoData>> getData() = 0;
  virtual QCoro::Task<VideoDetails> getVideo(QString id) = 0;
};
