#pragma once

#include <QCoroTask>
#include <QList>
#include <QtGlobal>
#include <optional>

#include "core/common/model/app_data_model.h"
#include "core/common/profile/profile.h"

// The service's start-up data and member profiles. Both calls are public (no header) and
// raise only ServerException.
class AppDataRemoteDataSource {
 public:
  virtual ~AppDataRemoteDataSource() = default;

  // GET /api/app/app_data?device_type=mobile; any failure other than the service's own refusal
  // ends in "Opps, something went wrong", a dead network included.
  virtual QCoro::Task<QList<AppDataModel>> getData() = 0;
  // GET /api/members/v2/profile?user_id=…[&auth_id=…]; any failure other than the service's
  // refusal ends in "Unexpected Error", a dead network and a malformed reply included.
  virtual QCoro::Task<Profile> getProfile(qint64 id, std::optional<qint64> userId) = 0;
};

// The remote source over the shared remote-call helper.
class AppDataRemoteDataSourceImpl : public AppDataRemoteDataSource {
 public:
  QCoro::Task<QList<AppDataModel>> getData() override;
  QCoro::Task<Profile> getProfile(qint64 id, std::optional<qint64> userId) override;
};
