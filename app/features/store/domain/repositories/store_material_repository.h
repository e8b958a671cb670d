/*
 * Sets the contract through which the use cases ask for study materials, without knowing where a
 * page comes from. Failures arrive inside the Result.
 */
#pragma once

#include <QCoroTask>
#include <QString>

#include "core/error/failure.h"
#include "features/store/domain/entities/material.h"

// The two study-material catalogues, one page at a time.
class StoreMaterialRepository {
 public:
  virtual ~StoreMaterialRepository() = default;
  // The school comes before the page here but last in getPostUTME, so check the order when adding
  // a call.
  virtual QCoro::Task<Result<MaterialData>> getMaterials(QString categoryId, QString course, QString school, int page,
                                                         QString keyword) = 0;
  virtual QCoro::Task<Result<MaterialData>> getPostUTME(int page, QString keyword, QString school) = 0;
};
