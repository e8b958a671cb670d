#pragma once

// The router's observer that writes every pushed route to the console and reports it as a
// screen change to the analytics.

#include <memory>
#include <optional>

#include "core/json/json_reader.h"
#include "core/router/app_router.h"

class AnalyticsEngine;

// Reports pushes only: pops, replacements and removals are not screen changes.
class AppRouteObserver : public RouteObserver {
 public:
  // The value that stands for a parameter that must not leave the machine.
  static inline const QString kRedacted = QStringLiteral("<redacted>");

  explicit AppRouteObserver(std::shared_ptr<AnalyticsEngine> engine);

  // Two "Navigated to: " console lines (name, arguments), then the event, sent without waiting.
  void didPush(const RouteReport& route, const std::optional<RouteReport>& previous) override;

  // The route with its "email" and "token" parameters replaced by kRedacted.
  static RouteReport redacted(RouteReport route);
  // The event's parameters: "screen_name" (null when the route has none) and "screen_class".
  static Json screenChangeParams(const RouteReport& route);

 private:
  std::shared_ptr<AnalyticsEngine> engine_;
};
