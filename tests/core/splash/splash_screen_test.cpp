// The splash screen over the real holders and a fake service: its loads, its wait (shortened),
// the session restore and the move to the main page, and what its centre shows.
#include "shell/splash/splash_screen.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QLabel>
#include <QTest>
#include <memory>
#include <vector>

#include "core/common/widgets/network_image/network_image.h"
#include "core/network/connection_checker.h"
#include "features/auth/auth_fixture.h"
#include "features/customization/data/datasources/app_customization_remote_data_source.h"
#include "features/customization/data/repositories/app_customization_repository_impl.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "support/look_check.h"

namespace splash_screen_test {

using namespace std::chrono_literals;

// The customisation's refresh is not what these tests are about: the device is offline.
class Offline : public ConnectionChecker {
 public:
  QCoro::Task<bool> isConnected() override { co_return false; }
};

class SplashScreenTest : public ::testing::Test {
 protected:
  // The image cache is one instance for the whole process, so without this an image fetched in one
  // test could answer the next. Its disk folder moves into this fixture's own folder and its
  // memory is emptied.
  void SetUp() override {
    NetworkImageCache::instance().setDiskCacheDirectory(fixture_.dir.filePath(QStringLiteral("images")));
    NetworkImageCache::instance().clearMemory();
  }

  // Runs while customization_ is being initialised, so it may touch only members declared above
  // that one. Reading and writing share one repository.
  std::shared_ptr<AppCustomizationCubit> customizationCubit() {
    auto repo = std::make_shared<AppCustomizationRepositoryImpl>(
        fixture_.customization, std::make_shared<AppCustomizationRemoteDataSourceImpl>(), std::make_shared<Offline>());
    return std::make_shared<AppCustomizationCubit>(std::make_shared<GetAppCustomization>(repo),
                                                   std::make_shared<SetAppCustomization>(repo));
  }

  // Takes the fake service's sample and replaces just the name and the logo. It writes to the same
  // local source that the cubit's repository was built on and waits for the write, so call it
  // before show().
  void storeCustomization(const QString& appName, const QString& logo) {
    Json json = Json::parse(kServiceCustomization);
    json["app_name"] = appName.toStdString();
    json["app_logo"] = logo.toStdString();
    AppCustomizationModel model = AppCustomizationModel::fromJson(json);
    awaitTask(fixture_.customization->setCustomization(std::move(model)));
  }

  // A setup that logs the splash's calls to the window manager and the router, in order.
  SplashSetup setup(std::chrono::milliseconds wait) {
    SplashSetup s;
    s.appData = appData_;
    s.customization = customization_;
    s.auth = auth_;
    s.fetchStoreData = [this] { calls_.push_back(QStringLiteral("store")); };
    s.fetchNovels = [this] { calls_.push_back(QStringLiteral("novels")); };
    // The task never suspends and a QCoro task starts at once, so the entry lands in calls_ at the
    // moment of the call, keeping the order true.
    s.makeMinimizable = [this]() -> QCoro::Task<> {
      calls_.push_back(QStringLiteral("minimizable"));
      co_return;
    };
    s.go = [this](const QString& location) { calls_.push_back(QStringLiteral("go ") + location); };
    s.wait = wait;
    return s;
  }

  // The fixed size matters: the geometry and pixel checks below are worked out for 1200 by 800.
  // The caller owns the splash and may destroy it early.
  std::unique_ptr<SplashScreen> show(std::chrono::milliseconds wait) {
    auto splash = std::make_unique<SplashScreen>(setup(wait));
    splash->resize(1200, 800);
    splash->show();
    return splash;
  }

  // Counts moves to the main page only; a move to another location is logged but not counted here.
  int goes() const { return static_cast<int>(std::count(calls_.begin(), calls_.end(), QStringLiteral("go /main/0"))); }

  // Declaration order matters: the initialisers below use fixture_, and auth_ also needs appData_.
  AuthFixture fixture_;
  std::shared_ptr<AppDataCubit> appData_ = fixture_.appDataWith(std::nullopt);
  std::shared_ptr<AppCustomizationCubit> customization_ = customizationCubit();
  std::shared_ptr<AuthBloc> auth_ = fixture_.bloc(appData_);
  std::vector<QString> calls_;
};

TEST_F(SplashScreenTest, AGuestSeesTheBrandThenMovesOnAfterTheWait) {
  auto splash = show(100ms);
  // The loads start at once, in order, none awaited.
  EXPECT_FALSE(std::holds_alternative<AppDataInitial>(appData_->state()));
  // Stops the test before the indexing below if fewer than two calls were logged.
  ASSERT_GE(calls_.size(), 2u);
  EXPECT_EQ(calls_[0], "store");
  EXPECT_EQ(calls_[1], "novels");

  ASSERT_TRUE(eventually([&] { return splash->centre() != SplashScreen::Centre::loading; }));
  EXPECT_EQ(splash->centre(), SplashScreen::Centre::brand);
  EXPECT_EQ(splash->version()->text(), "5.1.0 v");
  // The label is a strip 50 high across the full width, ending 32 above the bottom: its top is at
  // 800 - 32 - 50 = 718.
  EXPECT_EQ(splash->version()->geometry(), QRect(0, 800 - 32 - 50, 1200, 50));
  // The tolerance allows for alpha rounded to 8 bits: 178/255 is about 0.698 and 179/255 about
  // 0.702.
  EXPECT_NEAR(splash->version()->palette().color(QPalette::WindowText).alphaF(), 0.7, 0.01);
  // rgb() leaves the alpha out, so this compares the colour alone.
  EXPECT_EQ(splash->version()->palette().color(QPalette::WindowText).rgb(), QColor(Qt::white).rgb());
  EXPECT_EQ(splash->grab().toImage().pixelColor(600, 0), QColor::fromRgba(0xFFB70C01));
  // The white brand title reads on the middle of the gradient.
  const std::vector<LookFinding> findings = lookCheck(splash.get());
  EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
  EXPECT_EQ(goes(), 0);

  // The wait runs out: the session is restored (nobody), the window made minimisable, then on.
  ASSERT_TRUE(eventually([&] { return goes() == 1; }));
  // Comparing the whole list also shows that no load is repeated and that the window call comes
  // before the move.
  const std::vector<QString> expected{"store", "novels", "minimizable", "go /main/0"};
  EXPECT_EQ(calls_, expected);
  EXPECT_TRUE(std::holds_alternative<AuthInitial>(auth_->state()));
  EXPECT_FALSE(auth_->isSignedIn());
}

TEST_F(SplashScreenTest, AStoredMemberIsSignedInAndLeadsToTheMainPage) {
  // The session has to be stored before the splash is shown, as the end of the wait reads it.
  fixture_.storeSignedIn();
  auto splash = show(50ms);
  // More than one move is accepted, because signing in leads to the main page by itself as well as
  // the wait's end. The loop below checks that each move went there.
  ASSERT_TRUE(eventually([&] { return auth_->isSignedIn() && goes() >= 1; }));
  EXPECT_TRUE(std::holds_alternative<AuthSuccess>(auth_->state()));
  for (const QString& call : calls_)
    if (call.startsWith("go")) {
      EXPECT_EQ(call, "go /main/0");
    }
}

TEST_F(SplashScreenTest, ARestoredSessionLeavesBeforeTheWaitEnds) {
  fixture_.storeSignedIn();
  // An hour cannot run out during the test, so the move can only come from the change of the
  // sign-in state.
  auto splash = show(std::chrono::hours(1));
  EXPECT_EQ(goes(), 0);
  auth_->add(AuthLoadInitial{});  // as the login page or another view would
  ASSERT_TRUE(eventually([&] { return goes() == 1; }));
  // Making the window minimisable belongs to the path after the wait, which this departure does
  // not take.
  EXPECT_EQ(std::count(calls_.begin(), calls_.end(), QStringLiteral("minimizable")), 0);
}

TEST_F(SplashScreenTest, TheWaitOutlivesTheSplashButOnlyRestoresTheSession) {
  bool restored = false;
  // With no session stored the state ends as AuthInitial, so only the signal shows that the
  // restore ran. The test holds auth_ itself, which keeps the bloc alive without the splash.
  QObject::connect(auth_.get(), &StateNotifier::changed, [&] { restored = true; });
  auto splash = show(50ms);
  splash.reset();
  ASSERT_TRUE(eventually([&] { return restored; }));
  EXPECT_TRUE(std::holds_alternative<AuthInitial>(auth_->state()));
  EXPECT_EQ(goes(), 0);
  EXPECT_EQ(std::count(calls_.begin(), calls_.end(), QStringLiteral("minimizable")), 0);
}

// Encodes a real image in memory, so that the logo goes through actual decoding. At 10 by 10 it
// also shows that the logo's 230 by 230 size does not come from the picture.
std::string png() {
  QImage image(QSize(10, 10), QImage::Format_ARGB32);
  image.fill(Qt::green);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

TEST_F(SplashScreenTest, AStoredCustomisationShowsItsLogoAndNameOnAPlainSurface) {
  struct Row {
    const char* name;
    bool logoServed;
  };
  for (const Row& row : {Row{"logo served", true}, Row{"logo missing", false}}) {
    SCOPED_TRACE(row.name);
    // Each row has a path of its own, so the picture cached for ok.png cannot answer for gone.png,
    // which gets no reply registered.
    const std::string path = std::string("/logos/") + (row.logoServed ? "ok.png" : "gone.png");
    if (row.logoServed) fixture_.service.on("GET", path, FakeReply::text(200, png(), "image/png"));
    storeCustomization(QStringLiteral("Demo Academy"), qs(fixture_.service.baseUrl() + path));
    auto splash = show(std::chrono::hours(1));
    ASSERT_TRUE(eventually([&] { return splash->centre() == SplashScreen::Centre::customization; }));
    EXPECT_EQ(splash->appName()->text(), "Demo Academy");
    EXPECT_TRUE(splash->appName()->isVisible());
    EXPECT_EQ(splash->logo()->size(), QSize(230, 230));
    // The name and the logo's frame show before the picture has arrived, so the outcome is checked
    // only once loading is over.
    ASSERT_TRUE(eventually([&] { return splash->logo()->status() != NetworkImage::Status::loading; }));
    if (row.logoServed) {
      EXPECT_EQ(splash->logo()->status(), NetworkImage::Status::loaded);
    } else {
      EXPECT_EQ(splash->logo()->status(), NetworkImage::Status::failed);
      EXPECT_TRUE(splash->logo()->errorWidget()->isVisible());  // the brand logo in its place
    }
    // Samples 5 pixels from the top and, below, 5 from the bottom of the 800: a vertical gradient
    // would give two colours.
    const QColor corner = splash->grab().toImage().pixelColor(5, 5);
    EXPECT_NE(corner, QColor::fromRgba(0xFFB70C01));
    EXPECT_EQ(corner, splash->grab().toImage().pixelColor(5, 795)) << "a plain surface, no gradient";
    // Here the version text is fully opaque, unlike the 0.7 used over the brand's gradient.
    EXPECT_EQ(splash->version()->palette().color(QPalette::WindowText).alpha(), 255);
  }
}

}  // namespace splash_screen_test
