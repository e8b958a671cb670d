#pragma once

// The window of the account area's list-page tests: the page inside the More frame on a router of its
// own, as the program has one for its window.

#include <QString>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "support/page_rig.h"

// A fresh router for the account area's page tests, as the program has one for its window: the More
// frame's layout passes its page through, and `stubs` name the other features' pages, left empty.
inline std::unique_ptr<AppRouter> moreFrameRouter(std::initializer_list<const char*> stubs) {
  auto router = std::make_unique<AppRouter>();
  router->setLayoutBuilder(QStringLiteral("MorePageDesktop"),
                           [](QWidget* page, const RouteMatch&, const QString&) { return page; });
  stubPages(*router, stubs);
  return router;
}

// A window over `providers` and the view of `router`, shown at "/home" with `route` pushed on it.
inline std::unique_ptr<QWidget> windowOnRoute(AppRouter& router, std::vector<Provider> providers, const char* route) {
  auto window = std::make_unique<QWidget>();
  showFrame(window.get(), frameScope(window.get(), std::move(providers)), router);
  router.go(QStringLiteral("/home"));
  router.pushNamed(QLatin1String(route));
  return window;
}
