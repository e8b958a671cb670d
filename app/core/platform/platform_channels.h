#pragma once

// The application's side of the native plug-ins: the engine's messenger, set once at start,
// and the names of the channels the plug-ins answer.

#include <QString>
#include <QVariant>

#include "engine/messenger.h"

namespace channels {
inline const QString audioPlayer = QStringLiteral("kelvora/audio_player");
inline const QString connectivity = QStringLiteral("kelvora/connectivity");
inline const QString webViewWindow = QStringLiteral("kelvora/web_view_window");
inline const QString fileSelector = QStringLiteral("kelvora/file_selector");
inline const QString embeddedWebView = QStringLiteral("kelvora/embedded_web_view");
inline const QString permissionHandler = QStringLiteral("kelvora/permission_handler");
inline const QString screenInfo = QStringLiteral("kelvora/screen_info");
inline const QString share = QStringLiteral("kelvora/share");
inline const QString sqliteLibrary = QStringLiteral("kelvora/sqlite_library");
inline const QString urlLauncher = QStringLiteral("kelvora/url_launcher");
inline const QString windowManager = QStringLiteral("kelvora/window_manager");
// Where the web view plug-ins report what their pages do ("urlRequested", "closed").
inline const QString webViewWindowEvents = QStringLiteral("kelvora/web_view_window/events");
inline const QString embeddedWebViewEvents = QStringLiteral("kelvora/embedded_web_view/events");
// Where the window manager reports the close button pressed while the application holds it ("close").
inline const QString windowManagerEvents = QStringLiteral("kelvora/window_manager/events");
}  // namespace channels

// The messenger the engine gave the application; tests set one with fake handlers.
void setPlatformMessenger(Messenger* messenger);
Messenger* platformMessenger();

// Calls a method on a plug-in's channel; without a messenger the call fails as "unavailable".
QCoro::Task<MethodResult> invokePlatform(QString channel, QString method, QVariant arguments = {});
