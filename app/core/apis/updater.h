#pragma once

#include <QCoroTask>
#include <QString>

#include "core/common/model/app_version.h"

// The version check of the home pages and the question-updates settings page.
class Updater {
 public:
  // The Windows version this build is, as the service publishes it.
  static inline const QString kCurrentVersion = QStringLiteral("5.1.0");

  // The published versions; failures of the request pass through.
  QCoro::Task<AppVersion> getLatestVersion();
  // True when the published Windows version is exactly this one, and when the check fails:
  // an unreachable service never nags about updates.
  QCoro::Task<bool> isUpToDate();
};
