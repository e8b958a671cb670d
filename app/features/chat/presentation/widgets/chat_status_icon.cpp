/*
 * Paints a small status mark: a clock outline while sending, otherwise a filled disc with a check.
 * The status is fixed at construction and picks both the shape and the colour.
 */
#include "features/chat/presentation/widgets/chat_status_icon.h"

#include <QPainter>
#include <QPainterPath>

#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"

ChatStatusIcon::ChatStatusIcon(ChatStatus status, QWidget* parent) : QWidget(parent), status_(status) {
  setObjectName(QStringLiteral("ChatStatusIcon"));
  setFixedSize(16, 17);
}

QColor ChatStatusIcon::colour() const {
  const ThemeData& theme = kitTheme(this);
  switch (status_) {
    case ChatStatus::sending: return theme.roles.chatSending;
    case ChatStatus::read: return theme.roles.chatRead;
    case ChatStatus::notRead: break;
  }
  // The colour for notRead, which leaves the switch by its break.
  return theme.roles.titleInk;
}

void ChatStatusIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Centred in the 16 by 17 widget, with 1 free at the sides and 1.5 above and below, so half of
  // the clock's 1.6 wide pen still fits.
  const QRectF box(1, 1.5, 14, 14);
  const QColor ink = colour();
  if (status_ == ChatStatus::sending) {
    painter.setPen(QPen(ink, 1.6));
    painter.drawEllipse(box);
    const QPointF centre = box.center();
    painter.drawLine(centre, centre + QPointF(0, -4.5));
    painter.drawLine(centre, centre + QPointF(3.5, 0));
    return;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  painter.drawEllipse(box);
  // On the black (in the dark look white) circle the check takes the card's colour.
  const ThemeData& theme = kitTheme(this);
  // Taking 3 off each side of the 14 wide disc leaves the check a square of 8.
  paintKitGlyph(painter, KitGlyph::check, box.adjusted(3, 3, -3, -3),
                status_ == ChatStatus::read ? theme.roles.onColour : theme.cardColor);
}
