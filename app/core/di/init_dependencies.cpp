#include "core/di/init_dependencies.h"

#include <QDir>
#include <QStandardPaths>

#include "core/di/service_locator.h"
#include "core/network/connection_checker.h"
#include "core/network/reachability_checker.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/data/datasources/database/database.h"
#include "core/storage/memory_preference_store.h"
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
  locator.registerLazySingleton<PreferenceStore>([]() -> std::shared_ptr<PreferenceStore> {
    const auto folder = applicationSupportFolder();
    if (!folder) {
      // Without a folder of its own the run still works; its choices are not kept.
      qWarning("No application-support folder: preferences are kept for this run only");
      return std::make_shared<MemoryPreferenceStore>();
    }
    return std::make_shared<SettingsPreferenceStore>(QDir(*folder).filePath(QStringLiteral("preferences.ini")));
  });
  // The file opens and upgrades on the database's own worker; statements wait for it.
  locator.registerLazySingleton<Database>([] { return std::make_shared<Database>(connect()); });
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
