#pragma once

// The window of a feature's page tests, built as the program's frame is: a provider scope over a
// router view at 1280 x 720, the overlay knowing the router, "/home" as the first page; and the
// sheets on the overlay, which sit outside the scope, finding the rig's holders in the locator.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "support/fake_service.h"
#include "support/look_verdict.h"
#include "support/settle.h"
#include "support/test_paths.h"

// A scope over `providers` filling `window`, as the program's frame holds its pages.
inline ProviderScope* frameScope(QWidget* window, std::vector<Provider> providers) {
  auto* scope = new ProviderScope(std::move(providers), nullptr, window);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scope);
  return scope;
}

// Puts the view of `router` in `scope`, lets the overlay know the router, and shows `window` at
// 1280 x 720.
inline void showFrame(QWidget* window, ProviderScope* scope, AppRouter& router) {
  OverlayHost::of(window)->setRouter(&router);
  scope->setChild(new RouterView(router, scope));
  window->resize(1280, 720);
  window->show();
  (void)QTest::qWaitForWindowExposed(window);
}

// Empty stand-ins for the pages of other features that routes lead to.
inline void stubPages(AppRouter& router, std::initializer_list<const char*> builders) {
  for (const char* builder : builders)
    router.setPageBuilder(QLatin1String(builder), [](const RouteMatch& match) { return new QWidget(match.host); });
}

// What `closeFrame` does with the layers still open on the overlay.
enum class OpenLayers { leave, close };

// Closes a page test's window while the holders its pages read still live: the snack bar goes, the
// sheets still open are closed first if `layers` says so (as a student closes them), and what the
// window's end leaves to delete is deleted.
inline void closeFrame(std::unique_ptr<QWidget>& window, OpenLayers layers = OpenLayers::leave) {
  if (SnackBar::current()) SnackBar::current()->dismiss();
  if (layers == OpenLayers::close) {
    OverlayHost* overlay = window ? OverlayHost::of(window.get()) : nullptr;
    while (overlay && overlay->closeTop()) {
    }
  }
  window.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Goes to `location` and lets the router build its page: that page, if it is a `Page`.
template <class Page>
Page* goTo(AppRouter& router, const QString& location) {
  router.go(location);
  QCoreApplication::processEvents();
  return qobject_cast<Page*>(router.currentPage());
}

// The first `Page` on show in `window`, or null.
template <class Page>
Page* shownPage(QWidget* window) {
  for (Page* found : window->findChildren<Page*>())
    if (found->isVisible()) return found;
  return nullptr;
}

// What the snack bar on show says, or nothing.
inline QString snackMessage() { return SnackBar::current() ? SnackBar::current()->message() : QString(); }

// `Rig` is the feature's rig: the locator's factories answer with the holders of the rig of the
// moment, as the program's locator answers with its own.
template <class Rig>
struct PageRig {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  ProviderScope* scope = nullptr;
  AppRouter* router = nullptr;

  static inline Rig* current = nullptr;

  // Registers `T` (by default the member's own type) as the current rig's `member`, once per run.
  template <class T = void, class U, class Owner>
  static void registerCurrent(std::shared_ptr<U> Owner::*member) {
    using Key = std::conditional_t<std::is_void_v<T>, U, T>;
    if (serviceLocator().isRegistered<Key>()) return;
    serviceLocator().registerFactory<Key>(
        [member]() -> std::shared_ptr<Key> { return current ? current->*member : nullptr; });
  }

  // Builds and shows the window over `providers`; `registerPages` puts the feature's pages on the
  // router.
  void open(Rig* rig, std::vector<Provider> providers, const std::function<void(AppRouter&)>& registerPages) {
    current = rig;
    scope = frameScope(window.get(), std::move(providers));
    router = new AppRouter(scope);
    registerPages(*router);
    stubPages(*router, {"HomePage"});
    showFrame(window.get(), scope, *router);
    router->go(QStringLiteral("/home"));
  }

  // Closes the window while the rig's holders still live; `layers` says whether the sheets still
  // open are closed first.
  void close(OpenLayers layers = OpenLayers::leave) {
    current = nullptr;
    closeFrame(window, layers);
  }

  OverlayHost* host() const { return OverlayHost::of(window.get()); }
  // The content of the top open layer, or null.
  QWidget* top() const {
    for (auto sheets = host()->sheets(); !sheets.empty(); sheets.pop_back())
      if (!sheets.back()->isClosed()) return sheets.back()->content();
    return nullptr;
  }
  QString snack() const { return snackMessage(); }
  template <class T>
  T* find() const {
    return window->findChild<T*>();
  }

  // Saves the window to <build>/screenshots/<name>-light.png or -dark.png once its sheets have
  // come to rest, and has the look check judge it.
  void shoot(const QString& name, bool dark) const {
    // The picture is of the page at rest: its replies in, its sheets slid in, its layouts done, however
    // late a busy machine gets there.
    ASSERT_TRUE(settled(window.get())) << name.toStdString() << ": the page never came to rest";
    const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
    QDir().mkpath(folder);
    ASSERT_TRUE(window->grab().toImage().save(folder + name +
                                              (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"))));
    const QString verdict = lookVerdict(window.get(), name);
    EXPECT_TRUE(verdict.isEmpty()) << name.toStdString() << ": " << verdict.toStdString();
  }
};

// The requests `service` received with `method` and exactly `path`.
inline std::vector<RecordedRequest> requestsAt(const FakeService& service, const std::string& method,
                                               const std::string& path) {
  std::vector<RecordedRequest> found;
  for (const RecordedRequest& request : service.requests())
    if (request.method == method && request.path == path) found.push_back(request);
  return found;
}

// The requests `service` received with `method` and a path starting with `prefix`.
inline std::vector<RecordedRequest> requestsTo(const FakeService& service, const std::string& method,
                                               const std::string& prefix) {
  std::vector<RecordedRequest> found;
  for (const RecordedRequest& request : service.requests())
    if (request.method == method && request.path.starts_with(prefix)) found.push_back(request);
  return found;
}
