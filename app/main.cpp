// The application's entry point, called once by the engine after the plug-ins were registered.
#include <QCoroTask>

#include "core/apis/quick_api.h"
#include "core/platform/platform_channels.h"
#include "core/platform/platform_registrations.h"
#include "core/state/start_detached.h"
#include "core/storage/file_secret_store.h"
#include "core/storage/settings_preference_store.h"
#include "engine/app_entry.h"
#include "shell/startup/app_startup.h"

extern "C" __attribute__((visibility("default"))) void kelvora_app_main(AppHost* host) {
#ifdef NDEBUG
  leaveOutDebugLines();
#endif
  setPlatformMessenger(host->messenger());
  registerPlatformServices();
  // Runs on the event loop; the engine shows the root view when it is handed over.
  startDetached(appMain(host), nullptr, QStringLiteral("starting the application"));
}

// The window has closed: a cache write or a sign-out's call still running ends first, and the
// choices, secrets and downloads written off the window's thread reach the disk.
extern "C" __attribute__((visibility("default"))) void kelvora_app_quit() {
  if (!finishPendingWork(std::chrono::seconds(5)))
    qWarning("The program ends with work still running: %s", workStillRunning().c_str());
  SettingsPreferenceStore::waitUntilAllSaved();
  FileSecretStore::waitUntilWritten();
  QuickApi::waitUntilDownloadsSaved();
  releaseFirstCopy();
}
