/*
 * Draws a fixed 34 × 34 ring with a cross in it and runs the stored callback when a left click is
 * released inside.
 */
#include "core/common/widgets/furniture/close.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"

Close::Close(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("Close"));
  setFixedSize(34, 34);
  setCursor(Qt::PointingHandCursor);
}

void Close::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeData& theme = kitTheme(this);
  p.setPen(QPen(theme.shadow(), 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(0.5, 0.5, 33, 33));
  paintKitGlyph(p, KitGlyph::cross, QRectF(9, 9, 16, 16), theme.onSurface());
}

void Close::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that was pressed even when the pointer has left it, so
  // dragging off cancels the tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}
