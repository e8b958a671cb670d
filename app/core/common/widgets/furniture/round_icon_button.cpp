/*
 * Paints a round button wholly by itself: a filled, outlined circle that darkens or lightens
 * towards the text colour under the mouse, then a rotated glyph on top. The setters only store a
 * value and ask for a repaint.
 */
#include "core/common/widgets/furniture/round_icon_button.h"

#include <QFocusEvent>
#include <QPainter>

#include "core/common/widgets/furniture/kit_theme.h"

RoundIconButton::RoundIconButton(KitGlyph glyph, int side, QWidget* parent) : QPushButton(parent), glyph_(glyph) {
  setFixedSize(side, side);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setFlat(true);
}

void RoundIconButton::setGlyph(KitGlyph glyph) {
  glyph_ = glyph;
  update();
}

void RoundIconButton::setGlyphRotation(qreal degrees) {
  rotation_ = degrees;
  update();
}

void RoundIconButton::focusInEvent(QFocusEvent* event) {
  // Focus given by a click or by code leaves this false, so no ring shows.
  keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  QPushButton::focusInEvent(event);
}

void RoundIconButton::focusOutEvent(QFocusEvent* event) {
  keyboardFocus_ = false;
  QPushButton::focusOutEvent(event);
}

void RoundIconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeData& theme = kitTheme(this);
  const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = theme.card();
  if (isDown()) {
    // Mixes 12% of the text colour into the card colour: a channel at 1.0 with text at 0 becomes
    // 0.88. Pressed is tested before hover because both usually hold at once.
    fill = QColor::fromRgbF(fill.redF() * 0.88 + theme.textColor.redF() * 0.12,
                            fill.greenF() * 0.88 + theme.textColor.greenF() * 0.12,
                            fill.blueF() * 0.88 + theme.textColor.blueF() * 0.12);
  } else if (underMouse()) {
    fill = QColor::fromRgbF(fill.redF() * 0.94 + theme.textColor.redF() * 0.06,
                            fill.greenF() * 0.94 + theme.textColor.greenF() * 0.06,
                            fill.blueF() * 0.94 + theme.textColor.blueF() * 0.06);
  }
  p.setBrush(fill);
  p.setPen(QPen(keyboardFocus_ && hasFocus() ? theme.primary() : theme.shadow(), 1));
  p.drawEllipse(circle);
  const qreal glyphSide = width() * 0.47;
  // With the origin at the centre, the glyph turns about its own middle. The circle is drawn
  // earlier, before the transform applies.
  p.translate(QRectF(rect()).center());
  p.rotate(rotation_);
  paintKitGlyph(p, glyph_, QRectF(-glyphSide / 2, -glyphSide / 2, glyphSide, glyphSide), theme.onSurface());
}
