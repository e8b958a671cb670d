// When a request counts as sent. Qt sends at most six requests at a time to one host over one
// manager's connections and holds the rest back; a request's inactivity timeout and deadline run
// from when it goes out, its wait to go out has a bound of its own, and pictures go over
// connections of their own, so that a student's call never waits behind them.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QNetworkReply>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/common/widgets/network_image/network_image.h"
#include "core/network/remote_call.h"
#include "fake_service/held_requests.h"
#include "support/eventually.h"
#include "support/fake_service.h"
#include "support/short_inactivity.h"
#include "support/short_send_wait.h"
#include "support/temp_dir.h"

namespace sending_test {

const std::string kPictures = "pictures";
const std::string kCalls = "calls";
constexpr std::size_t kConnectionsPerHost = 6;

std::string png() {
  QImage image(QSize(4, 4), QImage::Format_ARGB32);
  image.fill(Qt::darkGreen);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// The service with pictures under "/storage/" and calls under "/api/held/" that it holds until told,
// and a call "/api/thing" that it answers at once.
struct HoldingService {
  HeldRequests held;
  FakeService service;
  TestDir dir;

  HoldingService() {
    held.hold(kPictures);
    held.hold(kCalls);
    HeldRequests* waits = &held;
    service.handlePrefix("GET", "/storage/", [waits, picture = png()](const RecordedRequest&) {
      waits->wait(kPictures);
      return FakeReply::text(200, picture, "image/png");
    });
    service.handlePrefix("GET", "/api/held/", [waits](const RecordedRequest&) {
      waits->wait(kCalls);
      return FakeReply::json(200, R"({"status":1,"data":{"value":"late"}})");
    });
    service.on("GET", "/api/thing", FakeReply::json(200, R"({"status":1,"data":{"value":"ok"}})"));
    NetworkImageCache::instance().setDiskCacheDirectory(dir.filePath(QStringLiteral("images")));
    NetworkImageCache::instance().clearMemory();
  }
  // Held requests are let go first: the service cannot stop while one waits.
  ~HoldingService() { held.close(); }

  QUrl url(const std::string& path) const { return QUrl(QString::fromStdString(service.baseUrl() + path)); }

  std::size_t received(const std::string& path) const {
    std::size_t count = 0;
    for (const RecordedRequest& request : service.requests()) count += request.path == path ? 1 : 0;
    return count;
  }

  // Six pictures asked for through the image cache, as a page of pictures asks; each one's end is
  // counted in `ended`.
  void askForSixPictures(const std::shared_ptr<int>& ended) {
    for (std::size_t i = 0; i < kConnectionsPerHost; ++i) {
      ImageRequest* request =
          NetworkImageCache::instance().request(url("/storage/classroom/p" + std::to_string(i) + ".png"));
      QObject::connect(request, &ImageRequest::finished, request, [ended] { ++*ended; });
    }
  }
};

// A call whose value, or failure text, lands in `outcome`.
QCoro::Task<> callInto(QUrl url, std::shared_ptr<std::optional<QString>> outcome) {
  try {
    *outcome =
        co_await remoteCall(HttpRequest::get(url), CallPolicy::publicCall().envelope(),
                            [](const RemoteReply& reply) { return json::required<QString>(reply.data(), "value"); });
  } catch (const ServerException& error) {
    *outcome = error.message;
  }
}

TEST(Sending, AStudentsCallGoesOutWhileSixPicturesAreHeld) {
  HoldingService s;
  auto picturesEnded = std::make_shared<int>(0);
  s.askForSixPictures(picturesEnded);
  ASSERT_TRUE(eventually([&] { return s.held.heldCount(kPictures) == kConnectionsPerHost; }));

  auto outcome = std::make_shared<std::optional<QString>>();
  QCoro::Task<> call = callInto(s.url("/api/thing"), outcome);
  ASSERT_TRUE(eventually([&] { return outcome->has_value(); })) << "the call waited behind the pictures";
  EXPECT_EQ(*outcome, QStringLiteral("ok"));
  EXPECT_EQ(s.held.heldCount(kPictures), kConnectionsPerHost);

  s.held.release(kPictures);
  ASSERT_TRUE(eventually([&] { return *picturesEnded == static_cast<int>(kConnectionsPerHost); }));
}

TEST(Sending, ACallSentButNeverAnsweredFailsAfterItsInactivityBound) {
  HoldingService s;
  auto picturesEnded = std::make_shared<int>(0);
  s.askForSixPictures(picturesEnded);
  ASSERT_TRUE(eventually([&] { return s.held.heldCount(kPictures) == kConnectionsPerHost; }));

  // The pictures keep the bound they went out with; the call gets a short one.
  const ShortInactivity shortBound(std::chrono::milliseconds(300));
  auto outcome = std::make_shared<std::optional<QString>>();
  QCoro::Task<> call = callInto(s.url("/api/held/answer"), outcome);
  ASSERT_TRUE(eventually([&] { return outcome->has_value(); }));
  EXPECT_EQ(*outcome, QStringLiteral("No internet connection"));
  EXPECT_EQ(s.received("/api/held/answer"), 1u) << "the call was given up before it was sent";

  s.held.release(kPictures);
  ASSERT_TRUE(eventually([&] { return *picturesEnded == static_cast<int>(kConnectionsPerHost); }));
}

// Six calls the service holds, and a seventh that Qt holds back behind them.
struct SixHeldCalls {
  HoldingService s;
  std::vector<std::unique_ptr<QNetworkReply>> replies;

  SixHeldCalls() {
    for (std::size_t i = 0; i < kConnectionsPerHost; ++i)
      replies.emplace_back(HttpClient::shared().start(HttpRequest::get(s.url("/api/held/" + std::to_string(i)))));
  }
  bool allHeld() {
    return eventually([&] { return s.held.heldCount(kCalls) == kConnectionsPerHost; });
  }
  bool allFinished() {
    return eventually([&] {
      return std::all_of(replies.begin(), replies.end(), [](const auto& reply) { return reply->isFinished(); });
    });
  }
};

TEST(Sending, ARequestWaitingItsTurnIsTimedFromWhenItGoesOut) {
  SixHeldCalls calls;
  ASSERT_TRUE(calls.allHeld());
  std::unique_ptr<QNetworkReply> seventh(HttpClient::shared().start(HttpRequest::get(calls.s.url("/api/thing"))));
  auto* inactivity = seventh->findChild<QTimer*>(QStringLiteral("inactivity"));
  auto* deadline = seventh->findChild<QTimer*>(QStringLiteral("deadline"));
  auto* waiting = seventh->findChild<QTimer*>(QStringLiteral("send wait"));
  ASSERT_NE(inactivity, nullptr);
  ASSERT_NE(deadline, nullptr);
  ASSERT_NE(waiting, nullptr);
  EXPECT_FALSE(inactivity->isActive()) << "timed while it waits its turn";
  EXPECT_FALSE(deadline->isActive()) << "timed while it waits its turn";
  EXPECT_TRUE(waiting->isActive());
  EXPECT_EQ(calls.s.received("/api/thing"), 0u);

  calls.s.held.release(kCalls);
  ASSERT_TRUE(eventually([&] { return seventh->isFinished(); }));
  EXPECT_EQ(seventh->error(), QNetworkReply::NoError) << seventh->errorString().toStdString();
  EXPECT_EQ(calls.s.received("/api/thing"), 1u);
  ASSERT_TRUE(calls.allFinished());
}

TEST(Sending, ARequestThatNeverGoesOutIsGivenUp) {
  SixHeldCalls calls;
  ASSERT_TRUE(calls.allHeld());
  const ShortSendWait shortWait(std::chrono::milliseconds(300));
  auto outcome = std::make_shared<std::optional<QString>>();
  QCoro::Task<> call = callInto(calls.s.url("/api/thing"), outcome);
  ASSERT_TRUE(eventually([&] { return outcome->has_value(); }));
  EXPECT_EQ(*outcome, QStringLiteral("No internet connection"));
  EXPECT_EQ(calls.s.received("/api/thing"), 0u);

  calls.s.held.release(kCalls);
  ASSERT_TRUE(calls.allFinished());
}

}  // namespace sending_test
