#pragma once

#include <QSizeF>
#include <QUrl>

#include "core/common/widgets/photo/zoomable_photo_view.h"

class BackWidget;

// The full-window photo viewer pushed by the comment and chat views: a black page with the photo
// zoomable (wheel, pinch, double-click) and pannable (drag) from "whole photo visible" up to twice
// "page filled", and a back button at the top left.
class HeroPhotoViewRouteWrapper : public ZoomablePhotoView {
  Q_OBJECT

 public:
  static inline const QString kDefaultHeroTag = QStringLiteral("photo_hero");

  explicit HeroPhotoViewRouteWrapper(QUrl imageProvider, QString heroTag = kDefaultHeroTag, QWidget* parent = nullptr);

  // The zoom of the single photo: from contained up to twice covered.
  static PhotoZoom photoZoom();
  // The photo's scale bounds on a page: contained, and twice covered.
  static qreal containedScale(QSizeF image, QSizeF page);
  static qreal maximumScale(QSizeF image, QSizeF page);

  QUrl imageProvider() const { return imageProvider_; }
  // The tag a shared-element transition would match the photo by.
  QString heroTag() const { return heroTag_; }
  BackWidget* backButton() const { return back_; }

 private:
  QUrl imageProvider_;
  QString heroTag_;
  BackWidget* back_;
};
