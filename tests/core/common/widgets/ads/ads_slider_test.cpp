// The promotion slider against the fake service over loopback: its load and what hides it, the
// turns driven by the test's clock, and what a tap on an advert reports and opens.
#include "core/common/widgets/ads/ads_slider.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <memory>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/platform/platform_channels.h"
#include "core/router/app_router.h"
#include "core/storage/memory_preference_store.h"
#include "core/theme/app_theme.h"
#include "fake_service/demo_routes.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/service_with_probes.h"
#include "support/settle.h"
#include "support/test_paths.h"

namespace ads_slider_test {

QByteArray demoAdverts() {
  QFile file(QString::fromUtf8(sourceFolder()) + QStringLiteral("/tools/fake_service/data/GET/api/adverts.json"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

struct SliderFixture : ServiceWithProbes {
  ChannelMessenger messenger;
  QStringList launched;
  std::shared_ptr<MemoryPreferenceStore> preferences = std::make_shared<MemoryPreferenceStore>();
  AppRouter router;
  std::unique_ptr<RouterView> view = std::make_unique<RouterView>(router);
  QPointer<AdsSlider> slider;

  SliderFixture() {
    setPlatformMessenger(&messenger);
    messenger.setMethodHandler(channels::urlLauncher, [this](MethodCall call) -> QCoro::Task<MethodResult> {
      if (call.method == QLatin1String("launch")) launched.append(call.arguments.toMap().value("url").toString());
      co_return MethodResult(QVariant(true));
    });
    service.on("GET", "/api/adverts", FakeReply::json(200, demoAdverts().toStdString()));
    service.on("POST", "/api/adverts/click", FakeReply::json(200, R"({"status":1,"message":"ok"})"));
    view->resize(1280, 720);
    router.go(QStringLiteral("/about"));
  }
  ~SliderFixture() {
    delete slider.data();
    setPlatformMessenger(nullptr);
  }

  // Shows a slider on the current page and waits for its load to end.
  AdsSlider* show(bool probesUp = true) {
    online = probesUp;
    AdsSlider::Options options;
    options.preferences = preferences;
    options.reachability = reachability();
    options.turnsByItself = false;
    slider = new AdsSlider(router.currentPage(), options);
    bool ended = false;
    QObject::connect(slider.data(), &AdsSlider::loadEnded, [&ended] { ended = true; });
    view->show();
    slider->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 20000));
    return slider;
  }

  std::size_t clicks() const {
    std::size_t count = 0;
    for (const RecordedRequest& request : service.requests()) count += request.path == "/api/adverts/click";
    return count;
  }
  // The body of the last click report (the slides' pictures may still be asked for after it).
  std::string lastClickBody() const {
    std::string body;
    for (const RecordedRequest& request : service.requests())
      if (request.path == "/api/adverts/click") body = request.body;
    return body;
  }

  // Taps the advert and waits until its link was handled; whether something opened.
  bool tap(int index) {
    std::optional<bool> opened;
    const auto connection = QObject::connect(slider.data(), &AdsSlider::linkHandled,
                                             [&opened](const QString&, bool result) { opened = result; });
    QTest::mouseClick(slider->slides().at(index), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.has_value(); }, 20000));
    QObject::disconnect(connection);
    return opened.value_or(false);
  }
};

// The colour of each mark as painted.
std::vector<QColor> markColours(AdsSlider* slider) {
  const QImage image = slider->marks()->grab().toImage();
  std::vector<QColor> colours;
  const int step = AdsSlider::kMarkWidth + 2 * AdsSlider::kMarkSpacing;
  for (int x = step / 2; x < image.width(); x += step) colours.push_back(image.pixelColor(x, 0));
  return colours;
}

TEST(AdsSlider, ThreeAdvertsTurnWithTheClockAndWrapAround) {
  SliderFixture f;
  AdsSlider* slider = f.show();
  ASSERT_EQ(slider->ads().size(), 3);
  ASSERT_EQ(slider->slides().size(), 3);
  EXPECT_EQ(slider->box()->size(), QSize(400, 100));
  EXPECT_EQ(slider->height(), 100 + AdsSlider::kMarksTop + 2 + 24);
  EXPECT_EQ(slider->slides().at(0)->url().toString(),
            QString::fromStdString(f.service.baseUrl()) + QStringLiteral("/storage/serve/ads/utme-2025.png"));
  // The advert in view takes 80 % of the box less its margin; its neighbours show at the edges.
  EXPECT_EQ(slider->slides().at(0)->geometry(), QRect(40, 0, 308, 100));
  EXPECT_EQ(slider->slides().at(1)->geometry().left(), 360);
  EXPECT_EQ(slider->slides().at(2)->geometry().right(), 27);

  const QColor accent = kitTheme(slider).primary();
  const QColor grey = kitTheme(slider).roles.neutralGrey;
  for (int expected : {0, 1, 2, 0, 1}) {
    EXPECT_EQ(slider->currentIndex(), expected);
    const std::vector<QColor> colours = markColours(slider);
    ASSERT_EQ(colours.size(), 3U);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(colours[i], i == expected ? accent : grey) << expected << " " << i;
    slider->turn();
  }

  // A held slide stops the turns until the pointer lets go (here outside, so it is no tap).
  QWidget* held = slider->slides().at(slider->currentIndex());
  QTest::mousePress(held, Qt::LeftButton);
  EXPECT_TRUE(slider->isHeld());
  slider->turn();
  EXPECT_EQ(slider->currentIndex(), 2);
  QTest::mouseRelease(held, Qt::LeftButton, {}, QPoint(-5, -5));
  EXPECT_FALSE(slider->isHeld());
  slider->turn();
  EXPECT_EQ(slider->currentIndex(), 0);
  EXPECT_TRUE(f.launched.isEmpty());
  EXPECT_EQ(f.clicks(), 0U);
}

TEST(AdsSlider, ATapReportsOnceAndOpensOnlySafeLinks) {
  SliderFixture f;
  f.service.on("GET", "/api/adverts",
               FakeReply::json(200, R"({"status":1,"data":[)"
                                    R"({"id":1,"filename":"a.png","link":"https://kelvora.example/utme"},)"
                                    R"({"id":2,"filename":"b.png","link":"store"},)"
                                    R"({"id":3,"filename":"c.png","link":"data-fetch-logic"},)"
                                    R"({"id":4,"filename":"d.png","link":"no-such-page"},)"
                                    R"({"id":5,"filename":"e.png","link":"http://kelvora.example/plain"},)"
                                    R"({"id":6,"filename":"f.png","link":"/data-fetch"}]})"));
  AdsSlider* slider = f.show();
  ASSERT_EQ(slider->slides().size(), 6);

  EXPECT_TRUE(f.tap(0));
  EXPECT_EQ(f.launched, QStringList{QStringLiteral("https://kelvora.example/utme")});
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.clicks() == 1; }, 20000));
  EXPECT_EQ(f.lastClickBody(), "adsId=1");
  // Again: the browser opens again, the click was counted already.
  EXPECT_TRUE(f.tap(0));
  EXPECT_EQ(f.launched.size(), 2);

  EXPECT_TRUE(f.tap(1));
  EXPECT_EQ(f.router.currentRouteName(), std::optional<QString>(QStringLiteral("store")));
  f.router.pop();
  // Neither the maintenance page, nor a name without a route, nor a plain http address, nor a path.
  for (int index : {2, 3, 4, 5}) {
    EXPECT_FALSE(f.tap(index)) << index;
    EXPECT_EQ(f.router.currentLocation(), QStringLiteral("/about")) << index;
  }
  EXPECT_EQ(f.launched.size(), 2);
  // Every advert's click is reported once, whatever its link did.
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.clicks() == 6; }, 20000));
  ASSERT_TRUE(settled(f.view.get()));
  EXPECT_EQ(f.clicks(), 6U);
}

TEST(AdsSlider, AFailedLoadHidesItAndOfflineTheCacheServes) {
  enum class Case { refused, offlineNoCache, offlineCached, none };
  struct Row {
    const char* name;
    Case kind;
    bool hidden;
    qsizetype adverts;
  };
  const Row rows[] = {
      {"a refusal", Case::refused, true, 0},
      {"offline without a cache", Case::offlineNoCache, true, 0},
      {"offline with the cache", Case::offlineCached, false, 2},
      {"no adverts", Case::none, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SliderFixture f;
    bool online = true;
    if (row.kind == Case::refused)
      f.service.on("GET", "/api/adverts", FakeReply::json(200, R"({"status":0,"message":"No adverts today"})"));
    if (row.kind == Case::none) f.service.on("GET", "/api/adverts", FakeReply::json(200, R"({"status":1,"data":[]})"));
    if (row.kind == Case::offlineNoCache) {
      online = false;
      f.serviceDown();
    }
    if (row.kind == Case::offlineCached) {
      online = false;
      f.preferences->setString(
          QStringLiteral("SLIDES"),
          R"([{"id":7,"title":"Kept","slug":"k","filename":"k.png","link":"store"},)"
          R"({"id":8,"title":"Kept too","slug":"k2","filename":"k2.png","link":"https://k.example"}])");
    }
    AdsSlider* slider = f.show(online);
    EXPECT_EQ(slider->isHidden(), row.hidden);
    EXPECT_EQ(slider->errorMessage().isEmpty(), !row.hidden);
    EXPECT_EQ(slider->slides().size(), row.adverts);
    // No advert, no space.
    if (row.hidden) {
      // Shown again by its placer, a failed slider still takes no space.
      slider->show();
      EXPECT_EQ(slider->maximumHeight(), 0);
    }
    if (row.adverts == 0 && !row.hidden) {
      EXPECT_EQ(slider->height(), 0);
    }
    if (row.kind == Case::offlineCached) {
      EXPECT_EQ(slider->ads().at(1).link, QStringLiteral("https://k.example"));
      // Of two adverts, the next one waits on the right.
      EXPECT_EQ(slider->slides().at(1)->geometry().left(), 360);
      for (const RecordedRequest& request : f.service.requests()) EXPECT_NE(request.path, "/api/adverts");
      EXPECT_TRUE(f.tap(0));
      EXPECT_EQ(f.router.currentRouteName(), std::optional<QString>(QStringLiteral("store")));
    }
  }
}

TEST(AdsSlider, AListArrivingAfterItHasGoneIsDropped) {
  SliderFixture f;
  FakeReply slow = FakeReply::json(200, demoAdverts().toStdString());
  slow.delay = std::chrono::milliseconds(300);
  f.service.on("GET", "/api/adverts", slow);
  AdsSlider::Options options;
  options.preferences = f.preferences;
  options.reachability = f.reachability();
  auto* slider = new AdsSlider(f.router.currentPage(), options);
  f.view->show();
  slider->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f.service.requests().empty(); }, 20000));
  delete slider;
  // The reply lands on nothing; the cache is still kept for the next slider.
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.preferences->getString(QStringLiteral("SLIDES")).has_value(); }, 20000));
}

// The slider with the demo adverts' pictures at 1280 x 720, light and dark, the second advert in
// view: written to <build>/screenshots for people to look at, and looked at by the look check.
TEST(AdsSlider, ReadsInBothLooks) {
  const AppPaletteGuard restore;
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  ASSERT_TRUE(QDir().mkpath(folder));
  for (const bool dark : {false, true}) {
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    SliderFixture f;
    demo_routes::install(f.service, std::string(sourceFolder()) + "/tools/fake_service/data");
    f.view->setPalette(theme.palette);
    f.view->setFont(theme.font);
    f.view->setStyleSheet(theme.styleSheet);
    AdsSlider* slider = f.show();
    slider->move(40, 40);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (NetworkImage* slide : slider->slides())
            if (slide->status() != NetworkImage::Status::loaded) return false;
          return true;
        },
        20000));
    slider->turn();
    ASSERT_TRUE(settled(f.view.get()));  // the slide's animation ended
    const QString path = folder + QStringLiteral("ads-slider-%1.png").arg(dark ? "dark" : "light");
    EXPECT_TRUE(f.view->grab().save(path)) << path.toStdString();
    const std::vector<LookFinding> findings = lookCheck(f.view.get());
    EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
  }
}

TEST(AdsSlider, PictureAddressesStayUnderTheServeFolder) {
  const QString host = ServiceAddress::host();
  const auto address = [](const char* name) {
    return AdsSlider::pictureAddress(QString::fromUtf8(name)).toString(QUrl::FullyEncoded);
  };
  EXPECT_EQ(address("ads/utme.png"), host + "/storage/serve/ads/utme.png");
  EXPECT_EQ(address("../../members/x.png"), host + "/storage/serve/members/x.png");
  EXPECT_EQ(address("a b?.png"), host + "/storage/serve/a%20b%3F.png");
  EXPECT_TRUE(AdsSlider::pictureAddress(QString()).isEmpty());
}

}  // namespace ads_slider_test
