#pragma once

// The window the sign-in and account pages are driven in: the app-wide holders a test provides
// above a router's view, the app's redirect of "/", the sign-in views registered and the demo
// service's member routes on the fixture's fake service, at 1280 x 720.

#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "auth_fixture.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "fake_service/auth_routes.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "shell/app/root_redirect.h"
#include "support/test_paths.h"

inline void click(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(widget->isVisible());
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

inline QString snackText() { return SnackBar::current() ? SnackBar::current()->message() : QString(); }

struct AuthPagesRig {
  AuthFixture f;
  AppRouter router;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();

  AuthPagesRig() {
    auth_routes::install(f.service, std::string(sourceFolder()) + "/tools/fake_service/data");
    router.setRootRedirect(signInRootRedirect);
    registerSignInViews(router);
  }
  AuthPagesRig(const AuthPagesRig&) = delete;
  AuthPagesRig& operator=(const AuthPagesRig&) = delete;
  ~AuthPagesRig() {
    setSignInSheetOpener({});
    setRecoveryPageOpener({});
    if (SnackBar* bar = SnackBar::current()) bar->dismiss();
    window.reset();
  }

  // Puts the router's view under `providers` into the window and shows it.
  void show(std::vector<Provider> providers) {
    auto* scope = new ProviderScope(std::move(providers), nullptr, window.get());
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope);
    scope->setChild(new RouterView(router, scope));
    OverlayHost::of(window.get())->setRouter(&router);
    window->resize(1280, 720);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
  }

  template <class Page>
  Page* top() {
    QWidget* page = router.currentPage();
    if (!page) return nullptr;
    if (auto* exact = qobject_cast<Page*>(page)) return exact;
    return page->findChild<Page*>();
  }
  bool on(const char* name) { return router.currentRouteName() == std::optional<QString>(name); }

  // The requests sent to exactly `path`.
  std::vector<RecordedRequest> sent(const std::string& path) const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : f.service.requests())
      if (request.path == path) found.push_back(request);
    return found;
  }
  // The requests sent to a path that begins with `prefix` (one that ends in an id).
  std::vector<RecordedRequest> sentStartingWith(const std::string& prefix) const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : f.service.requests())
      if (request.path.rfind(prefix, 0) == 0) found.push_back(request);
    return found;
  }
};
