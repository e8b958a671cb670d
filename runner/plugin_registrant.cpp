/*
 * Connects the plug-ins to one engine. For each plug-in the engine is asked for a registrar under
 * the plug-in's name, and that registrar goes straight to the plug-in's own registration function.
 * The calls run one after another and no result is checked.
 */
#include "plugin_registrant.h"

#include "audio_player/audio_player_plugin.h"
#include "connectivity/connectivity_plugin.h"
#include "embedded_web_view/embedded_web_view_plugin.h"
#include "engine/engine_api.h"
#include "file_selector/file_selector_plugin.h"
#include "firebase_core_plugin.h"
#include "permission_handler/permission_handler_plugin.h"
#include "screen_info/screen_info_plugin.h"
#include "share/share_plugin.h"
#include "sqlite_library/sqlite_library_plugin.h"
#include "url_launcher/url_launcher_plugin.h"
#include "web_view_window/web_view_window_plugin.h"
#include "window_manager/window_manager_plugin.h"

// The engine must not be null, since it is dereferenced at once; EngineWindow::OnWindowCreated
// checks this before it calls. A new plug-in needs both its header above and a line here.
void RegisterAllPlugins(EngineInstance* engine) {
  AudioPlayerPluginRegisterWithRegistrar(engine->registrarForPlugin("AudioPlayerPlugin"));
  ConnectivityPluginRegisterWithRegistrar(engine->registrarForPlugin("ConnectivityPlugin"));
  WebViewWindowPluginRegisterWithRegistrar(engine->registrarForPlugin("WebViewWindowPlugin"));
  FileSelectorPluginRegisterWithRegistrar(engine->registrarForPlugin("FileSelectorPlugin"));
  // The registrar is still requested, although this registration function does nothing with it.
  FirebaseCorePluginRegisterWithRegistrar(engine->registrarForPlugin("FirebaseCorePlugin"));
  EmbeddedWebViewPluginRegisterWithRegistrar(engine->registrarForPlugin("EmbeddedWebViewPlugin"));
  PermissionHandlerPluginRegisterWithRegistrar(engine->registrarForPlugin("PermissionHandlerPlugin"));
  ScreenInfoPluginRegisterWithRegistrar(engine->registrarForPlugin("ScreenInfoPlugin"));
  SharePluginRegisterWithRegistrar(engine->registrarForPlugin("SharePlugin"));
  SqliteLibraryPluginRegisterWithRegistrar(engine->registrarForPlugin("SqliteLibraryPlugin"));
  UrlLauncherPluginRegisterWithRegistrar(engine->registrarForPlugin("UrlLauncherPlugin"));
  WindowManagerPluginRegisterWithRegistrar(engine->registrarForPlugin("WindowManagerPlugin"));
}
