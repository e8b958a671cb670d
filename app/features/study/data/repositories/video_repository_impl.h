#pragma once

#include <memory>

#include "features/study/data/datasources/remote_video_datasource.h"
#include "features/study/domain/repositories/video_repository.h"

// Passes the remote source's results through; it asks no connectivity checker, so an offline
// read fails with the source's own "No internet connection".
class VideoRepositoryImpl : public VideoRepository {
 public:
  explicit VideoRepositoryImpl(std::shared_ptr<RemoteVideoDatasource> remote);

  QCoro::Task<Result<QList<Video>>> getVideos(int limit, int offset, QString sort, int subjectId) override;
  QCoro::Task<Result<QList<VideoData>>> getData() override;
  QCoro::Task<Result<VideoDetails>> getVideo(QString id) override;

 private:
  std::shared_ptr<RemoteVideoDatasource> remote_;
};
