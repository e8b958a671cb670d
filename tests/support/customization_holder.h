#pragma once

// The app-wide customisation holder over an in-memory preference store and a service that never
// answers (nothing listens on port 1), for views that follow switched-off features.

#include <QList>
#include <QUrl>
#include <memory>

#include "core/network/connection_checker.h"
#include "core/network/reachability_checker.h"
#include "core/storage/memory_preference_store.h"
#include "features/customization/data/datasources/app_customization_remote_data_source.h"
#include "features/customization/data/repositories/app_customization_repository_impl.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "support/await.h"

inline std::shared_ptr<AppCustomizationCubit> makeCustomizationHolder() {
  auto repository = std::make_shared<AppCustomizationRepositoryImpl>(
      std::make_shared<AppCustomizationLocalDataSourceImpl>(std::make_shared<MemoryPreferenceStore>()),
      std::make_shared<AppCustomizationRemoteDataSourceImpl>(),
      std::make_shared<ConnectionCheckerImp>(std::make_shared<ReachabilityChecker>(
          QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:1/probe"))}, QUrl(QStringLiteral("http://127.0.0.1:1")))));
  return std::make_shared<AppCustomizationCubit>(std::make_shared<GetAppCustomization>(repository),
                                                 std::make_shared<SetAppCustomization>(repository));
}

// Switches off exactly the features `ids` (the service's feature ids, value(MobileAppFeatured)).
inline void switchOff(AppCustomizationCubit& holder, QList<int> ids) {
  AppCustomization custom;
  custom.disabledFeatures = std::move(ids);
  awaitTask(holder.setCustomization(std::move(custom)));
}
