#pragma once

#include <QCoroTask>
#include <QList>

#include "core/error/failure.h"
#include "features/study/domain/entities/novel.h"

// The novels: from the service while online (and kept), from the kept copy offline.
class NovelRepository {
 public:
  virtual ~NovelRepository() = default;
  virtual QCoro::Task<Result<QList<novels::Novel>>> getNovels() = 0;
};
