#pragma once

#include <QImage>
#include <QPointF>
#include <QUrl>
#include <QWidget>
#include <optional>

class BackWidget;

// The full-window photo viewer pushed by the comment and chat views: a black page with the photo
// zoomable (wheel) and pannable (drag) from "whole photo visible" up to twice "page filled", and
// a back button at the top left.
class HeroPhotoViewRouteWrapper : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kDefaultHeroTag = QStringLiteral("photo_hero");

  explicit HeroPhotoViewRouteWrapper(QUrl imageProvider, QString heroTag = kDefaultHeroTag, QWidget* parent = nullptr);

  // The photo's scale bounds on a page: contained, and twice covered.
  static qreal containedScale(QSizeF image, QSizeF page);
  static qreal maximumScale(QSizeF image, QSizeF page);

  QUrl imageProvider() const { return imageProvider_; }
  // The tag a shared-element transition would match the photo by.
  QString heroTag() const { return heroTag_; }
  QImage image() const { return image_; }
  // Shows a decoded photo at the contained scale (the loader calls it).
  void setImage(const QImage& image);
  // The current scale; setting it keeps it within the bounds and the zoom centred on `anchor`
  // (page coordinates), or on the page's centre.
  qreal scale() const { return scale_; }
  void setScale(qreal scale, std::optional<QPointF> anchor = std::nullopt);
  QPointF offset() const { return offset_; }
  BackWidget* backButton() const { return back_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void clampOffset();
  QUrl imageProvider_;
  QString heroTag_;
  QImage image_;
  qreal scale_ = 1;
  QPointF offset_;  // the photo's centre away from the page's centre
  std::optional<QPointF> dragFrom_;
  BackWidget* back_;
};
