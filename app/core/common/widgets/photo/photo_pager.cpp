#include "core/common/widgets/photo/photo_pager.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/overlay/overlay_host.h"

namespace {

// A drag over this share of a page turns it.
constexpr qreal kTurnShare = 0.15;
// Past an end the strip follows the pointer at a third of its pace.
constexpr qreal kPullResistance = 3;

}  // namespace

PhotoPager::PhotoPager(QList<QUrl> pictures, int start, ZoomFor zoomFor, QWidget* parent)
    : QWidget(parent), pictures_(std::move(pictures)) {
  setObjectName(QStringLiteral("PhotoPager"));
  setFocusPolicy(Qt::StrongFocus);
  // It holds the keyboard for its arrows across the whole window: no ring around all of it.
  setProperty("focusMark", false);
  for (int i = 0; i < pictures_.size(); ++i) {
    auto* page = new ZoomablePhotoView(zoomFor ? zoomFor(i) : PhotoZoom{}, this);
    page->setObjectName(QStringLiteral("photoPage"));
    pages_.append(page);
  }
  current_ = std::clamp(start, 0, std::max(0, count() - 1));
  position_ = current_;

  settle_ = new QVariantAnimation(this);
  settle_->setEasingCurve(QEasingCurve::OutCubic);
  connect(settle_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { setPosition(value.toReal()); });

  back_ = new BackWidget(std::nullopt, std::nullopt, std::nullopt, this);
  back_->setToolTip(tr("Back"));
  back_->move(kBackInset, kBackInset);
  back_->raise();
  loadAround(current_);
  placePages();
}

PhotoPager* PhotoPager::open(QWidget* context, QList<QUrl> pictures, int start, ZoomFor zoomFor) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host) return nullptr;
  auto* pager = new PhotoPager(std::move(pictures), start, std::move(zoomFor));
  host->showFullWindow(pager);
  // The arrow keys turn the pages at once; Escape still reaches the layer, which closes.
  pager->setFocus(Qt::PopupFocusReason);
  return pager;
}

PhotoZoom PhotoPager::galleryZoom(int) {
  // One lower bound for every page: one that grew with the position would pass the fitted scale
  // from the seventh picture on, and the largest scale further along.
  PhotoZoom zoom;
  zoom.minimum = {PhotoZoom::Basis::contained, 0.5};
  zoom.maximum = {PhotoZoom::Basis::covered, 4.1};
  zoom.initial = {PhotoZoom::Basis::contained, 1};
  return zoom;
}

ZoomablePhotoView* PhotoPager::page(int index) const { return index >= 0 && index < count() ? pages_[index] : nullptr; }

bool PhotoPager::isSettling() const { return settle_->state() == QAbstractAnimation::Running; }

void PhotoPager::goTo(int index, bool animated) {
  if (count() == 0) return;
  settleTo(std::clamp(index, 0, count() - 1), animated);
}

void PhotoPager::settleTo(int index, bool animated) {
  if (index != current_) {
    // The page left behind starts afresh when it comes back.
    if (ZoomablePhotoView* left = page(current_)) left->resetZoom();
    current_ = index;
    loadAround(current_);
    emit currentIndexChanged(current_);
  }
  settle_->stop();
  if (!animated || !isVisible() || position_ == current_) {
    setPosition(current_);
    return;
  }
  settle_->setStartValue(position_);
  settle_->setEndValue(qreal(current_));
  settle_->setDuration(kSettleMs);
  settle_->start();
}

void PhotoPager::loadAround(int index) {
  for (int i = std::max(0, index - 1); i <= std::min(count() - 1, index + 1); ++i) {
    ZoomablePhotoView* view = pages_[i];
    if (view->url().isEmpty() && view->image().isNull()) view->setUrl(pictures_[i]);
  }
}

void PhotoPager::setPosition(qreal position) {
  position_ = position;
  placePages();
}

void PhotoPager::placePages() {
  const int w = width();
  for (int i = 0; i < count(); ++i) {
    const qreal away = i - position_;
    ZoomablePhotoView* view = pages_[i];
    // Only the pages that show any part of themselves are on screen.
    const bool shown = std::abs(away) < 1;
    if (shown) view->setGeometry(qRound(away * w), 0, w, height());
    view->setVisible(shown);
  }
  back_->raise();
}

void PhotoPager::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitTheme(this).roles.scrim);
}

void PhotoPager::resizeEvent(QResizeEvent* event) {
  placePages();
  QWidget::resizeEvent(event);
}

void PhotoPager::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Left) {
    previous();
  } else if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Right) {
    next();
  } else {
    // Escape and the rest go to the layer around the pager.
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
}

void PhotoPager::wheelEvent(QWheelEvent* event) {
  // A page passes on only the sideways wheel (a touchpad's swipe): a notch's worth turns a page.
  wheelAcross_ += event->angleDelta().x();
  if (std::abs(wheelAcross_) >= 120) {
    const int step = wheelAcross_ < 0 ? 1 : -1;
    wheelAcross_ = 0;
    goTo(current_ + step);
  }
  event->accept();
}

void PhotoPager::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || count() == 0) {
    event->ignore();
    return;
  }
  settle_->stop();
  dragFromX_ = event->position().x();
  dragFromPosition_ = position_;
  event->accept();
}

void PhotoPager::mouseMoveEvent(QMouseEvent* event) {
  if (!dragFromX_ || width() <= 0) return;
  qreal next = dragFromPosition_ - (event->position().x() - *dragFromX_) / width();
  const qreal last = count() - 1;
  if (next < 0) next /= kPullResistance;
  if (next > last) next = last + (next - last) / kPullResistance;
  setPosition(next);
}

void PhotoPager::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragFromX_) return;
  dragFromX_.reset();
  const qreal moved = position_ - dragFromPosition_;
  int target = current_;
  if (moved > kTurnShare) target = current_ + 1;
  if (moved < -kTurnShare) target = current_ - 1;
  // Past either end the strip bounces back to the page it left.
  goTo(target);
  event->accept();
}
