#pragma once

// Sends the screen-change events of the navigation to the analytics collect endpoint,
// under the installation's anonymous client id.

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <memory>

#include "core/json/json_reader.h"

class PreferenceStore;

// Where events go; the build supplies the values, tests point the host at a local service.
struct AnalyticsSettings {
  // Scheme and authority of the collect endpoint ("https://example.org").
  QString collectHost;
  QString measurementId;
  QString apiSecret;

  // The values of the build.
  static AnalyticsSettings fromBuild();
  // Analytics are off unless all three are set (an empty secret is the usual way off).
  bool enabled() const { return !collectHost.isEmpty() && !measurementId.isEmpty() && !apiSecret.isEmpty(); }
};

// Posts one event per call to "<collect host>/mp/collect"; the reply is not read.
class AnalyticsEngine {
 public:
  // The preference key of the installation's client id.
  static inline const QString kClientIdKey = QStringLiteral("client_id");

  explicit AnalyticsEngine(std::shared_ptr<PreferenceStore> store,
                           AnalyticsSettings settings = AnalyticsSettings::fromBuild());

  // Sends the "screen_change" event with these parameters. Does nothing while analytics are
  // off. A transport failure is written to the console, never thrown; a failing store throws.
  QCoro::Task<> logEvent(Json params);
  // The installation's client id, a version-4 UUID created and stored on first use.
  QCoro::Task<QString> getClientId();

  // The request body: {"client_id": ..., "events": [{"name": "screen_change", "params": ...}]}.
  static Json eventBody(const QString& clientId, const Json& params);

  // "<host>/mp/collect?measurement_id=...&api_secret=..." in that order.
  static QUrl collectUrl(const AnalyticsSettings& settings);

  const AnalyticsSettings& settings() const { return settings_; }

 private:
  std::shared_ptr<PreferenceStore> store_;
  AnalyticsSettings settings_;
};
