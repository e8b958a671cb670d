// The load and store of AppCustomizationCubit over the real repository, store and remote
// source: what its listeners see, what reaches the service, and what stays stored.
#include <gtest/gtest.h>

#include <QTest>
#include <stdexcept>
#include <vector>

#include "customization_fixture.h"

namespace app_customization_load_test {

// The app name of a published customisation; none when the state holds none.
std::optional<QString> appNameOf(const AppCustomizationInitial& state) {
  if (!state.customization) return std::nullopt;
  return state.customization->appName;
}

// Runs the event loop until the stored copy has that app name; the background fetch is not
// awaited by anyone, so this is how a test sees it finish.
bool waitUntilStored(const CustomizationFixture& f, const QString& appName) {
  return QTest::qWaitFor([&] { return f.storedAppName() == appName; }, 20000);
}

// Asks the service once more and waits for the reply, so a fetch started earlier would have
// reached it by now.
void askOnceMore() {
  AppCustomizationRemoteDataSourceImpl remote;
  try {
    awaitTask(remote.getCustomization());
  } catch (const ServerException&) {
  }
}

void store(CustomizationFixture& f, const QString& appName) {
  awaitTask(f.local->setCustomization(AppCustomizationModel::fromJson(customSettings(appName.toStdString()))));
}

TEST(AppCustomizationLoad, FetchIsStoredInTheBackgroundAndPublishedOnceStored) {
  CustomizationFixture f;
  f.serve(customSettings("First"));
  auto cubit = f.cubit();
  EXPECT_EQ(std::get<AppCustomizationInitial>(cubit->state()), (AppCustomizationInitial{nullptr, false}));
  auto seen = record(*cubit);

  // The first run has no copy yet: readers see none until the service's copy is stored, and then
  // that copy without another load (the views follow it at start, not when a page reloads).
  awaitTask(cubit->getCustomization());
  ASSERT_EQ(seen->states.size(), 2u);
  EXPECT_EQ(seen->states[0], (AppCustomizationInitial{nullptr, true}));
  EXPECT_EQ(seen->states[1], (AppCustomizationInitial{nullptr, false}));
  ASSERT_TRUE(waitUntilStored(f, "First"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen->states.size() == 3u; }, 20000));
  EXPECT_FALSE(seen->states[2].loading);
  EXPECT_EQ(appNameOf(seen->states[2]), "First");
  EXPECT_EQ(seen->states[2].customization->disabledFeatures, (QList<int>{33, 38}));

  // The next load publishes the stored copy without waiting for its own fetch, whose reply
  // is held back here far longer than a load takes.
  FakeReply slow = FakeReply::json(200, startUpReply(customSettings("Second")));
  slow.delay = std::chrono::milliseconds(3000);
  f.service.on("GET", kStartUpData, slow);
  awaitTask(cubit->getCustomization());
  EXPECT_EQ(f.storedAppName(), "First") << "the load waited for the fetch";
  ASSERT_EQ(seen->states.size(), 5u);
  // The copy held stays in force while the load runs.
  EXPECT_EQ(seen->states[3], (AppCustomizationInitial{seen->states[2].customization, true}));
  EXPECT_FALSE(seen->states[4].loading);
  EXPECT_EQ(appNameOf(seen->states[4]), "First");
  ASSERT_TRUE(waitUntilStored(f, "Second"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return appNameOf(seen->states.back()) == "Second"; }, 20000));

  f.serve(customSettings("Third"));
  awaitTask(cubit->getCustomization());
  // Waited for, so that no write is still under way when the test's folder goes.
  ASSERT_TRUE(waitUntilStored(f, "Third"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return appNameOf(seen->states.back()) == "Third"; }, 20000));
  EXPECT_FALSE(seen->states.back().loading);
  EXPECT_EQ(f.service.requestCount(), 3u);
}

// A sign-in stores the copy its reply carries: the holder publishes it at once, and a copy with
// the same contents is not published twice.
TEST(AppCustomizationLoad, FollowsACopyStoredBySignInWithoutALoad) {
  CustomizationFixture f;
  f.online = false;
  auto cubit = f.cubit();
  awaitTask(cubit->getCustomization());
  auto seen = record(*cubit);
  // The sign-in's store: another instance over the same preferences, as the auth repository has.
  AppCustomizationLocalDataSourceImpl signIn(f.preferences);
  awaitTask(signIn.setCustomization(AppCustomizationModel::fromJson(customSettings("Signed in"))));
  ASSERT_EQ(seen->states.size(), 1u);
  EXPECT_EQ(appNameOf(seen->states[0]), "Signed in");
  EXPECT_EQ(disabledFeatures(cubit->state()), (QList<int>{33, 38}));
  awaitTask(signIn.setCustomization(AppCustomizationModel::fromJson(customSettings("Signed in"))));
  EXPECT_EQ(seen->states.size(), 1u);
}

// A page that loads the customisation again (the test page, the about page) never drops the one
// held, for a moment or for good: readers see the service's switched-off features and logo all
// along, whether the stored copy is read, unreadable by now, or gone.
TEST(AppCustomizationLoad, AReloadNeverDropsTheCustomisationHeld) {
  const std::vector<std::pair<const char*, std::optional<QString>>> rows{
      {"the stored copy", std::nullopt}, {"an unreadable copy", QStringLiteral("{not json")}, {"no copy", QString()}};
  for (const auto& [name, cachedText] : rows) {
    SCOPED_TRACE(name);
    CustomizationFixture f;
    f.online = false;
    store(f, "Held");
    auto cubit = f.cubit();
    awaitTask(cubit->getCustomization());
    ASSERT_EQ(appNameOf(std::get<AppCustomizationInitial>(cubit->state())), "Held");
    if (cachedText && cachedText->isEmpty()) {
      f.preferences->remove(AppCustomizationLocalDataSource::kAppCustomization);
    } else if (cachedText) {
      f.preferences->setString(AppCustomizationLocalDataSource::kAppCustomization, *cachedText);
    }
    auto seen = record(*cubit);
    awaitTask(cubit->getCustomization());
    ASSERT_FALSE(seen->states.empty());
    for (const AppCustomizationInitial& state : seen->states) {
      EXPECT_EQ(appNameOf(state), "Held") << "a state dropped the customisation";
      EXPECT_EQ(disabledFeatures(state), (QList<int>{33, 38}));
      ASSERT_TRUE(state.customization);
      EXPECT_EQ(state.customization->appLogo, QStringLiteral("logos/app.png"));
    }
    EXPECT_FALSE(seen->states.back().loading);
  }
}

struct LoadRow {
  const char* name;
  bool online;
  std::optional<QString> cachedText;  // the raw text under "APP_CUSTOMIZATION"; none: nothing stored
  std::optional<QString> published;   // app name of the final state; none: no customisation
  bool fetches;
};

TEST(AppCustomizationLoad, PublishesTheCachedCopyAndFetchesOnlyWhenOnlineAndReadable) {
  const QString cached =
      QString::fromStdString(AppCustomizationModel::fromJson(customSettings("Cached")).toJson().dump());
  Json wrongType = Json::parse(cached.toStdString());
  wrongType["disabled_features"] = "['33']";  // the service's form is not the cached one
  const std::vector<LoadRow> rows{
      {"first run offline", false, std::nullopt, std::nullopt, false},
      {"cached copy offline", false, cached, QStringLiteral("Cached"), false},
      {"cached copy online", true, cached, QStringLiteral("Cached"), true},
      {"first run online", true, std::nullopt, std::nullopt, true},
      {"unreadable copy online", true, QStringLiteral("{not json"), std::nullopt, false},
      {"copy of the wrong shape online", true, QString::fromStdString(wrongType.dump()), std::nullopt, false},
  };
  for (const LoadRow& row : rows) {
    SCOPED_TRACE(row.name);
    CustomizationFixture f;
    f.online = row.online;
    f.serve(customSettings("Fresh"));
    if (row.cachedText) f.preferences->setString(AppCustomizationLocalDataSource::kAppCustomization, *row.cachedText);
    auto cubit = f.cubit();
    auto seen = record(*cubit);

    awaitTask(cubit->getCustomization());

    ASSERT_EQ(seen->states.size(), 2u);
    EXPECT_EQ(seen->states[0], (AppCustomizationInitial{nullptr, true}));
    EXPECT_FALSE(seen->states[1].loading);
    EXPECT_EQ(appNameOf(seen->states[1]), row.published);
    if (row.fetches) {
      EXPECT_TRUE(waitUntilStored(f, "Fresh"));
    } else {
      askOnceMore();
      EXPECT_EQ(f.service.requestCount(), 1u) << "only the test's own request";
      EXPECT_EQ(f.preferences->getString(AppCustomizationLocalDataSource::kAppCustomization), row.cachedText);
    }
  }
}

struct FetchFailureRow {
  const char* name;
  std::string reply;
  bool serviceUp;
};

TEST(AppCustomizationLoad, AFailedFetchKeepsTheStoredCopy) {
  Json numberElement = customSettings("Fresh");
  numberElement["disabled_features"] = "[33]";
  const std::vector<FetchFailureRow> rows{
      {"refused", R"({"status":0,"message":"Not today"})", true},
      {"a disabled feature written as a number", startUpReply(numberElement), true},
      {"not JSON", "<html></html>", true},
      {"service unreachable", startUpReply(customSettings("Fresh")), false},
  };
  for (const FetchFailureRow& row : rows) {
    SCOPED_TRACE(row.name);
    CustomizationFixture f;
    store(f, "Cached");
    f.service.on("GET", kStartUpData, FakeReply::text(200, row.reply, "application/json"));
    if (!row.serviceUp) f.serviceDown();
    auto repository = f.repository();
    awaitTask(repository->updateRemoteCustomization());
    EXPECT_EQ(f.storedAppName(), "Cached");
    EXPECT_EQ(f.service.requestCount(), row.serviceUp ? 1u : 0u);

    // And a load still serves that copy.
    auto cubit = f.cubit();
    awaitTask(cubit->getCustomization());
    EXPECT_EQ(appNameOf(std::get<AppCustomizationInitial>(cubit->state())), "Cached");
  }
}

TEST(AppCustomizationLoad, WorksOfflineWithoutAnyService) {
  CustomizationFixture f;
  f.online = false;
  f.serviceDown();
  store(f, "Cached");
  auto cubit = f.cubit();
  awaitTask(cubit->getCustomization());
  EXPECT_EQ(appNameOf(std::get<AppCustomizationInitial>(cubit->state())), "Cached");
  // Setting works offline too: it only touches the store.
  AppCustomization changed = *std::get<AppCustomizationInitial>(cubit->state()).customization;
  changed.appName = QStringLiteral("Changed");
  awaitTask(cubit->setCustomization(changed));
  EXPECT_EQ(appNameOf(std::get<AppCustomizationInitial>(cubit->state())), "Changed");
  EXPECT_EQ(f.storedAppName(), "Changed");
}

TEST(AppCustomizationStore, KeepsTheCachedFormUnderItsKeyAcrossRuns) {
  CustomizationFixture f;
  const AppCustomizationModel model = AppCustomizationModel::fromJson(customSettings("Signed in"));
  const AppCustomizationModel returned = awaitTask(f.local->setCustomization(model));
  EXPECT_EQ(returned.toJson(), model.toJson());

  // A later run opens the same file afresh.
  SettingsPreferenceStore reopened(f.dir.filePath(QStringLiteral("preferences.ini")));
  const std::optional<QString> text = reopened.getString(QStringLiteral("APP_CUSTOMIZATION"));
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(Json::parse(text->toStdString()), model.toJson());
  auto again = awaitTask(AppCustomizationLocalDataSourceImpl(std::make_shared<SettingsPreferenceStore>(
                                                                 f.dir.filePath(QStringLiteral("preferences.ini"))))
                             .getCustomization());
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->toJson(), model.toJson());
}

// A store whose writes fail, as a full or read-only disk would make them.
class FailingStore : public AppCustomizationLocalDataSourceImpl {
 public:
  using AppCustomizationLocalDataSourceImpl::AppCustomizationLocalDataSourceImpl;
  QCoro::Task<AppCustomizationModel> setCustomization(AppCustomizationModel) override {
    throw std::runtime_error("disk full");
    co_return AppCustomizationModel();
  }
};

TEST(AppCustomizationSet, PublishesWhatWasStoredAndNothingWhenTheStoreFails) {
  CustomizationFixture f;
  auto cubit = f.cubit();
  auto seen = record(*cubit);
  const AppCustomization given = AppCustomizationModel::fromJson(customSettings("Given"));
  awaitTask(cubit->setCustomization(given));
  ASSERT_EQ(seen->states.size(), 1u);
  EXPECT_FALSE(seen->states[0].loading);
  EXPECT_EQ(appNameOf(seen->states[0]), "Given");
  EXPECT_EQ(f.storedAppName(), "Given");
  EXPECT_EQ(f.service.requestCount(), 0u);

  auto failing = f.cubit(std::make_shared<FailingStore>(f.preferences));
  auto failingSeen = record(*failing);
  awaitTask(failing->setCustomization(given));
  EXPECT_TRUE(failingSeen->states.empty());
  EXPECT_EQ(std::get<AppCustomizationInitial>(failing->state()), (AppCustomizationInitial{nullptr, false}));

  // The repository's failure has an empty message: it is never shown.
  const Result<AppCustomization> result = awaitTask(
      f.repository(std::make_shared<FailingStore>(f.preferences))->setCustomization(AppCustomizationModel(given)));
  ASSERT_FALSE(result.has_value());
  EXPECT_TRUE(result.error().message.isEmpty());
}

TEST(AppCustomizationState, DisabledFeaturesAreNoneWithoutACustomisation) {
  EXPECT_EQ(disabledFeatures(AppCustomizationInitial{}), std::nullopt);
  auto customization = std::make_shared<const AppCustomization>(AppCustomizationModel::fromJson(customSettings()));
  EXPECT_EQ(disabledFeatures(AppCustomizationInitial{customization, false}), (QList<int>{33, 38}));
  // Equal states hold the same object; equal contents in another object are a new state.
  auto copy = std::make_shared<const AppCustomization>(*customization);
  EXPECT_EQ((AppCustomizationInitial{customization, false}), (AppCustomizationInitial{customization, false}));
  EXPECT_NE((AppCustomizationInitial{customization, false}), (AppCustomizationInitial{copy, false}));
  EXPECT_NE((AppCustomizationInitial{customization, false}), (AppCustomizationInitial{customization, true}));
}

}  // namespace app_customization_load_test
