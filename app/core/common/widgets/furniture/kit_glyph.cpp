/*
 * Draws the line icons and wraps them for widgets. One painting function holds every shape as
 * strokes on a unit square, which it scales and centres in the rectangle it is given. The pixmap
 * function calls it on a transparent double-density surface, and the label function shows that
 * pixmap at a fixed size. Nothing is cached or shared between calls, so a pixmap or label keeps
 * the colour it was made with, and a new colour needs a new pixmap.
 */
#include "core/common/widgets/furniture/kit_glyph.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

// The painter is borrowed: pen, brush and antialiasing change only between save and restore, so
// each case must leave through break to reach the restore at the end.
void paintKitGlyph(QPainter& p, KitGlyph glyph, const QRectF& r, const QColor& color) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The icon keeps its proportions by using the largest square centred in the rectangle: in one of
  // 40 × 20, s is 20 and the square starts 10 from the left.
  const qreal s = qMin(r.width(), r.height());
  const QRectF a(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
  // Maps fractions of the square to painter coordinates, y downwards: with s = 24, at(0.5, 0.25)
  // lies 12 right of and 6 below its top left corner.
  auto at = [&](qreal x, qreal y) { return QPointF(a.left() + x * s, a.top() + y * s); };
  // The stroke is a twelfth of the side but at least 1.2, so small icons stay visible: 24 gives 2,
  // while 12 gives 1.2 instead of 1.
  QPen pen(color, qMax<qreal>(1.2, s / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  // Without this the caller's brush would fill the closed shapes.
  p.setBrush(Qt::NoBrush);
  // There is no default case: a glyph added to the enum draws nothing until it has a case here.
  switch (glyph) {
    case KitGlyph::magnifier:
      p.drawEllipse(QRectF(at(0.12, 0.12), at(0.7, 0.7)));
      p.drawLine(at(0.66, 0.66), at(0.9, 0.9));
      break;
    case KitGlyph::envelope:
      p.drawRoundedRect(QRectF(at(0.08, 0.2), at(0.92, 0.8)), s / 16, s / 16);
      p.drawPolyline(QPolygonF{at(0.1, 0.24), at(0.5, 0.54), at(0.9, 0.24)});
      break;
    case KitGlyph::eye:
    case KitGlyph::eyeOff: {
      QPainterPath eye;
      eye.moveTo(at(0.06, 0.5));
      // A quadratic curve goes only halfway to its control point, so the lids peak at 0.275 and
      // 0.725, not at 0.05 and 0.95.
      eye.quadTo(at(0.5, 0.05), at(0.94, 0.5));
      eye.quadTo(at(0.5, 0.95), at(0.06, 0.5));
      p.drawPath(eye);
      p.drawEllipse(at(0.5, 0.5), s * 0.13, s * 0.13);
      if (glyph == KitGlyph::eyeOff) p.drawLine(at(0.12, 0.88), at(0.88, 0.12));
      break;
    }
    case KitGlyph::person:
      p.drawEllipse(at(0.5, 0.32), s * 0.18, s * 0.18);
      // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. From 0 over
      // 180 degrees is the upper half: shoulders rising from 0.9 to 0.58, so the part of the box
      // below the square is never drawn.
      p.drawArc(QRectF(at(0.18, 0.58), at(0.82, 1.22)), 0, 180 * 16);
      break;
    case KitGlyph::plane:
      p.drawPolygon(QPolygonF{at(0.08, 0.46), at(0.92, 0.1), at(0.6, 0.92), at(0.46, 0.56)});
      p.drawLine(at(0.46, 0.56), at(0.92, 0.1));
      break;
    case KitGlyph::calendar:
      p.drawRoundedRect(QRectF(at(0.1, 0.18), at(0.9, 0.9)), s / 14, s / 14);
      p.drawLine(at(0.1, 0.38), at(0.9, 0.38));
      p.drawLine(at(0.32, 0.08), at(0.32, 0.26));
      p.drawLine(at(0.68, 0.08), at(0.68, 0.26));
      break;
    case KitGlyph::arrowLeft:
      p.drawLine(at(0.12, 0.5), at(0.88, 0.5));
      p.drawPolyline(QPolygonF{at(0.45, 0.18), at(0.12, 0.5), at(0.45, 0.82)});
      break;
    case KitGlyph::cross:
      p.drawLine(at(0.2, 0.2), at(0.8, 0.8));
      p.drawLine(at(0.8, 0.2), at(0.2, 0.8));
      break;
    case KitGlyph::chevron: p.drawPolyline(QPolygonF{at(0.36, 0.18), at(0.68, 0.5), at(0.36, 0.82)}); break;
    case KitGlyph::pin: {
      QPainterPath pin;
      pin.moveTo(at(0.5, 0.94));
      // The two curves mirror each other about x = 0.5 and meet again at the tip, so the outline
      // closes by itself.
      pin.cubicTo(at(0.1, 0.5), at(0.14, 0.06), at(0.5, 0.06));
      pin.cubicTo(at(0.86, 0.06), at(0.9, 0.5), at(0.5, 0.94));
      p.drawPath(pin);
      p.drawEllipse(at(0.5, 0.4), s * 0.1, s * 0.1);
      break;
    }
    case KitGlyph::check: p.drawPolyline(QPolygonF{at(0.14, 0.52), at(0.4, 0.78), at(0.88, 0.24)}); break;
    case KitGlyph::bell: {
      QPainterPath bell;
      bell.moveTo(at(0.16, 0.74));
      bell.lineTo(at(0.84, 0.74));
      bell.quadTo(at(0.74, 0.62), at(0.74, 0.44));
      bell.quadTo(at(0.72, 0.16), at(0.5, 0.16));
      bell.quadTo(at(0.28, 0.16), at(0.26, 0.44));
      bell.quadTo(at(0.26, 0.62), at(0.16, 0.74));
      p.drawPath(bell);
      p.drawLine(at(0.5, 0.08), at(0.5, 0.16));
      // Starting at 180 degrees gives the lower half of the box: the clapper hangs from 0.83 to
      // 0.92, just clear of the rim at 0.74.
      p.drawArc(QRectF(at(0.4, 0.74), at(0.6, 0.92)), 180 * 16, 180 * 16);
      break;
    }
    case KitGlyph::bin:
      p.drawLine(at(0.14, 0.24), at(0.86, 0.24));
      p.drawPolyline(QPolygonF{at(0.38, 0.24), at(0.4, 0.1), at(0.6, 0.1), at(0.62, 0.24)});
      p.drawPolyline(QPolygonF{at(0.22, 0.24), at(0.28, 0.9), at(0.72, 0.9), at(0.78, 0.24)});
      p.drawLine(at(0.42, 0.4), at(0.42, 0.74));
      p.drawLine(at(0.58, 0.4), at(0.58, 0.74));
      break;
    case KitGlyph::speechBubbles: {
      p.drawRoundedRect(QRectF(at(0.06, 0.1), at(0.62, 0.5)), s / 10, s / 10);
      p.drawLine(at(0.18, 0.5), at(0.14, 0.64));
      QPainterPath second;
      // An open outline: it starts right of the first bubble and ends below it, leaving out the
      // corner that would run through that bubble.
      second.moveTo(at(0.7, 0.34));
      second.lineTo(at(0.94, 0.34));
      second.lineTo(at(0.94, 0.74));
      second.lineTo(at(0.84, 0.74));
      second.lineTo(at(0.88, 0.9));
      second.lineTo(at(0.7, 0.74));
      second.lineTo(at(0.36, 0.74));
      second.lineTo(at(0.36, 0.6));
      p.drawPath(second);
      break;
    }
    case KitGlyph::car:
      p.drawRoundedRect(QRectF(at(0.08, 0.46), at(0.92, 0.74)), s / 14, s / 14);
      p.drawPolyline(QPolygonF{at(0.2, 0.46), at(0.3, 0.24), at(0.7, 0.24), at(0.8, 0.46)});
      p.drawEllipse(at(0.28, 0.78), s * 0.08, s * 0.08);
      p.drawEllipse(at(0.72, 0.78), s * 0.08, s * 0.08);
      break;
    case KitGlyph::train:
      p.drawRoundedRect(QRectF(at(0.2, 0.08), at(0.8, 0.72)), s / 8, s / 8);
      p.drawLine(at(0.2, 0.42), at(0.8, 0.42));
      p.drawEllipse(at(0.34, 0.58), s * 0.04, s * 0.04);
      p.drawEllipse(at(0.66, 0.58), s * 0.04, s * 0.04);
      p.drawLine(at(0.32, 0.72), at(0.2, 0.92));
      p.drawLine(at(0.68, 0.72), at(0.8, 0.92));
      break;
    case KitGlyph::bicycle:
      p.drawEllipse(at(0.22, 0.66), s * 0.17, s * 0.17);
      p.drawEllipse(at(0.78, 0.66), s * 0.17, s * 0.17);
      p.drawPolyline(QPolygonF{at(0.22, 0.66), at(0.42, 0.36), at(0.7, 0.36), at(0.78, 0.66)});
      p.drawPolyline(QPolygonF{at(0.42, 0.36), at(0.5, 0.66), at(0.7, 0.36)});
      p.drawLine(at(0.36, 0.26), at(0.48, 0.26));
      p.drawLine(at(0.7, 0.36), at(0.66, 0.22));
      break;
    case KitGlyph::bookmark:
      p.drawPolygon(QPolygonF{at(0.24, 0.08), at(0.76, 0.08), at(0.76, 0.92), at(0.5, 0.7), at(0.24, 0.92)});
      break;
    case KitGlyph::speechBubble: {
      QPainterPath bubble;
      bubble.moveTo(at(0.2, 0.14));
      bubble.lineTo(at(0.8, 0.14));
      // With the control point on the corner itself, the curve rounds it over 0.12 of the side;
      // the other three corners work alike.
      bubble.quadTo(at(0.92, 0.14), at(0.92, 0.26));
      bubble.lineTo(at(0.92, 0.6));
      bubble.quadTo(at(0.92, 0.72), at(0.8, 0.72));
      bubble.lineTo(at(0.44, 0.72));
      bubble.lineTo(at(0.24, 0.9));
      bubble.lineTo(at(0.26, 0.72));
      bubble.lineTo(at(0.2, 0.72));
      bubble.quadTo(at(0.08, 0.72), at(0.08, 0.6));
      bubble.lineTo(at(0.08, 0.26));
      bubble.quadTo(at(0.08, 0.14), at(0.2, 0.14));
      p.drawPath(bubble);
      break;
    }
    case KitGlyph::flag:
      p.drawLine(at(0.2, 0.08), at(0.2, 0.94));
      // The fly edge turns in to 0.68 at 0.33, midway between 0.12 and 0.54, which cuts an even
      // notch.
      p.drawPolygon(QPolygonF{at(0.2, 0.12), at(0.84, 0.12), at(0.68, 0.33), at(0.84, 0.54), at(0.2, 0.54)});
      break;
    case KitGlyph::alarmClock:
      p.drawEllipse(at(0.5, 0.54), s * 0.34, s * 0.34);
      p.drawPolyline(QPolygonF{at(0.5, 0.34), at(0.5, 0.54), at(0.64, 0.64)});
      p.drawLine(at(0.1, 0.22), at(0.24, 0.08));
      p.drawLine(at(0.9, 0.22), at(0.76, 0.08));
      p.drawLine(at(0.28, 0.82), at(0.2, 0.92));
      p.drawLine(at(0.72, 0.82), at(0.8, 0.92));
      break;
    case KitGlyph::clock:
      p.drawEllipse(at(0.5, 0.5), s * 0.4, s * 0.4);
      p.drawPolyline(QPolygonF{at(0.5, 0.26), at(0.5, 0.5), at(0.68, 0.6)});
      break;
    case KitGlyph::book:
      p.drawPolyline(QPolygonF{at(0.5, 0.24), at(0.32, 0.16), at(0.08, 0.16), at(0.08, 0.8), at(0.32, 0.8),
                               at(0.5, 0.88), at(0.68, 0.8), at(0.92, 0.8), at(0.92, 0.16), at(0.68, 0.16),
                               at(0.5, 0.24)});
      p.drawLine(at(0.5, 0.24), at(0.5, 0.88));
      break;
    case KitGlyph::phone:
      p.drawRoundedRect(QRectF(at(0.26, 0.06), at(0.74, 0.94)), s / 10, s / 10);
      p.drawLine(at(0.44, 0.8), at(0.56, 0.8));
      break;
    case KitGlyph::document:
      p.drawPolygon(QPolygonF{at(0.2, 0.06), at(0.6, 0.06), at(0.8, 0.26), at(0.8, 0.94), at(0.2, 0.94)});
      // The fold joins the two ends of the page's cut corner, so these points must move together
      // with the polygon's.
      p.drawPolyline(QPolygonF{at(0.6, 0.06), at(0.6, 0.26), at(0.8, 0.26)});
      p.drawLine(at(0.34, 0.5), at(0.66, 0.5));
      p.drawLine(at(0.34, 0.7), at(0.66, 0.7));
      break;
    case KitGlyph::trophy:
      p.drawPolyline(QPolygonF{at(0.26, 0.1), at(0.26, 0.36)});
      // The lower half of this box runs from 0.31 down to 0.62, where the stem starts; the
      // straight sides overlap it slightly, to 0.36, so no gap shows.
      p.drawArc(QRectF(at(0.26, 0.0), at(0.74, 0.62)), 180 * 16, 180 * 16);
      p.drawLine(at(0.74, 0.1), at(0.74, 0.36));
      p.drawLine(at(0.26, 0.1), at(0.74, 0.1));
      // From 90 degrees over 180 is the left half of an ellipse; the next arc starts at -90 for
      // the right half, so the handles face outwards.
      p.drawArc(QRectF(at(0.06, 0.16), at(0.3, 0.42)), 90 * 16, 180 * 16);
      p.drawArc(QRectF(at(0.7, 0.16), at(0.94, 0.42)), -90 * 16, 180 * 16);
      p.drawLine(at(0.5, 0.62), at(0.5, 0.8));
      p.drawLine(at(0.3, 0.88), at(0.7, 0.88));
      break;
    case KitGlyph::barChart:
      p.drawLine(at(0.1, 0.9), at(0.9, 0.9));
      p.drawLine(at(0.24, 0.9), at(0.24, 0.56));
      p.drawLine(at(0.5, 0.9), at(0.5, 0.2));
      p.drawLine(at(0.76, 0.9), at(0.76, 0.42));
      break;
    case KitGlyph::keyboard:
      p.drawRoundedRect(QRectF(at(0.06, 0.24), at(0.94, 0.78)), s / 14, s / 14);
      // A point takes the pen's width and round cap, so each key is a dot. The added 0.04 centres
      // a row: its dots lie at 0.26, 0.42, 0.58 and 0.74.
      for (const qreal y : {0.4, 0.52})
        for (const qreal x : {0.22, 0.38, 0.54, 0.7}) p.drawPoint(at(x + 0.04, y));
      p.drawLine(at(0.3, 0.65), at(0.7, 0.65));
      break;
    case KitGlyph::pencil:
      p.drawPolygon(QPolygonF{at(0.14, 0.86), at(0.2, 0.64), at(0.68, 0.16), at(0.84, 0.32), at(0.36, 0.8)});
      p.drawLine(at(0.58, 0.26), at(0.74, 0.42));
      break;
    case KitGlyph::signIn:
      // The frame is open on the left, and the arrow's tip at 0.64 stops short of its right side
      // at 0.86.
      p.drawPolyline(QPolygonF{at(0.5, 0.1), at(0.86, 0.1), at(0.86, 0.9), at(0.5, 0.9)});
      p.drawLine(at(0.1, 0.5), at(0.64, 0.5));
      p.drawPolyline(QPolygonF{at(0.44, 0.3), at(0.64, 0.5), at(0.44, 0.7)});
      break;
    case KitGlyph::personAdd:
      p.drawEllipse(at(0.38, 0.32), s * 0.16, s * 0.16);
      p.drawArc(QRectF(at(0.1, 0.6), at(0.66, 1.16)), 0, 180 * 16);
      p.drawLine(at(0.8, 0.3), at(0.8, 0.62));
      p.drawLine(at(0.64, 0.46), at(0.96, 0.46));
      break;
    case KitGlyph::cloudUp:
    case KitGlyph::cloudDone: {
      QPainterPath cloud;
      cloud.moveTo(at(0.26, 0.8));
      // Path arcs take whole degrees, unlike drawArc, and a negative sweep runs clockwise. Each
      // arcTo first draws a line from the current point to its own start, which joins the three
      // humps; closing the path adds the flat base at 0.8.
      cloud.arcTo(QRectF(at(0.04, 0.46), at(0.38, 0.8)), 270, -180);
      cloud.arcTo(QRectF(at(0.22, 0.2), at(0.7, 0.68)), 160, -150);
      cloud.arcTo(QRectF(at(0.6, 0.4), at(0.96, 0.8)), 90, -180);
      cloud.closeSubpath();
      p.drawPath(cloud);
      // Both clouds share the outline; only the mark inside differs, a tick or an upward arrow.
      if (glyph == KitGlyph::cloudDone) {
        p.drawPolyline(QPolygonF{at(0.38, 0.6), at(0.48, 0.7), at(0.64, 0.52)});
      } else {
        p.drawLine(at(0.5, 0.72), at(0.5, 0.48));
        p.drawPolyline(QPolygonF{at(0.4, 0.56), at(0.5, 0.46), at(0.6, 0.56)});
      }
      break;
    }
    case KitGlyph::send:
      p.drawPolygon(QPolygonF{at(0.1, 0.14), at(0.92, 0.5), at(0.1, 0.86), at(0.24, 0.5)});
      p.drawLine(at(0.24, 0.5), at(0.56, 0.5));
      break;
  }
  p.restore();
}

QPixmap kitGlyphPixmap(KitGlyph glyph, int size, const QColor& color) {
  // Twice the pixels at a ratio of 2 keep the icon sharp on dense screens: size 24 makes 48 × 48
  // pixels, still painted and shown as 24 × 24.
  QPixmap pixmap(size * 2, size * 2);
  pixmap.setDevicePixelRatio(2);
  // A new pixmap's content is undefined, so it must be cleared before the strokes go on.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  paintKitGlyph(painter, glyph, QRectF(0, 0, size, size), color);
  return pixmap;
}

// The parent owns the label; without one, the caller does.
QLabel* kitGlyphLabel(KitGlyph glyph, int size, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("kitGlyph"));
  label->setPixmap(kitGlyphPixmap(glyph, size, color));
  // The same size as the pixmap in logical pixels, so the icon is neither cut nor padded.
  label->setFixedSize(size, size);
  label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}
