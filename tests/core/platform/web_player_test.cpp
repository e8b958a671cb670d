// The web player keeps one player window: the same address raises it, another replaces it, and
// once the plug-in reports it closed the next address opens a new one.

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariantMap>

#include "core/platform/platform_channels.h"
#include "core/platform/web_player.h"
#include "support/await.h"

namespace web_player_test {

// Plays the plug-in's side of the channel: it answers what WebPlayer sends and notes each call as
// one line of text, so a test can compare the whole conversation, order included.
class WebPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    messenger_.setMethodHandler(channels::webViewWindow, [this](MethodCall call) -> QCoro::Task<MethodResult> {
      const QVariantMap a = call.arguments.toMap();
      if (call.method == QLatin1String("open")) {
        calls_ << QStringLiteral("open %1 player=%2").arg(a.value("url").toString(), a.value("player").toString());
        // The counter goes up before it is used, so the first open answers id 1 and the second id
        // 2. The tests read these ids back from play().
        co_return QVariant(QVariantMap{{"id", ++lastId_}, {"shownIn", shownIn_}});
      }
      calls_ << QStringLiteral("%1 %2").arg(call.method, a.value("id").toString());
      // Anything but "open" is noted as its method and id, such as "raise 1", and answered with
      // true.
      co_return QVariant(true);
    });
    setPlatformMessenger(&messenger_);
  }
  // The close report has to go out first, while the messenger is still registered. The
  // registration is then withdrawn because messenger_ goes away with the fixture.
  void TearDown() override {
    // The player is process-wide: a window left open would be the next case's to raise.
    if (const std::optional<int> open = WebPlayer::shownWindow()) reportClosed(*open);
    setPlatformMessenger(nullptr);
  }

  std::optional<int> play(const char* address) {
    return awaitTask(WebPlayer::play(QUrl(QString::fromLatin1(address)), QStringLiteral("Explanation Video")));
  }
  // Sends the event as the plug-in would and waits until it is handled, so shownWindow() can be
  // checked on the next line.
  void reportClosed(int id) {
    MethodCall call{QStringLiteral("closed"), QVariantMap{{"id", id}}};
    awaitTask(messenger_.invokeMethod(channels::webViewWindowEvents, std::move(call)));
  }

  ChannelMessenger messenger_;
  QStringList calls_;
  int lastId_ = 0;
  QString shownIn_ = QStringLiteral("window");
};

TEST_F(WebPlayerTest, OneWindowIsRaisedForItsAddressReplacedForAnotherAndForgottenOnceClosed) {
  EXPECT_EQ(play("http://127.0.0.1:1/app/youtube-player?v=a"), 1);
  EXPECT_EQ(play("http://127.0.0.1:1/app/youtube-player?v=a"), 1);
  EXPECT_EQ(play("http://127.0.0.1:1/app/youtube-player?v=b"), 2);
  EXPECT_EQ(WebPlayer::shownWindow(), 2);
  reportClosed(2);
  EXPECT_EQ(WebPlayer::shownWindow(), std::nullopt);
  EXPECT_EQ(play("http://127.0.0.1:1/app/youtube-player?v=b"), 3);
  // The second play() sends just a raise; the third closes window 1 before opening window 2. After
  // the close report, the same address opens again with no raise or close before it.
  EXPECT_EQ(calls_, QStringList({"open http://127.0.0.1:1/app/youtube-player?v=a player=true", "raise 1", "close 1",
                                 "open http://127.0.0.1:1/app/youtube-player?v=b player=true",
                                 "open http://127.0.0.1:1/app/youtube-player?v=b player=true"}));
}

TEST_F(WebPlayerTest, APageShownInTheSystemsBrowserLeavesNoWindowToRaise) {
  shownIn_ = QStringLiteral("browser");
  EXPECT_EQ(play("http://127.0.0.1:1/app/youtube-player?v=a"), std::nullopt);
  EXPECT_EQ(play("http://127.0.0.1:1/app/youtube-player?v=a"), std::nullopt);
  EXPECT_EQ(WebPlayer::shownWindow(), std::nullopt);
  // With no window id remembered, the same address is opened a second time instead of being
  // raised.
  EXPECT_EQ(calls_, QStringList({"open http://127.0.0.1:1/app/youtube-player?v=a player=true",
                                 "open http://127.0.0.1:1/app/youtube-player?v=a player=true"}));
}

}  // namespace web_player_test
