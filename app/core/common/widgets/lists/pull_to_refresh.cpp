/*
 * Watches a host widget's events and starts a refresh from a downward drag, upward wheel turns or
 * F5. All three end in refresh(), which shows the indicator and emits refreshRequested(). The
 * owner answers with finishRefresh(), which waits out the minimum hold before settle() hides the
 * indicator and emits refreshEnded(). One refresh runs at a time.
 */
#include "core/common/widgets/lists/pull_to_refresh.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/progress_ring.h"

namespace {
// A drag shorter than this is a click, not a pull.
constexpr int kDragSlop = 6;
// Wheel turns further apart than this do not add up to one pull.
constexpr int kWheelPauseMs = 600;
// Where the indicator rests while the refresh runs.
constexpr int kRestingTop = 12;
}  // namespace

RefreshIndicator::RefreshIndicator(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("RefreshIndicator"));
  setFixedSize(kSize, kSize);
  // The indicator lies over the host, and mouse events must pass through it for the host's filter
  // to see them.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  ring_ = new ProgressRing(this, kitTheme(this).primary());
  ring_->setFixedSize(20, 20);
  ring_->move((kSize - 20) / 2, (kSize - 20) / 2);
}

void RefreshIndicator::setProgress(std::optional<qreal> progress) { ring_->setValue(progress); }

void RefreshIndicator::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(theme.divider(), 1));
  p.setBrush(theme.card());
  // Drawn one pixel inside the edges, so the outline is not cut off.
  p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}

PullToRefresh::PullToRefresh(QWidget* host, QAbstractScrollArea* list)
    : QObject(host),
      host_(host),
      list_(list),
      indicator_(new RefreshIndicator(host)),
      holdTimer_(new QTimer(this)),
      wheelReset_(new QTimer(this)) {
  setObjectName(QStringLiteral("PullToRefresh"));
  indicator_->hide();
  holdTimer_->setSingleShot(true);
  connect(holdTimer_, &QTimer::timeout, this, &PullToRefresh::settle);
  wheelReset_->setSingleShot(true);
  wheelReset_->setInterval(kWheelPauseMs);
  connect(wheelReset_, &QTimer::timeout, this, [this] { wheelTurned_ = 0; });
  // Presses, drags and wheel turns that nothing inside took reach the host; so do keys.
  host->installEventFilter(this);
}

qreal PullToRefresh::pullProgress() const { return std::clamp(pullDistance_ / qreal(kPullDistance), 0.0, 1.0); }

// A missing or hidden list counts as being at the top, so the host can still be pulled when no
// list shows.
bool PullToRefresh::atTop() const {
  if (!list_ || !list_->isVisible()) return true;
  const QScrollBar* bar = list_->verticalScrollBar();
  return bar->value() == bar->minimum();
}

void PullToRefresh::refresh() {
  if (refreshing_) return;
  refreshing_ = true;
  finished_ = false;
  since_.start();
  indicator_->setProgress(std::nullopt);
  placeIndicator();
  indicator_->show();
  indicator_->raise();
  // Emitted last: a slot that calls finishRefresh() at once finds the state and the clock already
  // set.
  emit refreshRequested();
}

void PullToRefresh::finishRefresh() {
  if (!refreshing_ || finished_) return;
  finished_ = true;
  // With a hold of 500 ms and 200 ms gone, the timer runs for the other 300. Further calls
  // meanwhile are ignored through `finished_`.
  const qint64 left = minimumHold_.count() - since_.elapsed();
  if (left > 0) {
    holdTimer_->start(static_cast<int>(left));
  } else {
    settle();
  }
}

void PullToRefresh::settle() {
  refreshing_ = false;
  finished_ = false;
  // A drag begun during the refresh keeps the indicator; endPull() hides it later.
  if (!pulling_) indicator_->hide();
  emit refreshEnded();
}

// At progress 0 the indicator is just above the host's top edge, at 1 at kRestingTop. Were kSize
// 40, half a pull would give -40 + 0.5 * 52 = -14.
void PullToRefresh::placeIndicator() {
  // While pulled it follows the drag down to its resting place.
  const int top =
      refreshing_
          ? kRestingTop
          : static_cast<int>(-RefreshIndicator::kSize + pullProgress() * (RefreshIndicator::kSize + kRestingTop));
  indicator_->move((host_->width() - RefreshIndicator::kSize) / 2, top);
}

void PullToRefresh::endPull() {
  pressed_ = false;
  pulling_ = false;
  pullDistance_ = 0;
  if (!refreshing_) indicator_->hide();
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event) {
  if (watched != host_) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() != Qt::Key_F5 || key->modifiers() != Qt::NoModifier) return false;
      refresh();
      return true;
    }
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || !atTop()) return false;
      pressed_ = true;
      pressY_ = mouse->globalPosition().y();
      // Not taken, since it may still turn out to be a plain click.
      return false;
    }
    case QEvent::MouseMove: {
      if (!pressed_) return false;
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int distance = static_cast<int>(mouse->globalPosition().y() - pressY_);
      // Tested only until the pull begins: 5 pixels remain a click, 6 start it. After that a drag
      // back up shrinks the pull, down to 0.
      if (!pulling_ && distance < kDragSlop) return false;
      pulling_ = true;
      pullDistance_ = std::max(0, distance);
      // While a refresh runs the drag is still followed, but the indicator stays at rest.
      if (!refreshing_) {
        indicator_->setProgress(pullProgress());
        placeIndicator();
        indicator_->show();
        indicator_->raise();
      }
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!pressed_) return false;
      // Both are read before endPull() clears the fields they come from.
      const bool pulled = pulling_ && pullDistance_ >= kPullDistance;
      const bool wasPulling = pulling_;
      endPull();
      if (pulled) refresh();
      return wasPulling;
    }
    case QEvent::Wheel: {
      // Only a turn that nothing scrolled gets here: the list is at its top already.
      auto* wheel = static_cast<QWheelEvent*>(event);
      const int turn = wheel->inverted() ? -wheel->angleDelta().y() : wheel->angleDelta().y();
      if (turn <= 0 || !atTop()) {
        wheelTurned_ = 0;
        return false;
      }
      wheelTurned_ += turn;
      // Each turn restarts the pause, so turns add up while they follow closely: two of 120 make
      // 240. A turn the other way starts again from 0.
      wheelReset_->start();
      if (wheelTurned_ >= kWheelDistance) {
        wheelTurned_ = 0;
        refresh();
      }
      return true;
    }
    case QEvent::Resize:
      // The indicator is centred by the host's width. A hidden one needs no move, as it is placed
      // before being shown.
      if (indicator_->isVisible()) placeIndicator();
      return false;
    default: return false;
  }
}
