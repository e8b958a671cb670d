#include "core/common/widgets/sidebars/menu_icon.h"

#include <QSvgRenderer>

namespace {
constexpr int kAssetSide = 20;
}

bool isInlineSvg(const QString& icon) { return icon.startsWith(QLatin1String("<svg")); }

QPixmap menuIcon(const QString& icon, std::optional<ColorFilter> tint) {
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

QColor surfaceColor(const QWidget* context) {
  // Built once per look: a theme is costly to build and never changes.
  static const QColor light = AppTheme::lightTheme().surface();
  static const QColor dark = AppTheme::darkTheme().surface();
  return brightnessOf(context) == Brightness::dark ? dark : light;
}
