#include "core/di/init_dependencies.h"

#include <QDir>
#include <QStandardPaths>

#include "core/di/service_locator.h"
#include "core/network/connection_checker.h"
#include "core/network/reachability_checker.h"
#include "core/startup/app_paths.h"
#include "core/storage/settings_preference_store.h"
#include "core/theme/app_theme_cubit.h"

namespace {

// One routine per feature, called in this order; each registers its data sources,
// repositories and use cases as factories and its state holders as lazy singletons.
// The features that have not landed yet register nothing.
void initAuth() {}
void initAppData() {}
void initRanking() {}
void initEvent() {}
void initNews() {}
void initStore() {}
void initQuestion() {}
void initNovels() {}
void initVideos() {}
void initGroups() {}
void initComments() {}
void initSchoolQuestions() {}
void initMemberAccount() {}
void initPastQuestions() {}
void initStoreMaterials() {}
void initChat() {}
void initCustomization() {}
void initBrochureSyllabus() {}
void initQuickLinks() {}
void initNotification() {}
void initFeeds() {}
void initSystemUser() {}
void initUserActivity() {}
void initTopic() {}

void initShared() {
  ServiceLocator& locator = serviceLocator();
  // The builder returns the one shared checker, so every lookup yields the same object.
  locator.registerFactory<ReachabilityChecker>([] { return ReachabilityChecker::shared(); });
  locator.registerFactory<ConnectionChecker>(
      [&locator] { return std::make_shared<ConnectionCheckerImp>(locator.get<ReachabilityChecker>()); });
  locator.registerLazySingleton<PreferenceStore>(
      [] { return std::make_shared<SettingsPreferenceStore>(QDir(applicationSupportFolder()).filePath("preferences.ini")); });
  // Built in light mode; the stored mode follows once it has been read.
  locator.registerLazySingleton<AppThemeCubit>([&locator] { return makeAppThemeCubit(locator.get<PreferenceStore>()); });
}

}  // namespace

void initDependencies() {
  initAuth();
  initAppData();
  initRanking();
  initEvent();
  initNews();
  initStore();
  initQuestion();
  initNovels();
  initVideos();
  initGroups();
  initComments();
  initSchoolQuestions();
  initMemberAccount();
  initPastQuestions();
  initStoreMaterials();
  initChat();
  initCustomization();
  initBrochureSyllabus();
  initQuickLinks();
  initNotification();
  initFeeds();
  initSystemUser();
  initUserActivity();
  initTopic();
  initShared();
}

std::vector<Provider> appProviders() {
  // In the fixed order of the app-wide holders; each feature adds its holders as it lands.
  auto lookUp = []<class T>() { return Provider::of<T>([] { return serviceLocator().get<T>(); }); };
  return {
      lookUp.operator()<AppThemeCubit>(),
  };
}
