/*
 * Fetches the published versions and tests the Windows one for equality, so an older published one
 * also gives false.
 */
#include "core/apis/updater.h"

#include "core/apis/quick_api.h"

QCoro::Task<AppVersion> Updater::getLatestVersion() {
  QuickApi api;
  co_return co_await api.checkUpdates();
}

QCoro::Task<bool> Updater::isUpToDate() {
  try {
    const AppVersion latest = co_await getLatestVersion();
    co_return latest.windows == kCurrentVersion;
  } catch (...) {
  }
  co_return true;
}
