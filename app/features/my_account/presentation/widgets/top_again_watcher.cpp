/*
 * Watches a view's visibility, its router's location and the open sheets, and emits topAgain when
 * the view goes from covered to on top. Each of these sources leads to check, which recomputes the
 * state and compares it with the last one. Nothing is reported before the first show, which only
 * records the starting point.
 */
#include "features/my_account/presentation/widgets/top_again_watcher.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "core/common/widgets/overlay/overlay_host.h"
#include "core/router/navigation.h"

TopAgainWatcher::TopAgainWatcher(QWidget* view, Navigation* router)
    : QObject(view), view_(view), router_(router ? router : &navigationOf(view)) {
  view_->installEventFilter(this);
  connect(router_.data(), &Navigation::locationChanged, this, [this] { check(); });
}

bool TopAgainWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
    if (!started_ && event->type() == QEvent::Show) {
      started_ = true;
      // This location is the reference for computeOnTop: any other current location later means
      // that another page covers the view.
      home_ = router_ ? router_->currentLocation() : QString();
      host_ = OverlayHost::of(view_);
      if (host_) {
        connect(host_.data(), &OverlayHost::sheetOpened, this, [this] { check(); });
        // A closing sheet leaves the host's list a moment later.
        connect(host_.data(), &OverlayHost::sheetClosed, this,
                [this] { QTimer::singleShot(0, this, [this] { check(); }); });
      }
      onTop_ = true;
    } else {
      check();
    }
  }
  return QObject::eventFilter(watched, event);
}

bool TopAgainWatcher::computeOnTop() const {
  if (!view_->isVisible()) return false;
  if (router_ && router_->currentLocation() != home_) return false;
  if (!host_) return true;
  // The top open sheet must be the view's own; for a page, none may be open.
  OverlaySheet* top = nullptr;
  // The last sheet not yet closed wins, so a sheet that is closing but still listed does not count
  // as cover.
  for (OverlaySheet* sheet : host_->sheets())
    if (!sheet->isClosed()) top = sheet;
  if (!top) return true;
  return top->isAncestorOf(view_);
}

void TopAgainWatcher::check() {
  if (!started_) return;
  const bool now = computeOnTop();
  // Only the change from covered to on top counts, so repeated events while the view stays on top
  // emit nothing.
  const bool again = now && !onTop_;
  onTop_ = now;
  if (again) emit topAgain();
}
