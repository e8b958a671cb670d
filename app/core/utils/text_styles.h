#pragma once

// The shared text styles and card look, derived from the theme in force on a view: a view's
// palette carries the active look (the theme applier sets it), so each helper reads the
// context widget's palette, or the application's without one.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <optional>

#include "core/theme/app_theme.h"

class QWidget;

// Whether a look is light or dark.
enum class Brightness { light, dark };

// The brightness of the look in force on the view (its window colour's lightness).
Brightness brightnessOf(const QWidget* context = nullptr);

// Body small at weight 500.
TextStyle textSm(const QWidget* context = nullptr);
// `font` made `points` larger, whether it is sized in points or, as the theme's fonts are, in
// pixels (a pixel-sized font reports a point size of -1).
QFont enlargedFont(QFont font, int points);
// Body small, body medium and body large at a stronger weight.
TextStyle textBoldSm(const QWidget* context = nullptr, int fontWeight = 600);
TextStyle textBoldMd(const QWidget* context = nullptr, int fontWeight = 600);
TextStyle textBoldLg(const QWidget* context = nullptr);
// The display styles at weight 600 unless asked otherwise.
TextStyle textDisplaySm(const QWidget* context = nullptr);
TextStyle textDisplayMd(const QWidget* context = nullptr, int fontWeight = 600);
TextStyle textDisplayLg(const QWidget* context = nullptr, int fontWeight = 600);

// The look of a card: filled, bordered, rounded.
struct BoxDecoration {
  QColor color;
  QColor borderColor;
  int borderWidth = 1;
  int radius = 12;

  // The same as style-sheet declarations for the card widget.
  QString styleSheet() const;
  bool operator==(const BoxDecoration&) const = default;
};

// Radius 12, a 1 px border in the theme's card outline around its card colour.
BoxDecoration roundBorder(Brightness brightness);

// Paints an SVG icon in one colour: the colour replaces the icon's own where it is drawn.
struct ColorFilter {
  QColor color;
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceIn;

  QImage apply(QImage image) const;
};

ColorFilter svgColor(const QColor& color);

// Renders an inline SVG at a size, through the filter when one is given; a null pixmap when the
// SVG cannot be read.
QPixmap renderSvg(const QByteArray& svg, QSize size, std::optional<ColorFilter> filter = std::nullopt);
