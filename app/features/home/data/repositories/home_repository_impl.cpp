/*
 * Wraps the remote source's feed task into one that yields a Result.
 */
#include "features/home/data/repositories/home_repository_impl.h"

#include "core/network/repository_forms.h"

QCoro::Task<Result<HomeFeed>> HomeRepositoryImpl::getHomeFeeds() { return passThroughTask(remote_->getHomeFeeds()); }
