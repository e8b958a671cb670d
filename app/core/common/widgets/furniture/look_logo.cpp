/*
 * Loads both logo pictures once, in the constructor, and picks between them on each paint, so a
 * new look needs a repaint but no reloading.
 */
#include "core/common/widgets/furniture/look_logo.h"

#include <QPainter>

#include "core/utils/text_styles.h"

LookLogo::LookLogo(const QString& lightAsset, const QString& darkAsset, QSize box, QWidget* parent) : QLabel(parent) {
  // Has to come before the pictures load, since fitted() scales them to size().
  setFixedSize(box);
  light_ = fitted(lightAsset);
  dark_ = fitted(darkAsset);
  if (light_.isNull()) {
    setText(QStringLiteral("Kelvora"));
  } else {
    setPixmap(light_);
  }
}

void LookLogo::paintEvent(QPaintEvent* event) {
  if (light_.isNull()) {
    QLabel::paintEvent(event);
    return;
  }
  const QPixmap& shown = brightnessOf(this) == Brightness::dark && !dark_.isNull() ? dark_ : light_;
  QPainter painter(this);
  const QSizeF size = shown.deviceIndependentSize();
  painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), shown);
}

QPixmap LookLogo::fitted(const QString& asset) const {
  QPixmap pixmap(QStringLiteral(":/") + asset);
  if (pixmap.isNull()) return {};
  // Drawn at twice the size for high-density screens.
  QPixmap scaled = pixmap.scaled(size() * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  // A 100 by 40 picture area holds 200 by 80 pixels; this ratio brings it back to 100 by 40 in
  // layout units.
  scaled.setDevicePixelRatio(2);
  return scaled;
}
