#pragma once

// The app's one router: a flat table of routes from location patterns to page builders, the
// navigator's stack of pages, the redirect of "/", and the observers told of every push.

#include <QObject>
#include <QPointer>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/router/navigation.h"

class QWidget;
class AppRouter;

// One route as the observers see it: a page of the router, or a sheet or dialog (popup).
struct RouteReport {
  // The route's name; null for a route without one and for every popup.
  std::optional<QString> name;
  // The route's path pattern; empty for popups and the not-found page.
  QString pattern;
  // Path parameters followed by query parameters (a query value wins on a shared key).
  QVariantMap params;
  // Sheets and dialogs shown over the page.
  bool popup = false;
  // A page pushed without a location (pushPage): no name, no arguments.
  bool unrouted = false;
  // The keys of params in the order the route names them: path parameters first, then query.
  QStringList paramOrder;

  // The screen's name for reports: the name, else the pattern; null for popups and not-found.
  std::optional<QString> screenName() const;
  // The arguments as "{key: value, key: value}" in paramOrder, "{}" when none; "null" for popups
  // and pages pushed without a location.
  QString argumentsText() const;
  bool operator==(const RouteReport&) const = default;
};

// Told of the navigator's changes; the router calls it on the UI thread.
class RouteObserver {
 public:
  virtual ~RouteObserver() = default;
  // A page was pushed (push, go) or a popup was shown; previous is the route it covers.
  virtual void didPush(const RouteReport& route, const std::optional<RouteReport>& previous) = 0;
  // A page was popped or a popup closed; previous is the route shown again.
  virtual void didPop(const RouteReport& route, const std::optional<RouteReport>& previous) {
    Q_UNUSED(route);
    Q_UNUSED(previous);
  }
};

// Where "/" leads now, asked at every visit; the match is that of "/" (its host is the view).
using RootRedirect = std::function<QString(const RouteMatch&)>;
// The desktop frame around a framed page, built before the page: the page is built under `host`,
// the place the frame keeps for it, and then handed to `take`. A page built elsewhere and moved
// into the frame would have every one of its widgets restyled on the way.
struct FramePlace {
  QWidget* frame = nullptr;
  QWidget* host = nullptr;
  std::function<void(QWidget* page)> take;
};
using FrameBuilder = std::function<FramePlace(const RouteMatch&)>;
// Wraps a page in an intermediate layout; arg is the layout's section or step ("0", "1", ...).
using LayoutBuilder = std::function<QWidget*(QWidget* page, const RouteMatch&, const QString& arg)>;

// One entry of the route table.
struct AppRoute {
  QString pattern;
  std::optional<QString> name;
  // The page without layout and frame.
  PageBuilder builder;
  // The page sits in the desktop frame.
  bool framed = false;
  // The intermediate layout's class ("MorePageDesktop"), empty for none, and its section or step.
  QString layout;
  QString layoutArg;
  // Only "/" has one: the location to go to instead; the route's own page is then never built.
  std::function<QString(const RouteMatch&)> redirect;
};

// Shows the top page of its router's stack; the two pages below it stay alive under it, those
// further down are built again when they come back on top.
class RouterView : public QStackedWidget {
  Q_OBJECT
 public:
  // Attaches to the router (one view per router; a later view replaces an earlier one) and
  // builds the pages of the stack it already holds.
  explicit RouterView(AppRouter& router, QWidget* parent = nullptr);
  ~RouterView() override;
  AppRouter& router() const { return *router_; }

 private:
  friend class AppRouter;
  friend Navigation& navigationOf(const QWidget* view);
  friend Navigation* navigationInside(const QWidget* window);
  QPointer<AppRouter> router_;
};

// The application's router: one per process (instance()), though tests may build their own.
class AppRouter : public Navigation {
  Q_OBJECT
 public:
  // The longest history: a push past it drops the oldest page, with what it kept, so that going
  // between pages all day (Home, Chat, a conversation, Home, ...) holds no more than this many.
  static constexpr int kLongestHistory = 50;

  // A router with the application's whole route table, no observers and an empty stack.
  explicit AppRouter(QObject* parent = nullptr);
  ~AppRouter() override;

  // The process-wide router, built at first use; the app shell adds its redirect and observers.
  static AppRouter& instance();
  // The router of the view a widget sits in; instance() when it sits in none. Views that only
  // navigate use navigationOf() instead.
  static AppRouter& of(const QWidget* view);

  // Replaces the whole stack with the page of the location. Path "/" is redirected. The *Named
  // forms throw std::invalid_argument as namedLocation() does.
  void go(QString location, QVariant extra = {}) override;
  void goNamed(QString name, QVariantMap params = {}, QVariantMap query = {}, QVariant extra = {}) override;
  // Stacks the location's page on the current one, a new opening of it; the oldest page goes
  // once the history is longer than kLongestHistory.
  void push(QString location, QVariant extra = {}) override;
  void pushNamed(QString name, QVariantMap params = {}, QVariantMap query = {}, QVariant extra = {}) override;
  // Stacks a page that has no route: `builder` builds it (again, should the view be rebuilt). The
  // location stays that of the page beneath; observers see a page without name or arguments.
  void pushPage(PageBuilder builder) override;
  // Puts the location's page in place of the current one (push-replacement); not reported.
  void replace(QString location, QVariant extra = {}) override;
  void replaceNamed(QString name, QVariantMap params = {}, QVariantMap query = {}, QVariant extra = {}) override;
  // Back to the previous page; does nothing on the last page.
  void pop() override;
  bool canPop() const override;

  // The top page's location ("" before the first navigation) and route name (null for none).
  QString currentLocation() const override;
  std::optional<QString> currentRouteName() const;
  // The top page's match, or null on an empty stack.
  const RouteMatch* currentMatch() const;
  // The top page's view, or null while no view is attached.
  QWidget* currentPage() const override;
  int depth() const override;
  // Whether `page` is the view of a page on the stack (under others or on top).
  bool holdsPage(const QWidget* page) const override;

  // The location of a named route; throws std::invalid_argument for an unknown name or a
  // missing parameter. Parameters are percent-encoded into their segments.
  QString namedLocation(const QString& name, const QVariantMap& params = {},
                        const QVariantMap& query = {}) const override;
  // The first route whose pattern matches the location's path, or null (the not-found page).
  // Matching does not apply the redirect.
  std::optional<RouteMatch> match(const QString& location, QVariant extra = {}) const;
  // Where "/" leads now: the answer of the redirect set with setRootRedirect, "/splash" (as for
  // nobody signed in) while none is set.
  QString rootRedirect(const RouteMatch& match) const;
  void setRootRedirect(RootRedirect redirect);

  const std::vector<AppRoute>& routes() const { return routes_; }

  // Whether a link that came from data (an advert's link, a page) may open the route of this
  // name: named routes without path parameters, except the question-bank maintenance page and the
  // exam page, which only the application itself opens.
  static bool opensFromLink(const QString& name);

  // Later features register their pages and layouts by class name ("PaymentPage",
  // "MorePageDesktop"); until then a placeholder naming the page stands in. A page class that no
  // route names is refused: an assertion in debug builds, else a warning and false.
  bool setPageBuilder(const QString& pageClass, PageBuilder builder);
  // Whether a route of the table shows that page class.
  bool namesPageClass(const QString& pageClass) const;
  void setLayoutBuilder(const QString& layoutClass, LayoutBuilder builder);
  // The desktop frame around framed pages; until set, framed pages show unwrapped.
  void setFrameBuilder(FrameBuilder builder);

  // The router keeps a share of each observer until it is removed; observers are told in order.
  void addObserver(std::shared_ptr<RouteObserver> observer);
  void removeObserver(const std::shared_ptr<RouteObserver>& observer);

  // A sheet or dialog was shown over the current page (by the overlay host): reported as a
  // push with a null name; its closing as a pop. Neither changes the page stack.
  void reportPopup() override;
  void reportPopupClosed() override;

 private:
  friend class RouterView;
  struct Entry;
  // change: 0 go, 1 push, 2 replace.
  void navigate(int change, QString location, QVariant extra);
  QWidget* buildPage(const Entry& entry);
  QWidget* notFoundPage(const RouteMatch& match);
  void showTop();
  void dropPage(Entry& entry);
  void releasePage(Entry& entry);
  // The entry left the stack for good: its view and its opening go.
  void removePage(Entry& entry);
  // Drops the oldest pages while the history is longer than kLongestHistory.
  void trimHistory();

  struct Private;
  std::unique_ptr<Private> d;
  std::vector<AppRoute> routes_;
};
