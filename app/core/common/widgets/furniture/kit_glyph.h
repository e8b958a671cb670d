#pragma once

// The small line icons of the shared views, drawn with QPainter so they tint to any colour.

#include <QColor>
#include <QPixmap>
#include <QRectF>

class QPainter;

// Which icon to draw.
enum class KitGlyph {
  magnifier,
  envelope,
  eye,
  eyeOff,
  person,
  plane,
  calendar,
  arrowLeft,
  cross,
  chevron,
  pin,
  check,
  bell,
  bin,
  speechBubbles,
  car,
  train,
  bicycle
};

// Draws the icon into the rectangle in one colour.
void paintKitGlyph(QPainter& painter, KitGlyph glyph, const QRectF& area, const QColor& color);
// The icon as a pixmap of size × size logical pixels.
QPixmap kitGlyphPixmap(KitGlyph glyph, int size, const QColor& color);
