/*
 * Joins the company and product names from the build settings into a folder path under the user's
 * data location, and creates that folder on every call.
 */
#include "core/startup/app_paths.h"

#include <QDir>
#include <QStandardPaths>
#include <kelvora/build_settings.h>

QString applicationSupportFolder() {
  // The length goes along, so the text needs no closing zero.
  const QString company = QString::fromUtf8(buildSettings::companyName.data(), buildSettings::companyName.size());
  const QString product = QString::fromUtf8(buildSettings::productName.data(), buildSettings::productName.size());
#ifdef Q_OS_WIN
  const QString base = qEnvironmentVariable("APPDATA");
#else
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
  const QString folder = QDir(base).filePath(company + QLatin1Char('/') + product);
  QDir().mkpath(folder);
  return folder;
}
