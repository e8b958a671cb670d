#include "core/common/widgets/modal/hero_photo_view_route_wrapper.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/network_image.h"

qreal HeroPhotoViewRouteWrapper::containedScale(QSizeF image, QSizeF page) {
  if (image.isEmpty() || page.isEmpty()) return 1;
  return std::min(page.width() / image.width(), page.height() / image.height());
}

qreal HeroPhotoViewRouteWrapper::maximumScale(QSizeF image, QSizeF page) {
  if (image.isEmpty() || page.isEmpty()) return 1;
  return 2 * std::max(page.width() / image.width(), page.height() / image.height());
}

HeroPhotoViewRouteWrapper::HeroPhotoViewRouteWrapper(QUrl imageProvider, QString heroTag, QWidget* parent)
    : QWidget(parent), imageProvider_(std::move(imageProvider)), heroTag_(std::move(heroTag)) {
  setObjectName(QStringLiteral("HeroPhotoViewRouteWrapper"));
  setAutoFillBackground(false);
  setCursor(Qt::OpenHandCursor);
  // The desktop window has no safe-area inset, so the button sits 16 from the top.
  back_ = new BackWidget(std::nullopt, std::nullopt, std::nullopt, this);
  back_->move(16, 16);
  NetworkImageCache& cache = NetworkImageCache::instance();
  if (const std::optional<QImage> ready = cache.cached(imageProvider_)) {
    setImage(*ready);
  } else if (imageProvider_.isValid()) {
    QPointer<HeroPhotoViewRouteWrapper> self(this);
    connect(cache.request(imageProvider_), &ImageRequest::finished, this, [self](const QImage& image) {
      if (self) self->setImage(image);
    });
  }
}

void HeroPhotoViewRouteWrapper::setImage(const QImage& image) {
  image_ = image;
  scale_ = containedScale(image_.size(), size());
  offset_ = {};
  update();
}

void HeroPhotoViewRouteWrapper::setScale(qreal scale, std::optional<QPointF> anchor) {
  const qreal low = containedScale(image_.size(), size());
  const qreal high = std::max(low, maximumScale(image_.size(), size()));
  const qreal next = std::clamp(scale, low, high);
  // The point under the anchor stays under it.
  const QPointF centre = QRectF(rect()).center();
  const QPointF at = anchor.value_or(centre) - centre;
  offset_ = at - (at - offset_) * (next / scale_);
  scale_ = next;
  clampOffset();
  update();
}

void HeroPhotoViewRouteWrapper::clampOffset() {
  // The photo may move only as far as it overhangs the page.
  const QSizeF shown = QSizeF(image_.size()) * scale_;
  const qreal dx = std::max(0.0, (shown.width() - width()) / 2);
  const qreal dy = std::max(0.0, (shown.height() - height()) / 2);
  offset_ = {std::clamp(offset_.x(), -dx, dx), std::clamp(offset_.y(), -dy, dy)};
}

void HeroPhotoViewRouteWrapper::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitTheme(this).roles.scrim);
  if (image_.isNull()) return;
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSizeF shown = QSizeF(image_.size()) * scale_;
  const QPointF centre = QRectF(rect()).center() + offset_;
  p.drawImage(QRectF(centre - QPointF(shown.width() / 2, shown.height() / 2), shown), image_);
}

void HeroPhotoViewRouteWrapper::resizeEvent(QResizeEvent*) {
  // A new page size moves the bounds; the scale stays inside them.
  setScale(scale_);
}

void HeroPhotoViewRouteWrapper::wheelEvent(QWheelEvent* event) {
  const qreal steps = event->angleDelta().y() / 120.0;
  setScale(scale_ * std::pow(1.2, steps), event->position());
  event->accept();
}

void HeroPhotoViewRouteWrapper::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragFrom_ = event->position();
}

void HeroPhotoViewRouteWrapper::mouseMoveEvent(QMouseEvent* event) {
  if (!dragFrom_) return;
  offset_ += event->position() - *dragFrom_;
  dragFrom_ = event->position();
  clampOffset();
  update();
}

void HeroPhotoViewRouteWrapper::mouseReleaseEvent(QMouseEvent*) { dragFrom_.reset(); }
