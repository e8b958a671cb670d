#include "core/common/widgets/photo/zoomable_photo_view.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/apis/service_address.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/network_image.h"

namespace {

// One notch of the wheel zooms by this much.
constexpr qreal kWheelStep = 1.2;
// The loader's box in the middle of the view: room for the ring and the error icon.
constexpr int kLoaderSide = 24;

}  // namespace

qreal PhotoZoom::containedScale(QSizeF image, QSizeF view) {
  if (image.isEmpty() || view.isEmpty()) return 1;
  return std::min(view.width() / image.width(), view.height() / image.height());
}

qreal PhotoZoom::coveredScale(QSizeF image, QSizeF view) {
  if (image.isEmpty() || view.isEmpty()) return 1;
  return std::max(view.width() / image.width(), view.height() / image.height());
}

qreal PhotoZoom::Bound::scaleFor(QSizeF image, QSizeF view) const {
  return factor * (basis == Basis::contained ? containedScale(image, view) : coveredScale(image, view));
}

ZoomablePhotoView::ZoomablePhotoView(PhotoZoom zoom, QWidget* parent) : QWidget(parent), zoom_(zoom) {
  setObjectName(QStringLiteral("zoomablePhotoView"));
  setCursor(Qt::OpenHandCursor);
  grabGesture(Qt::PinchGesture);
  loader_ = new NetworkImage(this);
  loader_->setObjectName(QStringLiteral("photoLoader"));
  loader_->setAttribute(Qt::WA_TransparentForMouseEvents);
  loader_->resize(kLoaderSide, kLoaderSide);
  loader_->hide();
  connect(loader_, &NetworkImage::loaded, this, [this] { setImage(loader_->image()); });
}

void ZoomablePhotoView::setUrl(const QUrl& url) {
  url_ = url;
  image_ = QImage();
  pixmap_ = QPixmap();
  loader_->show();
  placeLoader();
  // Pictures come from the service only: any other address is refused as unloadable.
  loader_->setUrl(ServiceAddress::isServiceUrl(url) ? url : QUrl());
  update();
}

void ZoomablePhotoView::setImage(const QImage& image) {
  image_ = image;
  pixmap_ = QPixmap::fromImage(image);
  loader_->setVisible(image.isNull() && !url_.isEmpty());
  resetZoom();
}

void ZoomablePhotoView::setZoom(PhotoZoom zoom) {
  zoom_ = zoom;
  resetZoom();
}

qreal ZoomablePhotoView::minimumScale() const { return zoom_.minimum.scaleFor(image_.size(), size()); }

qreal ZoomablePhotoView::maximumScale() const {
  // Bounds that cross leave the photo at the smallest one.
  return std::max(minimumScale(), zoom_.maximum.scaleFor(image_.size(), size()));
}

qreal ZoomablePhotoView::initialScale() const {
  return std::clamp(zoom_.initial.scaleFor(image_.size(), size()), minimumScale(), maximumScale());
}

void ZoomablePhotoView::resetZoom() {
  zoomed_ = false;
  scale_ = initialScale();
  offset_ = {};
  update();
  emit scaleChanged(scale_);
}

void ZoomablePhotoView::setScale(qreal scale, std::optional<QPointF> anchor) {
  const qreal next = std::clamp(scale, minimumScale(), maximumScale());
  // The point under the anchor stays under it.
  const QPointF centre = QRectF(rect()).center();
  const QPointF at = anchor.value_or(centre) - centre;
  if (scale_ > 0) offset_ = at - (at - offset_) * (next / scale_);
  const bool changed = next != scale_;
  scale_ = next;
  zoomed_ = true;
  clampOffset();
  update();
  if (changed) emit scaleChanged(scale_);
}

void ZoomablePhotoView::zoomBy(qreal factor, QPointF anchor) {
  if (image_.isNull() || !(factor > 0)) return;
  setScale(scale_ * factor, anchor);
}

bool ZoomablePhotoView::canPan() const {
  if (image_.isNull()) return false;
  const QSizeF shown = QSizeF(image_.size()) * scale_;
  // Half a pixel of rounding is no overhang.
  return shown.width() > width() + 0.5 || shown.height() > height() + 0.5;
}

void ZoomablePhotoView::clampOffset() {
  // The photo may move only as far as it overhangs the view.
  const QSizeF shown = QSizeF(image_.size()) * scale_;
  const qreal dx = std::max(0.0, (shown.width() - width()) / 2);
  const qreal dy = std::max(0.0, (shown.height() - height()) / 2);
  offset_ = {std::clamp(offset_.x(), -dx, dx), std::clamp(offset_.y(), -dy, dy)};
}

void ZoomablePhotoView::placeLoader() { loader_->move((width() - kLoaderSide) / 2, (height() - kLoaderSide) / 2); }

void ZoomablePhotoView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitTheme(this).roles.scrim);
  if (pixmap_.isNull()) return;
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSizeF shown = QSizeF(pixmap_.size()) * scale_;
  const QPointF centre = QRectF(rect()).center() + offset_;
  p.drawPixmap(QRectF(centre - QPointF(shown.width() / 2, shown.height() / 2), shown), pixmap_, pixmap_.rect());
}

void ZoomablePhotoView::resizeEvent(QResizeEvent*) {
  placeLoader();
  // A photo the student has not zoomed follows the view; a zoomed one keeps its scale, clamped.
  if (!zoomed_) {
    resetZoom();
  } else {
    setScale(scale_);
  }
}

void ZoomablePhotoView::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  // A sideways wheel belongs to whatever holds the view.
  if (std::abs(delta.x()) > std::abs(delta.y()) || image_.isNull()) {
    event->ignore();
    return;
  }
  zoomBy(std::pow(kWheelStep, delta.y() / 120.0), event->position());
  event->accept();
}

bool ZoomablePhotoView::event(QEvent* event) {
  if (event->type() == QEvent::NativeGesture) {
    // A touchpad's pinch.
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (gesture->gestureType() == Qt::ZoomNativeGesture) {
      zoomBy(1 + gesture->value(), gesture->position());
      event->accept();
      return true;
    }
  } else if (event->type() == QEvent::Gesture) {
    // A touch screen's pinch.
    auto* gestures = static_cast<QGestureEvent*>(event);
    if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
      if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
        zoomBy(pinch->scaleFactor(), mapFromGlobal(pinch->centerPoint()));
      gestures->accept(pinch);
      return true;
    }
  }
  return QWidget::event(event);
}

void ZoomablePhotoView::mousePressEvent(QMouseEvent* event) {
  // Only a photo that overhangs moves; otherwise the drag is the parent's.
  if (event->button() != Qt::LeftButton || !canPan()) {
    event->ignore();
    return;
  }
  dragFrom_ = event->position();
  setCursor(Qt::ClosedHandCursor);
}

void ZoomablePhotoView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragFrom_) {
    event->ignore();
    return;
  }
  offset_ += event->position() - *dragFrom_;
  dragFrom_ = event->position();
  clampOffset();
  update();
}

void ZoomablePhotoView::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragFrom_) {
    event->ignore();
    return;
  }
  dragFrom_.reset();
  setCursor(Qt::OpenHandCursor);
}

void ZoomablePhotoView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || image_.isNull()) {
    event->ignore();
    return;
  }
  // A zoomed photo goes back to where it started; else it zooms in on the point, to the filled
  // view or twice the start, whichever is larger, within the bounds.
  if (scale_ > initialScale() * 1.01) {
    resetZoom();
  } else {
    const qreal target = std::max(PhotoZoom::coveredScale(image_.size(), size()), 2 * initialScale());
    setScale(target, event->position());
  }
  event->accept();
}
