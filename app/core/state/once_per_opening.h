#pragma once

#include <QSet>
#include <QtGlobal>

// Remembers the page openings (RouteMatch::opening) a thing was done for, so that a page the
// router builds again for the same opening does not do it twice. App-wide holders keep one: the
// page's own view does not live as long as its opening does. UI thread only.
class OncePerOpening {
 public:
  // True the first time it is asked for `opening`; opening 0 (a page built outside a router) is
  // always new.
  bool claim(quint64 opening) {
    if (opening == 0) return true;
    if (done_.contains(opening)) return false;
    done_.insert(opening);
    return true;
  }

 private:
  QSet<quint64> done_;
};
