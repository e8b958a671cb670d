#pragma once

#include <memory>
#include <utility>

#include "core/network/connection_checker.h"
#include "features/study/data/datasources/local_novel_datasource.h"
#include "features/study/data/datasources/remote_novel_datasource.h"
#include "features/study/domain/repositories/novel_repository.h"

// Online: fetches, keeps the chapters and then the novels, and answers the fetched list (with
// its exam types). Offline: the kept copy, or "No internet connection" when there is none.
class NovelRepositoryImpl : public NovelRepository {
 public:
  NovelRepositoryImpl(std::shared_ptr<RemoteNovelDatasource> remote, std::shared_ptr<LocalNovelDatasource> local,
                      std::shared_ptr<ConnectionChecker> connectionChecker)
      : remote_(std::move(remote)), local_(std::move(local)), connectionChecker_(std::move(connectionChecker)) {}

  QCoro::Task<Result<QList<novels::Novel>>> getNovels() override;

 private:
  std::shared_ptr<RemoteNovelDatasource> remote_;
  std::shared_ptr<LocalNovelDatasource> local_;
  std::shared_ptr<ConnectionChecker> connectionChecker_;
};
