#pragma once

#include <QCoroTask>
#include <QList>

#include "features/study/domain/entities/novel.h"

// The service's novels, each with every chapter; every failure is a ServerException.
class RemoteNovelDatasource {
 public:
  virtual ~RemoteNovelDatasource() = default;
  virtual QCoro::Task<QList<novels::Novel>> getNovels() = 0;
};
