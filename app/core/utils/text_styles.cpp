/*
 * Turns the theme and a widget's palette into text styles, card looks, tinted icons and larger
 * fonts. The text helpers take a base style from AppTheme and pass it through styled, which
 * replaces its colour and weight. Cards start from a Brightness instead, so brightnessOf's answer
 * can be handed to roundBorder. Icons are drawn by renderSvg, which applies a filter such as
 * svgColor's afterwards.
 */
#include "core/utils/text_styles.h"

#include <QApplication>
#include <QSvgRenderer>
#include <QWidget>

namespace {

QPalette paletteOf(const QWidget* context) { return context ? context->palette() : QApplication::palette(); }

// The theme's text style coloured as the look in force, at another weight.
TextStyle styled(TextStyle base, const QWidget* context, int weight) {
  base.color = paletteOf(context).color(QPalette::WindowText);
  base.font.setWeight(QFont::Weight(weight));
  return base;
}

TextTheme theme(const QWidget* context) { return AppTheme::textStyle(context); }

QString css(const QColor& color) {
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(color.alpha());
}

}  // namespace

Brightness brightnessOf(const QWidget* context) {
  // Lightness runs from 0 to 255, so 127 still counts as dark and 128 as light.
  return paletteOf(context).color(QPalette::Window).lightness() < 128 ? Brightness::dark : Brightness::light;
}

TextStyle textSm(const QWidget* context) { return styled(theme(context).bodySmall, context, 500); }
TextStyle textBoldSm(const QWidget* context, int fontWeight) {
  return styled(theme(context).bodySmall, context, fontWeight);
}
TextStyle textBoldMd(const QWidget* context, int fontWeight) {
  return styled(theme(context).bodyMedium, context, fontWeight);
}
TextStyle textBoldLg(const QWidget* context) { return styled(theme(context).bodyLarge, context, 600); }
TextStyle textDisplaySm(const QWidget* context) { return styled(theme(context).displaySmall, context, 600); }
TextStyle textDisplayMd(const QWidget* context, int fontWeight) {
  return styled(theme(context).displayMedium, context, fontWeight);
}
TextStyle textDisplayLg(const QWidget* context, int fontWeight) {
  return styled(theme(context).displayLarge, context, fontWeight);
}

QString BoxDecoration::styleSheet() const {
  return QStringLiteral("background-color: %1; border: %2px solid %3; border-radius: %4px;")
      .arg(css(color))
      .arg(borderWidth)
      .arg(css(borderColor))
      .arg(radius);
}

BoxDecoration roundBorder(Brightness brightness) {
  const bool dark = brightness == Brightness::dark;
  // Both themes are built on the first call and kept for the life of the program, whichever
  // brightness was asked for.
  static const ThemeData light = AppTheme::lightTheme();
  static const ThemeData darkTheme = AppTheme::darkTheme();
  const ThemeData& theme = dark ? darkTheme : light;
  return BoxDecoration{theme.card(), theme.roles.cardBorder, 1, 12};
}

QImage ColorFilter::apply(QImage image) const {
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  painter.setCompositionMode(mode);
  // With SourceIn the fill is scaled by the alpha already in the image, so clear pixels stay clear
  // and smooth edges stay smooth.
  painter.fillRect(image.rect(), color);
  return image;
}

ColorFilter svgColor(const QColor& color) { return ColorFilter{color}; }

QPixmap renderSvg(const QByteArray& svg, QSize size, std::optional<ColorFilter> filter) {
  QSvgRenderer renderer(svg);
  // A size without width or height gives the null pixmap too.
  if (!renderer.isValid() || size.isEmpty()) return {};
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The block ends the painter before the filter moves the image away.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
  }
  if (filter) image = filter->apply(std::move(image));
  return QPixmap::fromImage(image);
}

QFont enlargedFont(QFont font, int points) {
  // A point counts as 4/3 pixel, and the added 2 rounds the division for a positive step: 2 points
  // give (8 + 2) / 3 = 3, so a 16 px font becomes 19 px.
  if (font.pixelSize() > 0)
    font.setPixelSize(font.pixelSize() + (points * 4 + 2) / 3);
  else if (font.pointSizeF() > 0)
    font.setPointSizeF(font.pointSizeF() + points);
  return font;
}
