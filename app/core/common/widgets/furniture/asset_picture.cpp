/*
 * Loads pictures from the application's resources, fits them to a size and paints them.
 * QPixmapCache keeps repaints cheap: one key holds a bitmap as shipped, another a picture fitted
 * to one size. The cache may drop entries, so each lookup is ready to build the picture again.
 * Failures aren't cached, so a missing path is looked up anew each time.
 */
#include "core/common/widgets/furniture/asset_picture.h"

#include <QFile>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace asset_picture {

constexpr qreal kDensity = 2;

bool isVector(const QString& path) { return path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive); }

// The picture as shipped, cached: views repaint often and decoding a PNG each time is wasteful.
QPixmap source(const QString& path) {
  const QString key = QStringLiteral("asset:") + path;
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  pixmap = QPixmap(QStringLiteral(":/") + path);
  if (!pixmap.isNull()) QPixmapCache::insert(key, pixmap);
  return pixmap;
}

QPixmap vector(const QString& path, QSizeF box) {
  QFile file(QStringLiteral(":/") + path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QSvgRenderer renderer(file.readAll());
  if (!renderer.isValid()) return {};
  // A 100 × 50 drawing in a 24 × 24 box is fitted to 24 × 12 and drawn on 48 × 24 pixels.
  const QSizeF fitted = QSizeF(renderer.defaultSize()).scaled(box, Qt::KeepAspectRatio);
  const QSize pixels = (fitted * kDensity).toSize();
  if (pixels.isEmpty()) return {};
  QPixmap pixmap(pixels);
  pixmap.fill(Qt::transparent);
  {
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
  }
  // Set only after the painter has ended, so the drawing fills the plain pixels; from here on 48 ×
  // 24 pixels count as 24 × 12 logical ones.
  pixmap.setDevicePixelRatio(kDensity);
  return pixmap;
}

}  // namespace asset_picture

QPixmap assetPicture(const QString& path, QSize size) {
  if (size.isEmpty()) return {};
  // Cached at the size asked for: cards paint theirs at every repaint, and a smooth scaling or a
  // vector drawing each time holds the window's thread.
  const QString key = QStringLiteral("assetFit:%1x%2:").arg(size.width()).arg(size.height()) + path;
  QPixmap fitted;
  if (QPixmapCache::find(key, &fitted)) return fitted;
  if (asset_picture::isVector(path)) {
    fitted = asset_picture::vector(path, size);
  } else {
    const QPixmap shipped = asset_picture::source(path);
    if (shipped.isNull()) return {};
    fitted = shipped.scaled(size * asset_picture::kDensity, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(asset_picture::kDensity);
  }
  if (!fitted.isNull()) QPixmapCache::insert(key, fitted);
  return fitted;
}

bool paintAssetPicture(QPainter& painter, const QString& path, const QRectF& area) {
  const QPixmap picture = assetPicture(path, area.size().toSize());
  if (picture.isNull()) return false;
  // The logical size: the pixel size is twice as large and would put the picture off centre.
  const QSizeF size = picture.deviceIndependentSize();
  painter.drawPixmap(QPointF(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2), picture);
  return true;
}

bool paintAssetCover(QPainter& painter, const QString& path, const QRectF& area) {
  if (area.isEmpty()) return false;
  if (asset_picture::isVector(path)) return paintAssetPicture(painter, path, area);
  const QPixmap shipped = asset_picture::source(path);
  if (shipped.isNull()) return false;
  // A 100 × 50 bitmap over a 40 × 40 area becomes 80 × 40, so 20 stick out on the left and on the
  // right, and the clip below removes them.
  const QSizeF covered = QSizeF(shipped.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
  const QRectF target(area.center().x() - covered.width() / 2, area.center().y() - covered.height() / 2,
                      covered.width(), covered.height());
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Intersecting keeps a clip the caller has set, and restore brings it back.
  painter.setClipRect(area, Qt::IntersectClip);
  painter.drawPixmap(target, shipped, QRectF(shipped.rect()));
  painter.restore();
  return true;
}
