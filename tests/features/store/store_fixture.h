#pragma once

// The store over real parts: a SQLite file and a preference file in a temporary folder, the fake
// service's demo store on loopback, and the real sources, repositories and holders on top. Only
// the connectivity answer and the member's token are the test's.

#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/apis/service_address.h"
#include "core/data/datasources/database/database.h"
#include "core/network/remote_call.h"
#include "core/storage/settings_preference_store.h"
#include "fake_service/store_routes.h"
#include "features/store/data/datasources/local_store_datasource.h"
#include "features/store/data/datasources/store_materials_remote_data_source.h"
#include "features/store/data/datasources/store_remote_data_source.h"
#include "features/store/data/repositories/store_material_repository_impl.h"
#include "features/store/data/repositories/store_repository_impl.h"
#include "support/await.h"
#include "support/eventually.h"
#include "support/fake_service.h"
#include "support/temp_dir.h"

inline const QString kStoreToken = QStringLiteral("tok-ada-123");

class SwitchedConnection : public ConnectionChecker {
 public:
  bool online = true;
  QCoro::Task<bool> isConnected() override { co_return online; }
};

template <class T, class Variant>
bool holds(const Variant& state) {
  return std::holds_alternative<T>(state);
}

struct StoreFixture {
  TestDir dir;
  FakeService service;
  ServiceAddress::Override address{QString::fromStdString(service.baseUrl())};
  StoreRoutes routes{service};
  std::shared_ptr<Database> database = std::make_shared<Database>(connect(dir.filePath(QStringLiteral("store.db"))));
  std::shared_ptr<LocalStoreDatasourceImpl> local = std::make_shared<LocalStoreDatasourceImpl>(database);
  std::shared_ptr<SwitchedConnection> connection = std::make_shared<SwitchedConnection>();
  std::shared_ptr<StoreRepositoryImpl> repository =
      std::make_shared<StoreRepositoryImpl>(connection, std::make_shared<StoreRemoteDataSourceImpl>(), local);

  StoreFixture() {
    setTokenSource([]() -> QCoro::Task<std::optional<QString>> { co_return kStoreToken; });
  }
  // Writes that loads leave behind finish before the folder goes: the worker runs statements in
  // arrival order, so one more read waits for them.
  ~StoreFixture() {
    awaitTask(database->customSelect(QStringLiteral("SELECT 1")));
    setTokenSource({});
  }

  std::shared_ptr<PreferenceStore> preferences() const {
    return std::make_shared<SettingsPreferenceStore>(dir.filePath(QStringLiteral("preferences.ini")));
  }

  // The requests the service received for one path, in order.
  std::vector<RecordedRequest> requestsFor(const std::string& path) const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : service.requests())
      if (request.path == path) found.push_back(request);
    return found;
  }
};
