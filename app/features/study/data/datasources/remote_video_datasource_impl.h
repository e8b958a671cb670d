#pragma once

#include <memory>

#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/study/data/datasources/remote_video_datasource.h"

// The list and subject reads are public envelope calls ("An unexpected error occurred" for a
// reply that cannot be read); the details read carries the member's token, is judged by its
// HTTP status and ends any other error in "An unexpected error occurred " and the error's text.
class RemoteVideoDatasourceImpl : public RemoteVideoDatasource {
 public:
  explicit RemoteVideoDatasourceImpl(std::shared_ptr<AuthUserDataLocalSource> session);

  QCoro::Task<QList<Video>> getVideos(int limit, int offset, QString sort, int subjectId) override;
  QCoro::Task<QList<VideoData>> getData() override;
  QCoro::Task<VideoDetails> getVideo(QString id) override;

 private:
  std::shared_ptr<AuthUserDataLocalSource> session_;
};
