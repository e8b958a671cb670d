#include "core/analytics/app_route_observer.h"

#include <exception>
#include <utility>

#include "core/analytics/analytics_engine.h"

namespace {

// Runs on its own once started; a failure ends it with a console line and nothing else.
QCoro::Task<> sendInBackground(std::shared_ptr<AnalyticsEngine> engine, Json params) {
  try {
    co_await engine->logEvent(std::move(params));
  } catch (const std::exception& error) {
    qWarning("Analytics: screen_change failed: %s", error.what());
  } catch (...) {
    qWarning("Analytics: screen_change failed with an unknown error");
  }
}

}  // namespace

AppRouteObserver::AppRouteObserver(std::shared_ptr<AnalyticsEngine> engine) : engine_(std::move(engine)) {}

RouteReport AppRouteObserver::redacted(RouteReport route) {
  // Code and password-reset links carry the member's e-mail address and a one-time token.
  for (const QString& key : {QStringLiteral("email"), QStringLiteral("token")})
    if (route.params.contains(key)) route.params.insert(key, kRedacted);
  return route;
}

Json AppRouteObserver::screenChangeParams(const RouteReport& route) {
  Json params = Json::object();
  const std::optional<QString> name = route.screenName();
  params["screen_name"] = name ? Json(name->toStdString()) : Json(nullptr);
  params["screen_class"] = route.argumentsText().toStdString();
  return params;
}

void AppRouteObserver::didPush(const RouteReport& route, const std::optional<RouteReport>& previous) {
  Q_UNUSED(previous);
  const RouteReport safe = redacted(route);
  const QString name = safe.screenName().value_or(QStringLiteral("null"));
  qInfo("Navigated to: %s", qPrintable(name));
  qInfo("Navigated to: %s", qPrintable(safe.argumentsText()));
  if (!engine_) return;
  // Dropping the task leaves it running on the event loop; navigation does not wait for it.
  sendInBackground(engine_, screenChangeParams(safe));
}
