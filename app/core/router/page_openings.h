#pragma once

#include <QSet>
#include <QtGlobal>

// The page openings (RouteMatch::opening) that a router's stack holds now, across every router of
// the process. The routers number the pages they put on their stacks here and say when a page
// leaves (popped, replaced, gone from, or dropped as the oldest of a long history); holders that
// remember openings (OncePerOpening) forget those no stack holds any more. UI thread only.
namespace page_openings {

namespace detail {
struct Openings {
  // Numbered across routers, so that a holder that several routers' pages ask (tests build
  // routers of their own) never takes one page's opening for another's.
  quint64 last = 0;
  QSet<quint64> held;
};
inline Openings& openings() {
  static Openings all;
  return all;
}
}  // namespace detail

// A new opening, never given before in this process, held until close().
inline quint64 open() {
  detail::Openings& all = detail::openings();
  all.held.insert(++all.last);
  return all.last;
}

// The opening's page left its stack for good.
inline void close(quint64 opening) { detail::openings().held.remove(opening); }

// Whether a router's stack still holds the opening's page.
inline bool isOpen(quint64 opening) { return detail::openings().held.contains(opening); }

}  // namespace page_openings
