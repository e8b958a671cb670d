#pragma once

// Every plug-in registered on a messenger of its own, as the runner registers them, with the web
// page process of this build and the standard folders in a temporary folder.

#include <QByteArray>
#include <QFileInfo>
#include <QWidget>

#include "audio_player/audio_player_plugin.h"
#include "connectivity/connectivity_plugin.h"
#include "embedded_web_view/embedded_web_view_plugin.h"
#include "engine/messenger.h"
#include "file_selector/file_selector_plugin.h"
#include "permission_handler/permission_handler_plugin.h"
#include "screen_info/screen_info_plugin.h"
#include "share/share_plugin.h"
#include "sqlite_library/sqlite_library_plugin.h"
#include "support/await.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"
#include "url_launcher/url_launcher_plugin.h"
#include "web_view_window/web_view_window_plugin.h"
#include "window_manager/window_manager_plugin.h"

class Registrar : public PluginRegistrar {
 public:
  Messenger* messenger() override { return &messenger_; }
  QWidget* view() override { return &view_; }

 private:
  ChannelMessenger messenger_;
  QWidget view_;
};

// The test executables sit in a folder of their own, not beside the web page process.
inline void useThisBuildsWebPageProcess() {
  const QByteArray program = QByteArray(buildFolder()) + "/kelvora_web_page";
  if (QFileInfo(QString::fromUtf8(program)).isExecutable()) qputenv("KELVORA_WEB_PAGE_PROCESS", program);
}

struct Fixture {
  TestDir home;  // the profile of the web pages lands in here
  Registrar registrar;
  Fixture() {
    useThisBuildsWebPageProcess();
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
