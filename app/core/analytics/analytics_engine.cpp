/*
 * Builds a screen_change event and posts it to the collect address through the shared HTTP client.
 * logEvent leads the way: it stops at once while a setting is empty, takes the client id from the
 * preference store, has the body and the address composed, and awaits the reply. The store holds
 * the state that outlasts a call, since an id created once is found there by later calls.
 */
#include "core/analytics/analytics_engine.h"

#include <kelvora/build_settings.h>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>
#include <stdexcept>
#include <utility>

#include "core/apis/build_addresses.h"
#include "core/network/http_client.h"
#include "core/storage/preference_store.h"

namespace {

// The view need not end in a zero byte, so its length is passed along.
QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

AnalyticsSettings AnalyticsSettings::fromBuild() {
  return AnalyticsSettings{buildAddresses::analyticsCollectHost(), fromView(buildSettings::analyticsMeasurementId),
                           fromView(buildSettings::analyticsApiSecret)};
}

AnalyticsEngine::AnalyticsEngine(std::shared_ptr<PreferenceStore> store, AnalyticsSettings settings)
    : store_(std::move(store)), settings_(std::move(settings)) {
  // Tests the member, because the parameter has already been moved from.
  if (!store_) throw std::invalid_argument("AnalyticsEngine: no preference store");
}

QCoro::Task<QString> AnalyticsEngine::getClientId() {
  std::optional<QString> stored = store_->getString(kClientIdKey);
  // An empty stored id counts as missing and is replaced.
  if (stored && !stored->isEmpty()) co_return *stored;
  // QUuid::createUuid gives a random (version 4) UUID.
  QString created = QUuid::createUuid().toString(QUuid::WithoutBraces);
  // Stored before it is returned: if the write throws, no event goes out under an id that later
  // calls would not find.
  store_->setString(kClientIdKey, created);
  co_return created;
}

Json AnalyticsEngine::eventBody(const QString& clientId, const Json& params) {
  Json event = Json::object();
  event["name"] = "screen_change";
  event["params"] = params;
  Json body = Json::object();
  body["client_id"] = clientId.toStdString();
  body["events"] = Json::array({event});
  return body;
}

QUrl AnalyticsEngine::collectUrl(const AnalyticsSettings& settings) {
  QUrl url(settings.collectHost + QStringLiteral("/mp/collect"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("measurement_id"), settings.measurementId);
  query.addQueryItem(QStringLiteral("api_secret"), settings.apiSecret);
  url.setQuery(query);
  return url;
}

QCoro::Task<> AnalyticsEngine::logEvent(Json params) {
  if (!settings_.enabled()) co_return;
  // The settings are copied first: the engine may be gone once the request is under way.
  const AnalyticsSettings settings = settings_;
  // Last use of the engine's members; what follows works on local copies.
  QString clientId = co_await getClientId();
  const Json body = eventBody(clientId, params);

  HttpRequest request = HttpRequest::post(collectUrl(settings));
  request.body = RawBody{QByteArray::fromStdString(body.dump()), QByteArrayLiteral("application/json")};

  HttpReply reply = co_await HttpClient::shared().send(std::move(request));
  // The reply is not read. The error text would quote the address with its secret, so only the
  // error code goes to the console.
  if (reply.error != QNetworkReply::NoError && !reply.hasStatus())
    qWarning("Analytics: screen_change was not sent (network error %d)", static_cast<int>(reply.error));
}
