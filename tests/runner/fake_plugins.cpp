// The eleven plug-ins' registrations, recorded with the registrar each one was given.
#include "audio_player/audio_player_plugin.h"
#include "connectivity/connectivity_plugin.h"
#include "embedded_web_view/embedded_web_view_plugin.h"
#include "fake_engine.h"
#include "file_selector/file_selector_plugin.h"
#include "permission_handler/permission_handler_plugin.h"
#include "screen_info/screen_info_plugin.h"
#include "share/share_plugin.h"
#include "sqlite_library/sqlite_library_plugin.h"
#include "url_launcher/url_launcher_plugin.h"
#include "web_view_window/web_view_window_plugin.h"
#include "window_manager/window_manager_plugin.h"

namespace {
// Stands in for the plug-ins' registration functions, each of which only leaves an entry in
// fakeEngine().calls. Every function hands its own name and its registrar to record, which looks
// up the name that registrar was requested under. Because registrarForPlugin writes to the same
// list, one comparison covers both the order of the registrations and the pairing of function and
// registrar.
void record(const char* function, PluginRegistrar* registrar) {
  // Gives, for example, "SharePluginRegisterWithRegistrar with SharePlugin". A registrar the fake
  // engine never handed out leaves nothing after "with ".
  fakeEngine().calls.push_back(std::string(function) + " with " + fakeRegistrarName(registrar));
}
}  // namespace

// The literal must repeat the function's own name, since the window test builds the expected entry
// from the plug-in name plus "RegisterWithRegistrar".
void AudioPlayerPluginRegisterWithRegistrar(PluginRegistrar* r) { record("AudioPlayerPluginRegisterWithRegistrar", r); }
void ConnectivityPluginRegisterWithRegistrar(PluginRegistrar* r) {
  record("ConnectivityPluginRegisterWithRegistrar", r);
}
void WebViewWindowPluginRegisterWithRegistrar(PluginRegistrar* r) {
  record("WebViewWindowPluginRegisterWithRegistrar", r);
}
void FileSelectorPluginRegisterWithRegistrar(PluginRegistrar* r) {
  record("FileSelectorPluginRegisterWithRegistrar", r);
}
// FirebaseCorePlugin precedes this one in the expected order but has no function here; the window
// test expects only its registrarForPlugin entry.
void EmbeddedWebViewPluginRegisterWithRegistrar(PluginRegistrar* r) {
  record("EmbeddedWebViewPluginRegisterWithRegistrar", r);
}
void PermissionHandlerPluginRegisterWithRegistrar(PluginRegistrar* r) {
  record("PermissionHandlerPluginRegisterWithRegistrar", r);
}
void ScreenInfoPluginRegisterWithRegistrar(PluginRegistrar* r) { record("ScreenInfoPluginRegisterWithRegistrar", r); }
void SharePluginRegisterWithRegistrar(PluginRegistrar* r) { record("SharePluginRegisterWithRegistrar", r); }
void SqliteLibraryPluginRegisterWithRegistrar(PluginRegistrar* r) {
  record("SqliteLibraryPluginRegisterWithRegistrar", r);
}
void UrlLauncherPluginRegisterWithRegistrar(PluginRegistrar* r) { record("UrlLauncherPluginRegisterWithRegistrar", r); }
void WindowManagerPluginRegisterWithRegistrar(PluginRegistrar* r) {
  record("WindowManagerPluginRegisterWithRegistrar", r);
}
