#pragma once

#include <QCoroTask>
#include <QString>

#include "features/store/domain/entities/material.h"

// The study-material catalogues of the service; each raises ServerException (status 400).
class StoreMaterialsRemoteDataSource {
 public:
  virtual ~StoreMaterialsRemoteDataSource() = default;
  virtual QCoro::Task<MaterialData> getMaterials(QString categoryId, QString course, QString school, int page,
                                                 QString keyword) = 0;
  virtual QCoro::Task<MaterialData> getPostUTME(int page, QString keyword, QString school) = 0;
};

// Public calls judged by HTTP 200; "Unexpected Error " and the error's text otherwise. A filter
// of "0" is left out of the query; an empty keyword too, for project materials only.
class StoreMaterialsRemoteDataSourceImpl : public StoreMaterialsRemoteDataSource {
 public:
  QCoro::Task<MaterialData> getMaterials(QString categoryId, QString course, QString school, int page,
                                         QString keyword) override;
  QCoro::Task<MaterialData> getPostUTME(int page, QString keyword, QString school) override;
};
