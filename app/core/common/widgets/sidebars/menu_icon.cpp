#include "core/common/widgets/sidebars/menu_icon.h"

#include <QPixmapCache>
#include <QSvgRenderer>

namespace {
constexpr int kAssetSide = 20;
}

bool isInlineSvg(const QString& icon) { return icon.startsWith(QLatin1String("<svg")); }

namespace {

QPixmap drawnMenuIcon(const QString& icon, const std::optional<ColorFilter>& tint) {
  if (isInlineSvg(icon)) {
    const QByteArray svg = icon.toUtf8();
    const QSize size = QSvgRenderer(svg).defaultSize();
    return renderSvg(svg, size, std::move(tint));
  }
  // Assets ship in the application's resources under their asset path.
  QPixmap asset(QStringLiteral(":/") + icon);
  if (asset.isNull()) return {};
  // Kept at twice the size so that it stays sharp on high-density screens.
  QPixmap scaled = asset.scaled(2 * kAssetSide, 2 * kAssetSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(2);
  return scaled;
}

}  // namespace

QPixmap menuIcon(const QString& icon, std::optional<ColorFilter> tint) {
  // Every frame builds its menus afresh: an icon is drawn once, not at each frame and each turn of
  // an entry's look.
  QString key = QStringLiteral("menuIcon:");
  if (tint)
    key += tint->color.name(QColor::HexArgb) + QLatin1Char(':') + QString::number(int(tint->mode)) + QLatin1Char(':');
  key += icon;
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  pixmap = drawnMenuIcon(icon, tint);
  if (!pixmap.isNull()) QPixmapCache::insert(key, pixmap);
  return pixmap;
}

QColor surfaceColor(const QWidget* context) {
  // Built once per look: a theme is costly to build and never changes.
  static const QColor light = AppTheme::lightTheme().surface();
  static const QColor dark = AppTheme::darkTheme().surface();
  return brightnessOf(context) == Brightness::dark ? dark : light;
}
