/*
 * Draws the news icons as vector shapes in a square widget. Coordinates are fractions of the side,
 * so a shape keeps its proportions at any size; calendar and close are handed to the shared kit
 * painter.
 */
#include "features/news/presentation/widgets/news_glyphs.h"

#include <QPainter>
#include <QPainterPath>

#include "core/common/widgets/furniture/kit_glyph.h"

NewsGlyph::NewsGlyph(Kind kind, int size, QColor colour, QWidget* parent)
    : QWidget(parent), kind_(kind), colour_(colour) {
  setFixedSize(size, size);
  // Clicks pass through to the widget beneath, so an icon inside a button does not swallow the
  // press.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void NewsGlyph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal s = width();
  // A twelfth of the side, but at least 1.4 so that small icons stay visible: side 14 would give
  // 1.17 and gets 1.4, side 18 gets 1.5.
  QPen pen(colour_, std::max<qreal>(1.4, s / 12.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  switch (kind_) {
    case Kind::filter: {
      // A funnel.
      QPainterPath funnel;
      funnel.moveTo(s * 0.15, s * 0.22);
      funnel.lineTo(s * 0.85, s * 0.22);
      funnel.lineTo(s * 0.58, s * 0.52);
      funnel.lineTo(s * 0.58, s * 0.80);
      // The spout ends in a slant: its right side reaches 0.80 of the height, its left side only
      // 0.72.
      funnel.lineTo(s * 0.42, s * 0.72);
      funnel.lineTo(s * 0.42, s * 0.52);
      funnel.closeSubpath();
      painter.drawPath(funnel);
      break;
    }
    case Kind::share: {
      // Three joined dots.
      const QPointF a(s * 0.72, s * 0.24), b(s * 0.28, s * 0.5), c(s * 0.72, s * 0.76);
      painter.drawLine(a, b);
      painter.drawLine(b, c);
      // The brush is set after the lines, so the dots are filled and cover the line ends.
      painter.setBrush(colour_);
      const qreal r = s * 0.11;
      for (const QPointF& p : {a, b, c}) painter.drawEllipse(p, r, r);
      break;
    }
    case Kind::chat: {
      // A speech bubble.
      QPainterPath bubble;
      bubble.addRoundedRect(QRectF(s * 0.14, s * 0.18, s * 0.72, s * 0.5), s * 0.14, s * 0.14);
      painter.drawPath(bubble);
      // The tail starts on the bubble's bottom edge, 0.18 + 0.5 = 0.68 of the height.
      painter.drawLine(QPointF(s * 0.32, s * 0.68), QPointF(s * 0.26, s * 0.84));
      painter.drawLine(QPointF(s * 0.26, s * 0.84), QPointF(s * 0.46, s * 0.68));
      break;
    }
    case Kind::calendar: paintKitGlyph(painter, KitGlyph::calendar, QRectF(0, 0, s, s), colour_); break;
    case Kind::close: paintKitGlyph(painter, KitGlyph::cross, QRectF(0, 0, s, s), colour_); break;
  }
}
