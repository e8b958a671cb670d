#pragma once

#include <QSet>
#include <QtGlobal>
#include <algorithm>

#include "core/router/page_openings.h"

// Remembers the page openings (RouteMatch::opening) a thing was done for, so that a page the
// router builds again for the same opening does not do it twice. App-wide holders keep one: the
// page's own view does not live as long as its opening does. What it remembers stays bounded:
// once it holds many, it forgets the openings whose pages have left every stack, and never one a
// stack still holds. UI thread only.
class OncePerOpening {
 public:
  // True the first time it is asked for `opening`; opening 0 (a page built outside a router) is
  // always new.
  bool claim(quint64 opening) {
    if (opening == 0) return true;
    if (done_.contains(opening)) return false;
    if (done_.size() >= bound_) forgetClosed();
    done_.insert(opening);
    return true;
  }

  // How many openings it remembers now.
  qsizetype remembered() const { return done_.size(); }

 private:
  // Every so often rather than at every claim: the pass costs as many steps as it remembers.
  void forgetClosed() {
    done_.removeIf([](quint64 opening) { return !page_openings::isOpen(opening); });
    bound_ = std::max(kFewest, 2 * done_.size());
  }

  static constexpr qsizetype kFewest = 64;
  QSet<quint64> done_;
  qsizetype bound_ = kFewest;
};
