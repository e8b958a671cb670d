/*
 * Checks that the platform services are there by running a list of named probes, each of which
 * throws on a miss. Channel probes ask the messenger of the moment, so setPlatformMessenger and
 * the plug-ins' handlers must come before registerPlatformServices; building the list beforehand
 * does no harm. The outcome is the returned count and the console warnings.
 */
#include "core/platform/platform_registrations.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QSysInfo>
#include <stdexcept>

#include "core/platform/platform_channels.h"

namespace {

// A service answered by one of the runner's plug-ins must have its channel handler.
std::function<void()> needsChannel(QString channel) {
  // The name is captured by value because the probe outlives this call; the messenger is looked up
  // when the probe runs.
  return [channel] {
    Messenger* messenger = platformMessenger();
    if (!messenger || !messenger->hasHandler(channel)) {
      throw std::runtime_error(("no handler on " + channel).toStdString());
    }
  };
}

void needsStandardFolders() {
  for (auto location : {QStandardPaths::AppDataLocation, QStandardPaths::DownloadLocation}) {
    // Qt gives an empty path when it cannot determine the location. A path that is given may still
    // name a folder that does not exist.
    if (QStandardPaths::writableLocation(location).isEmpty()) throw std::runtime_error("no standard folder");
  }
}

}  // namespace

std::vector<PlatformRegistration> platformRegistrations() {
  // Some services share a probe: without a fileSelector handler both file selection and image
  // picking fail, which adds 2 to the count.
  return {
      {QStringLiteral("device information"), [] { (void)QSysInfo::machineHostName(); }},
      {QStringLiteral("file selection"), needsChannel(channels::fileSelector)},
      {QStringLiteral("embedded web view"), needsChannel(channels::embeddedWebView)},
      {QStringLiteral("image picking"), needsChannel(channels::fileSelector)},
      {QStringLiteral("opening files"), needsChannel(channels::urlLauncher)},
      {QStringLiteral("package information"),
       [] {
         if (QCoreApplication::instance() == nullptr) throw std::runtime_error("no application object");
       }},
      {QStringLiteral("standard folders"), needsStandardFolders},
      {QStringLiteral("sharing"), needsChannel(channels::share)},
      {QStringLiteral("preference store"), needsStandardFolders},
      {QStringLiteral("URL launching"), needsChannel(channels::urlLauncher)},
      {QStringLiteral("keeping the screen awake"),
       [] {
         if (QGuiApplication::instance() == nullptr) throw std::runtime_error("no GUI application");
       }},
  };
}

int registerPlatformServices(const std::vector<PlatformRegistration>& registrations) {
  int failed = 0;
  for (const auto& registration : registrations) {
    try {
      registration.registerService();
    } catch (const std::exception& error) {
      ++failed;
      qWarning("Registering the %s service failed: %s. The application may not work as expected.",
               qPrintable(registration.service), error.what());
    }
  }
  return failed;
}
