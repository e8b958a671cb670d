#pragma once

// The small line icons of the shared views, drawn with QPainter so they tint to any colour.

#include <QColor>
#include <QPixmap>
#include <QRectF>

class QLabel;
class QPainter;
class QWidget;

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
  bicycle,
  bookmark,
  speechBubble,
  flag,
  alarmClock,
  clock,
  book,
  phone,
  document,
  trophy,
  barChart,
  keyboard,
  pencil,
  signIn,
  personAdd,
  cloudUp,
  cloudDone,
  send
};

// Draws the icon into the rectangle in one colour.
void paintKitGlyph(QPainter& painter, KitGlyph glyph, const QRectF& area, const QColor& color);
// The icon as a pixmap of size × size logical pixels.
QPixmap kitGlyphPixmap(KitGlyph glyph, int size, const QColor& color);
// A label showing the icon, size × size, in one colour: an icon beside a text or in a badge.
QLabel* kitGlyphLabel(KitGlyph glyph, int size, const QColor& color, QWidget* parent = nullptr);
