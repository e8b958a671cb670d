/*
 * Forwards each news call to the remote data source and has passThroughTask turn the plain task
 * into one that yields a Result; arguments go through unchanged and nothing is cached.
 */
#include "features/news/data/repositories/news_repository_impl.h"

#include <utility>

#include "core/network/repository_forms.h"

// The shared pointer is called without a null test, so `remote` must not be null.
NewsRepositoryImpl::NewsRepositoryImpl(std::shared_ptr<RemoteNewsDatasource> remote) : remote_(std::move(remote)) {}

QCoro::Task<Result<FormData>> NewsRepositoryImpl::getFormData() { return passThroughTask(remote_->getFormData()); }

QCoro::Task<Result<NewsFull>> NewsRepositoryImpl::getPosts(std::optional<qint64> categoryId,
                                                           std::optional<qint64> schoolId, int limit, int offset) {
  return passThroughTask(remote_->getPosts(categoryId, schoolId, limit, offset));
}

QCoro::Task<Result<NewsDetails>> NewsRepositoryImpl::getDetails(qint64 id) {
  return passThroughTask(remote_->getDetails(id));
}
