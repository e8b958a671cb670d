// The plug-ins answer their channels as the application expects; none of these cases opens
// anything on the desktop.

#include <gtest/gtest.h>

#include <QWidget>

#include "audio_player/audio_player_plugin.h"
#include "common/web_page_host.h"
#include "connectivity/connectivity_plugin.h"
#include "embedded_web_view/embedded_web_view_plugin.h"
#include "engine/messenger.h"
#include "file_selector/file_selector_plugin.h"
#include "permission_handler/permission_handler_plugin.h"
#include "screen_info/screen_info_plugin.h"
#include "share/share_plugin.h"
#include "sqlite_library/sqlite_library_plugin.h"
#include "support/await.h"
#include "url_launcher/url_launcher_plugin.h"
#include "web_view_window/web_view_window_plugin.h"
#include "window_manager/window_manager_plugin.h"

namespace {

class Registrar : public PluginRegistrar {
 public:
  Messenger* messenger() override { return &messenger_; }
  QWidget* view() override { return &view_; }

 private:
  ChannelMessenger messenger_;
  QWidget view_;
};

struct Fixture {
  Registrar registrar;
  Fixture() {
    for (auto registration : {AudioPlayerPluginRegisterWithRegistrar, ConnectivityPluginRegisterWithRegistrar,
                              WebViewWindowPluginRegisterWithRegistrar, FileSelectorPluginRegisterWithRegistrar,
                              EmbeddedWebViewPluginRegisterWithRegistrar, PermissionHandlerPluginRegisterWithRegistrar,
                              ScreenInfoPluginRegisterWithRegistrar, SharePluginRegisterWithRegistrar,
                              SqliteLibraryPluginRegisterWithRegistrar, UrlLauncherPluginRegisterWithRegistrar,
                              WindowManagerPluginRegisterWithRegistrar}) {
      registration(&registrar);
    }
  }
  MethodResult call(const char* channel, const char* method, QVariantMap arguments = {}) {
    MethodCall methodCall{QString::fromLatin1(method), arguments};
    return awaitTask(registrar.messenger()->invokeMethod(QStringLiteral("kelvora/") + channel, std::move(methodCall)));
  }
};

TEST(Plugins, EveryChannelIsAnsweredAndUnknownMethodsAreNotImplemented) {
  Fixture fixture;
  for (const char* channel :
       {"audio_player", "connectivity", "web_view_window", "file_selector", "embedded_web_view", "permission_handler",
        "screen_info", "share", "sqlite_library", "url_launcher", "window_manager"}) {
    EXPECT_TRUE(fixture.registrar.messenger()->hasHandler(QStringLiteral("kelvora/") + channel)) << channel;
    const MethodResult result = fixture.call(channel, "noSuchMethod");
    ASSERT_FALSE(result.has_value()) << channel;
    EXPECT_EQ(result.error().code, "notImplemented") << channel;
  }
}

TEST(Plugins, AnswersThatNeedNoDesktop) {
  Fixture fixture;
  struct Row {
    const char* channel;
    const char* method;
    QVariantMap arguments;
    QVariant expected;
  };
  const Row rows[] = {
      {"permission_handler", "checkPermissionStatus", {}, QStringLiteral("granted")},
      {"url_launcher", "canLaunch", {{"url", "https://example.org/a"}}, true},
      {"url_launcher", "canLaunch", {{"url", "mailto:help@example.org"}}, true},
      {"url_launcher", "canLaunch", {{"url", "javascript:alert(1)"}}, false},
      {"url_launcher", "canLaunch", {{"url", "ftp://example.org"}}, false},
      {"url_launcher", "launch", {{"url", "javascript:alert(1)"}}, false},
  };
  for (const Row& row : rows) {
    const MethodResult result = fixture.call(row.channel, row.method, row.arguments);
    ASSERT_TRUE(result.has_value()) << row.channel << " " << row.method;
    EXPECT_EQ(*result, row.expected) << row.channel << " " << row.method << " "
                                     << row.arguments.value("url").toString().toStdString();
  }
  EXPECT_FALSE(fixture.call("sqlite_library", "libraryVersion")->toString().isEmpty());
  EXPECT_FALSE(fixture.call("screen_info", "getScreenList")->toList().isEmpty());
  EXPECT_GT(fixture.call("screen_info", "getPrimaryScreen")->toMap().value("width").toInt(), 0);
}

TEST(Plugins, WebPagesOpenOnlyWebAddresses) {
  Fixture fixture;
  for (const char* channel : {"web_view_window", "embedded_web_view"}) {
    const MethodResult result = fixture.call(channel, "open", {{"url", "file:///etc/passwd"}});
    ASSERT_FALSE(result.has_value()) << channel;
    EXPECT_EQ(result.error().code, "refused");
  }
}

}  // namespace
