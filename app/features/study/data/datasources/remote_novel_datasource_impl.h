#pragma once

#include "features/study/data/datasources/remote_novel_datasource.h"

// Two public GETs, the novels and then the chapters; only the novels reply's envelope decides.
class RemoteNovelDatasourceImpl : public RemoteNovelDatasource {
 public:
  QCoro::Task<QList<novels::Novel>> getNovels() override;
};
