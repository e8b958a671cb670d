#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QUrl>
#include <QWidget>
#include <optional>

class NetworkImage;

// How far a photo may be zoomed. Each bound is a factor of one of two scales of the photo in its
// view: "contained" (the whole photo visible) or "covered" (the view filled).
struct PhotoZoom {
  enum class Basis { contained, covered };
  struct Bound {
    Basis basis = Basis::contained;
    qreal factor = 1;
    qreal scaleFor(QSizeF image, QSizeF view) const;
  };

  Bound minimum{Basis::contained, 1};
  Bound maximum{Basis::covered, 2};
  // Where a photo starts, kept within the bounds.
  Bound initial{Basis::contained, 1};

  static qreal containedScale(QSizeF image, QSizeF view);
  static qreal coveredScale(QSizeF image, QSizeF view);
};

// A photo on black that the student zooms (wheel, pinch, double-click) within its PhotoZoom and
// drags about while it overhangs the view. A drag on a photo that does not overhang, and a
// sideways wheel, are left to the parent (a pager turns its pages with them). Photos load
// through the image cache, from the service's own addresses only.
class ZoomablePhotoView : public QWidget {
  Q_OBJECT

 public:
  explicit ZoomablePhotoView(PhotoZoom zoom = {}, QWidget* parent = nullptr);

  // Loads the photo at `url`; an address off the service fails at once.
  void setUrl(const QUrl& url);
  QUrl url() const { return url_; }
  // Shows a decoded photo at the initial scale.
  void setImage(const QImage& image);
  QImage image() const { return image_; }
  // The loader: its ring while the photo loads, its error icon when it cannot be had.
  NetworkImage* loader() const { return loader_; }

  const PhotoZoom& zoom() const { return zoom_; }
  void setZoom(PhotoZoom zoom);
  qreal minimumScale() const;
  qreal maximumScale() const;
  qreal initialScale() const;

  // The current scale; setting it keeps it within the bounds and the point under `anchor` (view
  // coordinates; the view's centre when none) where it is.
  qreal scale() const { return scale_; }
  void setScale(qreal scale, std::optional<QPointF> anchor = std::nullopt);
  // Back to the initial scale, centred.
  void resetZoom();
  // The photo's centre away from the view's centre.
  QPointF offset() const { return offset_; }
  // Whether the photo overhangs the view, so that a drag moves it.
  bool canPan() const;

 signals:
  void scaleChanged(qreal scale);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void clampOffset();
  void placeLoader();
  // Scales by `factor` about `anchor` as the student's own zoom.
  void zoomBy(qreal factor, QPointF anchor);

  PhotoZoom zoom_;
  QUrl url_;
  QImage image_;
  QPixmap pixmap_;
  qreal scale_ = 1;
  QPointF offset_;
  // The student zoomed: a new view size keeps the scale (clamped) instead of the initial one.
  bool zoomed_ = false;
  std::optional<QPointF> dragFrom_;
  NetworkImage* loader_ = nullptr;
};
