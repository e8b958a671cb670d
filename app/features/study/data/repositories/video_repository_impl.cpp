/*
 * Hands each request to the remote source and gives the returned task to passThroughTask, which
 * supplies the Result form that the interface promises. The methods keep no state between calls
 * and store nothing.
 */
#include "features/study/data/repositories/video_repository_impl.h"

#include <utility>

#include "core/network/repository_forms.h"

VideoRepositoryImpl::VideoRepositoryImpl(std::shared_ptr<RemoteVideoDatasource> remote) : remote_(std::move(remote)) {}

QCoro::Task<Result<QList<Video>>> VideoRepositoryImpl::getVideos(int limit, int offset, QString sort, int subjectId) {
  return passThroughTask(remote_->getVideos(limit, offset, std::move(sort), subjectId));
}

QCoro::Task<Result<QList<VideoData>>> VideoRepositoryImpl::getData() { return passThroughTask(remote_->getData()); }

QCoro::Task<Result<VideoDetails>> VideoRepositoryImpl::getVideo(QString id) {
  return passThroughTask(remote_->getVideo(std::move(id)));
}
