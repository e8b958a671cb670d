#pragma once

// What views ask of the router to move between pages: the shared widgets and the feature pages
// navigate through this and never see the route table or the pages it builds. The router alone
// implements it; the views reach it with navigationOf().

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

class QWidget;

// What a builder is given: the matched route, its parameters as text, and the extra object.
struct RouteMatch {
  // The location as navigated to, after the redirect: path plus query.
  QString location;
  // The route's path pattern ("/store/payment/:orderId"); empty for the not-found page.
  QString pattern;
  std::optional<QString> name;
  // Path parameters and query parameters, each value a QString.
  QVariantMap params;
  QVariantMap query;
  // The navigation's extra object, handed on unchanged; invalid when none was given.
  QVariant extra;
  // The widget the page will sit in: build the page with it as parent so that its constructor
  // can read the providers above the router's view. Null while no view is attached.
  QWidget* host = nullptr;
  // Which opening of a page this is: a serial given to each page put on a stack (unique in the
  // process, see page_openings.h), the same when a page that gave its view up under newer ones is
  // built again. 0 for a page built outside a router. Holders that do a thing once per opening
  // keep it, as the view does not outlive one.
  quint64 opening = 0;
};

// Builds a page's view for a matched route; none shows the not-found view.
using PageBuilder = std::function<QWidget*(const RouteMatch&)>;

// The navigator's stack as views move on it. Locations are paths plus query ("/store/cart?x=1");
// the *Named forms build them from a route's name and throw std::invalid_argument for an unknown
// name or a missing parameter.
class Navigation : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // Replaces the whole stack with the page of the location. Path "/" is redirected.
  virtual void go(QString location, QVariant extra = {}) = 0;
  virtual void goNamed(QString name, QVariantMap params = {}, QVariantMap query = {}, QVariant extra = {}) = 0;
  // Stacks the location's page on the current one, as a new opening of it: a menu's entry pushes
  // too, so a tap on it opens its place anew. The history stays bounded (the router drops its
  // oldest pages).
  virtual void push(QString location, QVariant extra = {}) = 0;
  virtual void pushNamed(QString name, QVariantMap params = {}, QVariantMap query = {}, QVariant extra = {}) = 0;
  // Stacks a page that has no route: `builder` builds it (again, should the view be rebuilt). The
  // location stays that of the page beneath; observers see a page without name or arguments.
  virtual void pushPage(PageBuilder builder) = 0;
  // Puts the location's page in place of the current one (push-replacement); not reported.
  virtual void replace(QString location, QVariant extra = {}) = 0;
  virtual void replaceNamed(QString name, QVariantMap params = {}, QVariantMap query = {}, QVariant extra = {}) = 0;
  // Back to the previous page; does nothing on the last page.
  virtual void pop() = 0;
  virtual bool canPop() const = 0;

  // The top page's location ("" before the first navigation).
  virtual QString currentLocation() const = 0;
  // The top page's view, or null while no view is attached.
  virtual QWidget* currentPage() const = 0;
  virtual int depth() const = 0;
  // Whether `page` is the view of a page on the stack (under others or on top).
  virtual bool holdsPage(const QWidget* page) const = 0;
  // The location of a named route (see the *Named forms); parameters are percent-encoded.
  virtual QString namedLocation(const QString& name, const QVariantMap& params = {},
                                const QVariantMap& query = {}) const = 0;

  // A sheet, side sheet or dialog was shown over the current page (by the overlay host): reported
  // to the observers as a push with a null name; its closing as a pop. Neither changes the stack.
  virtual void reportPopup() = 0;
  virtual void reportPopupClosed() = 0;

 signals:
  // The top page changed (after any navigation).
  void locationChanged(const QString& location);
};

// The navigation of the router view `view` sits in; else the one provided above the view or
// registered (lookUp); else the application's router. A null view gets the application's.
Navigation& navigationOf(const QWidget* view);
// The navigation of a router view inside `window` (for views on the window's overlay, outside
// the router's view), or null when the window holds none.
Navigation* navigationInside(const QWidget* window);
// Whether a link that came from data (an advert's link, a page) may open the route of this name.
bool routeOpensFromLink(const QString& name);
