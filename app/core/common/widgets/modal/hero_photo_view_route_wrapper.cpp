/*
 * Sets up a zoomable photo page with a back button laid over it. One zoom description serves both
 * the base class and the two scale queries, so the bounds reported are those the view was built
 * with.
 */
#include "core/common/widgets/modal/hero_photo_view_route_wrapper.h"

#include "core/common/widgets/furniture/back_widget.h"

// Static because the constructor passes the result to the base class, before this object's own
// members exist. The initial zoom equals the minimum, so the photo opens zoomed out as far as it
// goes.
PhotoZoom HeroPhotoViewRouteWrapper::photoZoom() {
  PhotoZoom zoom;
  zoom.minimum = {PhotoZoom::Basis::contained, 1};
  zoom.maximum = {PhotoZoom::Basis::covered, 2};
  zoom.initial = {PhotoZoom::Basis::contained, 1};
  return zoom;
}

qreal HeroPhotoViewRouteWrapper::containedScale(QSizeF image, QSizeF page) {
  return photoZoom().minimum.scaleFor(image, page);
}

// In the usual sense of contained and covered, a 400 × 200 photo on an 800 × 600 page has ratios 2
// and 3: contained is 2, and twice covered is 6.
qreal HeroPhotoViewRouteWrapper::maximumScale(QSizeF image, QSizeF page) {
  return photoZoom().maximum.scaleFor(image, page);
}

HeroPhotoViewRouteWrapper::HeroPhotoViewRouteWrapper(QUrl imageProvider, QString heroTag, QWidget* parent)
    : ZoomablePhotoView(photoZoom(), parent), imageProvider_(std::move(imageProvider)), heroTag_(std::move(heroTag)) {
  setObjectName(QStringLiteral("HeroPhotoViewRouteWrapper"));
  // The desktop window has no safe-area inset, so the button sits 16 from the top.
  back_ = new BackWidget(std::nullopt, std::nullopt, std::nullopt, this);
  back_->move(16, 16);
  if (!imageProvider_.isEmpty()) setUrl(imageProvider_);
}
