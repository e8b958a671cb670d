/*
 * Paints the themed rounded card behind a sheet's content, asking the theme for its colour at each
 * paint.
 */
#include "core/common/widgets/modal/sheet_surface.h"

#include <QPainter>

#include "core/common/widgets/furniture/kit_theme.h"

SheetSurface::SheetSurface(bool bottomEdge, QWidget* parent) : QWidget(parent), bottomEdge_(bottomEdge) {}

QColor SheetSurface::surfaceColor() const { return kitTheme(this).card(); }

void SheetSurface::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(surfaceColor());
  QRectF box(rect());
  // A 100-pixel-high widget draws a 112-pixel box, whose lower arcs the widget clips.
  if (bottomEdge_) box.adjust(0, 0, 0, kRadius);  // square bottom corners, out of sight
  p.drawRoundedRect(box, kRadius, kRadius);
}
